#pragma once

#include <QObject>

class QFocusFrame;
class QWidget;

namespace qqam {

class LiveWindow;

// The window's pictures as readers meet them: reached with Tab after the
// tab stops, so that their description and menu can be, and framed while
// they hold the focus.
class PictureFocus : public QObject {
public:
    explicit PictureFocus(LiveWindow& window);

    // Puts the pictures in the tab chain after `last`, the last tab stop.
    void joinTabChain(QWidget* last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LiveWindow& window_;
    QFocusFrame* frame_;
};

} // namespace qqam
