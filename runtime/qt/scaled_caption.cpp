#include "runtime/qt/scaled_caption.h"

#include "model/lookup.h"
#include "resources/heart/heart_drawing.h"
#include "runtime/core/property_numbers.h"
#include "runtime/qt/emboldened.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/kind_table.h"
#include "runtime/qt/text_outlines.h"

#include <QFontInfo>
#include <QPainter>
#include <cmath>

namespace qqam {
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
// A picture that the program draws is drawn again; any other is enlarged.
QImage groundFor(const ControlDescription& preview, int size, QImage::Format format)
{
    QImage ground(size, size, QImage::Format_RGBX64);
    ground.fill(Qt::white);
    if (preview.kind == ControlKind::PictureBox) {
        const Bytes picture = ownFields<PictureBoxFields>(preview).picture;
        QPainter painter(&ground);
        // Short of memory the ground is null, and so the avatar.
        if (!painter.isActive())
            return {};
        if (const PictureDrawing drawing = drawingOf(picture))
            drawing(painter, QSizeF(size, size));
        else
            painter.drawImage(ground.rect(), QImage::fromData(QByteArrayView(picture.data(), qsizetype(picture.size())))
                                                 .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return ground.convertToFormat(format);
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

// The glyphs as FreeType draws them for a bold the face lacks: grown by 1/24
// of the size, to the right and upwards, its lower left staying where it was.
void drawGrown(QPainter& painter, const ScaledLook& look, const QString& shown, const QColor& colour)
{
    const QRect box(QPoint(), look.place.size());
    TextOutlines device(box.size());
    {
        QPainter outlines(&device);
        outlines.setFont(look.font);
        outlines.drawText(box, look.flags, shown);
    }
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(emboldened(device.outlines(), look.font.pixelSize() / 24.0), colour);
}

int alignmentFlags(const ControlDescription& label)
{
    const CaptionFields& fields = std::get<CaptionFields>(label.own);
    const int horizontal = fields.horizontal == HorizontalAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter | (fields.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

} // namespace

QImage paint(const ScaledAvatar& avatar)
{
    const ScaledLook& look = *avatar.look;
    QImage image = look.ground;
    QPainter painter(&image);
    // Short of memory for its own copy of the ground: no avatar rather than
    // the ground without its text.
    if (!painter.isActive())
        return {};
    painter.translate(look.place.topLeft());
    const QRect box(QPoint(), look.place.size());
    if (look.fillsBackground)
        painter.fillRect(box, avatar.background);
    if (look.grown) {
        drawGrown(painter, look, avatar.shown, avatar.colour);
    } else {
        painter.setFont(look.font);
        painter.setPen(avatar.colour);
        painter.drawText(box, look.flags, avatar.shown);
    }
    painter.end();
    return image;
}

ScaledCaption::ScaledCaption(const WindowDescription& window, Identifier preview, Identifier caption, int size)
    : holder_(std::make_unique<QWidget>()), size_(size)
{
    const ControlDescription& source = *findElement(window, preview);
    const ControlDescription& label = *findElement(window, caption);
    const double scale = double(size) / source.rect.width;
    captionNumber_ = (label.kind == ControlKind::Label ? kLabelProperties : kTransparentLabelProperties).caption;
    label_ = kKindBuilders.find(label.kind)->build(withScaledFont(label, scale), *holder_, [](int) {});
    QWidget& widget = *label_->widget();
    widget.setGeometry(scaledPlace(label, source, scale));
    const bool grown = losesEmboldening(widget.font());
    // Grown glyphs are filled outlines, whose spans Qt fills straight into
    // 32-bit pixels but converts one by one for 24-bit ones; glyphs from
    // bitmaps are drawn on the 24 bits the editors draw on, to come out alike.
    const QImage::Format format = grown ? QImage::Format_RGB32 : QImage::Format_RGB888;
    ground_ = std::async(std::launch::async, [source, size, format] { return groundFor(source, size, format); });
    look_ = {.place = widget.geometry(), .font = widget.font(), .flags = alignmentFlags(label),
             .fillsBackground = label.kind == ControlKind::Label, .grown = grown};
}

ScaledAvatar ScaledCaption::prepare(Text caption, const QColor& colour, const QColor& background)
{
    // Through the label's own property, so that the caption shows as the
    // editor would show it.
    label_->write(captionNumber_, Value{std::string(caption)});
    const ByteString shown = std::get<ByteString>(label_->read(captionNumber_).value_or(Value{ByteString()}));
    if (!ready_) {
        look_.ground = ground_.get();
        ready_ = std::make_shared<const ScaledLook>(std::move(look_));
    }
    return {.look = ready_, .shown = displayText(shown, QLatin1Char(' ')), .colour = colour, .background = background};
}

} // namespace qqam
