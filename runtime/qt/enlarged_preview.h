#pragma once

#include "model/model.h"
#include "runtime/qt/kinds/live_control.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

namespace qqam {

class LiveWindow;

// A window's preview drawn at another size rather than enlarged: the
// caption controls that make it (the preview itself, where it is one, and
// those lying on it) built again from their descriptions with rectangles
// and fonts scaled, over the preview's ground drawn at that size. The
// program and qq-avatar-render both draw with it.
class EnlargedPreview {
public:
    EnlargedPreview(const WindowDescription& window, Identifier preview, int size);

    int size() const { return size_; }
    // The scaled caption control built from `element`, for its values to be
    // written; nothing for an element that makes no part of the picture.
    LiveControl* control(Identifier element) const;
    // Writes what the window's own caption controls hold now into their
    // scaled copies: the picture then shows the preview as it is.
    void copyValues(const LiveWindow& window);
    // The picture with the values written so far, 24 bits a pixel.
    QImage draw() const;

private:
    struct Caption {
        Identifier element;
        ControlKind kind;
        LiveControl* control;
    };

    std::unique_ptr<QWidget> holder_;
    std::vector<Caption> captions_;
    QImage ground_;
    int size_;
};

} // namespace qqam
