#include "runtime/qt/enlarged_preview.h"

#include "model/lookup.h"
#include "resources/heart/heart_drawing.h"
#include "runtime/core/preview_menu.h"
#include "runtime/core/property_numbers.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/kinds/kind_table.h"
#include "runtime/qt/live_window.h"
#include "runtime/qt/text_outlines.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qqam {
namespace {

int scaled(int length, double scale) { return int(std::lround(length * scale)); }

bool isCaption(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::TransparentLabel; }

// Where a caption lies in the picture: at its described place in the
// preview, or the whole picture where it is the preview itself.
QRect scaledPlace(const ControlDescription& caption, const ControlDescription& preview, double scale)
{
    const QPoint origin = caption.id == preview.id
                              ? QPoint()
                              : QPoint(scaled(caption.rect.left, scale), scaled(caption.rect.top, scale));
    return QRect(origin, QSize(scaled(caption.rect.width, scale), scaled(caption.rect.height, scale)));
}

ControlDescription withScaledFont(const ControlDescription& caption, double scale)
{
    CaptionFields fields = std::get<CaptionFields>(caption.own);
    if (fields.font)
        fields.font->height = scaled(fields.font->height, scale);
    ControlDescription result = caption;
    result.own = fields;
    return result;
}

// The heart's glow and gloss are many faint layers at a large size; drawn in
// sixteen bits a channel, their sum is smooth rather than lost to rounding.
// A picture that the program draws is drawn again; any other is enlarged.
QImage groundFor(const ControlDescription& preview, int size)
{
    QImage ground(size, size, QImage::Format_RGBX64);
    ground.fill(Qt::white);
    if (preview.kind == ControlKind::PictureBox) {
        const Bytes picture = ownFields<PictureBoxFields>(preview).picture;
        QPainter painter(&ground);
        if (const PictureDrawing drawing = drawingOf(picture)) {
            drawing(painter, QSizeF(size, size));
        } else {
            const QImage image = QImage::fromData(QByteArrayView(picture.data(), qsizetype(picture.size())));
            painter.drawImage(ground.rect(), image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    return ground.convertToFormat(QImage::Format_RGB888);
}

const CaptionProperties& numbersOf(ControlKind kind)
{
    return kind == ControlKind::Label ? kLabelProperties : kTransparentLabelProperties;
}

QColor textColourOf(const LiveControl& caption, ControlKind kind)
{
    const std::optional<Value> colour = caption.read(numbersOf(kind).textColour);
    const std::optional<Integer> value = colour ? asInteger(*colour) : std::nullopt;
    return value ? toQColor(Colour(*value)).value_or(Qt::black) : QColor(Qt::black);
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
void drawEmboldened(QPainter& painter, QWidget& caption, const QColor& colour)
{
    TextOutlines device(caption.size());
    {
        QPainter outlines(&device);
        caption.render(&outlines, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const double growth = caption.font().pixelSize() / 24.0;
    const QPainterPath glyphs = device.outlines().translated(caption.x() + growth / 2, caption.y() - growth / 2);
    painter.save();
    painter.setClipRect(caption.geometry());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, growth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(glyphs);
    painter.restore();
}

} // namespace

EnlargedPreview::EnlargedPreview(const WindowDescription& window, Identifier preview, int size)
    : holder_(std::make_unique<QWidget>()), size_(size)
{
    const ControlDescription* source = findElement(window, preview);
    if (!source || source->rect.width <= 0)
        return;
    const double scale = double(size) / source->rect.width;
    for (const ControlDescription& element : window.elements.subspan(1)) {
        const auto kind = findKind(element.kind);
        if (!isCaption(element.kind) || !kind || !liesOnPreview(window, preview, element.id))
            continue;
        LiveControl* caption = kind->build(withScaledFont(element, scale), *holder_, [](int) {});
        caption->widget()->setGeometry(scaledPlace(element, *source, scale));
        captions_.push_back({element.id, element.kind, caption});
    }
    ground_ = groundFor(*source, size);
}

LiveControl* EnlargedPreview::control(Identifier element) const
{
    const auto found = std::ranges::find(captions_, element, &Caption::element);
    return found == captions_.end() ? nullptr : found->control;
}

void EnlargedPreview::copyValues(const LiveWindow& window)
{
    for (const Caption& caption : captions_) {
        const LiveControl* shown = window.control(caption.element);
        const CaptionProperties& numbers = numbersOf(caption.kind);
        for (const std::optional<int> number : {std::optional(numbers.caption), std::optional(numbers.textColour),
                                                numbers.background})
            if (const auto value = number && shown ? shown->read(*number) : std::nullopt)
                caption.control->write(*number, *value);
    }
}

QImage EnlargedPreview::draw() const
{
    QImage image = ground_;
    if (image.isNull())
        return image;
    QPainter painter(&image);
    for (const Caption& caption : captions_) {
        QWidget& widget = *caption.control->widget();
        widget.render(&painter, widget.pos(), QRegion(), QWidget::DrawChildren);
        if (losesEmboldening(widget.font()))
            drawEmboldened(painter, widget, textColourOf(*caption.control, caption.kind));
    }
    return image;
}

} // namespace qqam
