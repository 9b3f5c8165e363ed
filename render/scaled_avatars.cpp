#include "render/scaled_avatars.h"

#include "model/lookup.h"
#include "resources/heart/heart_drawing.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/kind_table.h"

#include "render/text_outlines.h"

#include <QFontInfo>
#include <QPainter>
#include <cmath>

namespace qqam::render {
namespace {

int scaled(int length, double scale) { return int(std::lround(length * scale)); }

// Where the label lies in the avatar: at its described place in the source
// control, or the whole avatar where the label is the source itself.
QRect scaledPlace(const ControlDescription& label, const ControlDescription& source, double scale)
{
    const QPoint origin = label.id == source.id ? QPoint() : QPoint(scaled(label.rect.left, scale),
                                                                      scaled(label.rect.top, scale));
    return QRect(origin, QSize(scaled(label.rect.width, scale), scaled(label.rect.height, scale)));
}

ControlDescription withScaledFont(const ControlDescription& label, double scale)
{
    CaptionFields fields = std::get<CaptionFields>(label.own);
    if (fields.font)
        fields.font->height = scaled(fields.font->height, scale);
    ControlDescription result = label;
    result.own = fields;
    return result;
}

// The heart's glow and gloss are many faint layers at a large size; drawn in
// sixteen bits a channel, their sum is smooth rather than lost to rounding.
QImage groundFor(AvatarKind kind, int size)
{
    QImage ground(size, size, QImage::Format_RGBX64);
    ground.fill(Qt::white);
    if (kind == AvatarKind::Heart) {
        QPainter painter(&ground);
        drawHeart(painter, QSizeF(size, size));
    }
    return ground.convertToFormat(QImage::Format_RGB888);
}

// Up to this size Qt draws glyphs from bitmaps, which FreeType emboldens where
// a bold face is asked for and the family has none, as the Kai face has not;
// above it glyphs are filled outlines, without that.
constexpr int kLargestBitmapGlyph = 64;

bool losesEmboldening(const QFont& font)
{
    return font.pixelSize() > kLargestBitmapGlyph && font.bold() &&
           !QFontInfo(font).styleName().contains(QLatin1String("Bold"), Qt::CaseInsensitive);
}

// FreeType's emboldening: the outline grows by 1/24 of the size, to the right
// and upwards, its lower left staying where it was.
void drawEmboldened(QPainter& painter, QWidget& label, const QColor& colour)
{
    TextOutlines device(label.size());
    {
        QPainter outlines(&device);
        label.render(&outlines, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const double growth = label.font().pixelSize() / 24.0;
    const QPainterPath glyphs = device.outlines().translated(label.x() + growth / 2, label.y() - growth / 2);
    painter.save();
    painter.setClipRect(label.geometry());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, growth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(glyphs);
    painter.restore();
}

} // namespace

ScaledAvatars::ScaledEditor& ScaledAvatars::editorFor(AvatarKind kind, int size)
{
    ScaledEditor& editor = editors_[std::size_t(kind)];
    if (editor.label && editor.size == size)
        return editor;
    const WindowDescription& window = descriptionOf(kind);
    const ControlDescription& source = *findElement(window, layoutOf(kind).source);
    const ControlDescription& label = *findElement(window, layoutOf(kind).caption);
    const double scale = double(size) / source.rect.width;
    editor.holder = std::make_unique<QWidget>();
    editor.label = kKindBuilders.find(label.kind)->build(withScaledFont(label, scale), *editor.holder, [](int) {});
    editor.label->widget()->setGeometry(scaledPlace(label, source, scale));
    editor.ground = groundFor(kind, size);
    editor.size = size;
    return editor;
}

QImage ScaledAvatars::draw(const Avatar& avatar)
{
    const EditorLayout& layout = layoutOf(avatar.kind);
    ScaledEditor& editor = editorFor(avatar.kind, avatar.size);
    LiveControl& label = *editor.label;
    label.write(layout.captionProperty, Value{toGb18030(avatar.text)});
    label.write(layout.colourProperty, Value{Integer(toColour(avatar.colour))});
    if (layout.backgroundProperty)
        label.write(*layout.backgroundProperty, Value{Integer(toColour(avatar.background))});

    QImage image = editor.ground;
    QPainter painter(&image);
    QWidget& widget = *label.widget();
    widget.render(&painter, widget.pos(), QRegion(), QWidget::DrawChildren);
    if (losesEmboldening(widget.font()))
        drawEmboldened(painter, widget, avatar.colour);
    return image;
}

} // namespace qqam::render
