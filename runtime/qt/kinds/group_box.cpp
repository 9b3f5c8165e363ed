#include "runtime/core/group_box_frame.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace qqam {
namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;

QRect toQRect(const Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// Draws the frame itself: the styles put the caption above the frame and
// move the frame down by a margin of their own, where the windows were laid
// out for a frame whose top line runs through the caption.
class GroupBox : public QGroupBox, public LiveControl {
public:
    GroupBox(const GroupBoxFields& fields, QWidget& parent) : QGroupBox(displayText(fields.caption), &parent)
    {
        applyFont(*this, fields.font);
        QPalette colours = palette();
        if (const auto text = toQColor(fields.text))
            colours.setColor(QPalette::WindowText, *text);
        if (const auto background = toQColor(fields.background)) {
            colours.setColor(QPalette::Window, *background);
            setAutoFillBackground(true);
        }
        setPalette(colours);
    }

    QWidget* widget() override { return this; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QString caption = title();
        const QSize size = fontMetrics().size(kCaptionFlags, caption);
        const CaptionExtent extent = caption.isEmpty() ? CaptionExtent{} : CaptionExtent{size.width(), size.height()};
        const GroupBoxFrame layout = groupBoxFrame(width(), height(), extent);
        QPainter painter(this);
        drawFrame(painter, layout);
        if (!caption.isEmpty())
            style()->drawItemText(&painter, toQRect(layout.caption), kCaptionFlags, palette(),
                                  isEnabled(), caption, QPalette::WindowText);
    }

private:
    void drawFrame(QPainter& painter, const GroupBoxFrame& layout) const
    {
        QRegion lines(rect());
        if (layout.gapRight > layout.gapLeft)
            lines -= QRect(layout.gapLeft, 0, layout.gapRight - layout.gapLeft, layout.caption.height);
        painter.save();
        painter.setClipRegion(lines);
        // The etched line of a dialog frame: a shadow with a highlight inside it.
        qDrawShadeRect(&painter, toQRect(layout.frame), palette(), true, 1, 0);
        painter.restore();
    }
};

} // namespace

LiveControl* buildGroupBox(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new GroupBox(ownFields<GroupBoxFields>(description), parent);
}

} // namespace qqam
