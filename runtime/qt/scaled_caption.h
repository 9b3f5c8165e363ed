#pragma once

#include "model/model.h"
#include "runtime/qt/kinds/live_control.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <future>
#include <memory>

namespace qqam {

// How the editor's label looks at one size, learnt from the label itself:
// what a worker needs to draw any text on it without the widget.
struct ScaledLook {
    QImage ground; // what lies beneath the label
    QRect place;   // the label's rectangle in the avatar
    QFont font;
    int flags = 0;
    bool fillsBackground = false;
    // Above a 64-pixel font Qt fills glyph outlines without the emboldening
    // the bitmaps of a face with no bold of its own get; grown again here.
    bool grown = false;
};

// One avatar at a scale, ready to be drawn on any thread.
struct ScaledAvatar {
    std::shared_ptr<const ScaledLook> look;
    QString shown; // the caption as the label shows it
    QColor colour;
    QColor background;
};

// Draws as the label paints itself: the background, then the caption.
QImage paint(const ScaledAvatar& avatar);

// A preview drawn at another size rather than enlarged: its caption control
// (the preview itself, or the caption lying on it) built again from its
// description with the rectangle and the font's height scaled, over the
// preview's ground drawn at that size (a picture the program draws, drawn
// again). The program's enlarged copies and qq-avatar-render's other sizes
// are both drawn with it. Lives on the thread of the widgets; what it hands
// out may be painted anywhere. The ground is drawn on a thread of its own from
// the moment it is built, so that one built ahead is ready when asked.
class ScaledCaption {
public:
    ScaledCaption(const WindowDescription& window, Identifier preview, Identifier caption, int size);

    int size() const { return size_; }
    // The caption (GB18030) in the colours, ready to paint.
    ScaledAvatar prepare(Text caption, const QColor& colour, const QColor& background);

private:
    std::unique_ptr<QWidget> holder_;
    LiveControl* label_ = nullptr;
    int captionNumber_ = 0;
    ScaledLook look_;
    std::future<QImage> ground_;
    std::shared_ptr<const ScaledLook> ready_;
    int size_;
};

} // namespace qqam
