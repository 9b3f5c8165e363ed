#include "runtime/qt/kinds/caption_box.h"

#include "runtime/core/caption_part.h"
#include "runtime/qt/accessibility.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QPainter>
#include <QRawFont>
#include <vector>

namespace qqam {
namespace {

int alignmentFlags(const CaptionFields& fields)
{
    const int horizontal = fields.horizontal == HorizontalAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter | (fields.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// A character that starts where the one before it ends: one of the font's
// own, as one from another font may change the line's height, and not
// reordered, joined to its neighbour or expanded.
bool placedByAdvance(char32_t character, const QRawFont& font)
{
    const QChar::Category category = QChar::category(character);
    const QChar::Direction direction = QChar::direction(character);
    return font.supportsCharacter(character) && category > QChar::Mark_Enclosing &&
           (category < QChar::Other_Control || category > QChar::Other_NotAssigned) && direction != QChar::DirR &&
           direction != QChar::DirAL && direction != QChar::DirAN;
}

// Where each code unit starts, and at the back where the caption ends;
// nothing if some character's place depends on more than the widths before it.
std::optional<std::vector<double>> characterStarts(const QString& caption, const QFont& font)
{
    const QRawFont ownCharacters = QRawFont::fromFont(font);
    const QFontMetricsF metrics(font);
    std::vector<double> starts(std::size_t(caption.size()) + 1);
    qreal x = 0;
    for (qsizetype i = 0; i < caption.size();) {
        const bool pair = caption[i].isHighSurrogate() && i + 1 < caption.size() && caption[i + 1].isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(caption[i], caption[i + 1]) : caption[i].unicode();
        if (!placedByAdvance(character, ownCharacters))
            return std::nullopt;
        starts[std::size_t(i)] = starts[std::size_t(i + pair)] = x;
        x += pair ? metrics.horizontalAdvance(caption.mid(i, 2)) : metrics.horizontalAdvance(caption[i]);
        i += pair ? 2 : 1;
    }
    starts.back() = x;
    return starts;
}

// The part of a long one-line caption that reaches into a box `width` wide,
// placed where it lies in the whole caption; nothing where it is drawn whole.
std::optional<ShownPart> partToDraw(const QString& caption, const QFont& font, int width, int flags)
{
    if (!drawnInPart(std::size_t(caption.size()), flags & Qt::TextWordWrap))
        return std::nullopt;
    const auto starts = characterStarts(caption, font);
    if (!starts)
        return std::nullopt;
    const QStringView units(caption);
    const CaptionPart part =
        visiblePart({units.utf16(), std::size_t(units.size())}, *starts, width, flags & Qt::AlignHCenter);
    return ShownPart{caption.mid(qsizetype(part.first), qsizetype(part.count)), part.left};
}

} // namespace

CaptionBox::CaptionBox(const CaptionFields& fields, CaptionProperties properties, QWidget& parent)
    : QWidget(&parent), values_(fields, properties), flags_(alignmentFlags(fields))
{
    applyFont(*this, fields.font);
    setCaption(fields.caption);
}

std::optional<Value> CaptionBox::read(int number) const { return values_.read(number); }

void CaptionBox::write(int number, const Value& value)
{
    if (!values_.write(number, value))
        return;
    if (values_.isCaption(number))
        setCaption(values_.caption());
    update();
    // A caption on a picture is part of what the picture shows.
    tellScreenReaders(*this);
    if (QWidget* picture = parentWidget(); picture && !picture->isWindow())
        tellScreenReaders(*picture);
}

void CaptionBox::setCaption(Text caption)
{
    // Without word wrap a caption stays on one line: its line breaks show as spaces.
    shown_ = flags_ & Qt::TextWordWrap ? displayText(caption) : displayText(caption, QLatin1Char(' '));
    partWidth_ = -1;
}

void CaptionBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (const auto background = toQColor(values_.background()))
        painter.fillRect(rect(), *background);
    painter.setPen(toQColor(values_.textColour()).value_or(palette().color(QPalette::WindowText)));
    if (partWidth_ != width()) {
        part_ = partToDraw(shown_, font(), width(), flags_);
        partWidth_ = width();
    }
    if (!part_) {
        painter.drawText(rect(), flags_, shown_);
        return;
    }
    painter.setClipRect(rect());
    const int leftAligned = (flags_ & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft | Qt::TextDontClip;
    painter.drawText(QRectF(part_->left, 0, width(), height()), leftAligned, part_->text);
}

LiveControl* buildLabel(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new CaptionBox(ownFields<CaptionFields>(description), kLabelProperties, parent);
}

LiveControl* buildTransparentLabel(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new CaptionBox(ownFields<CaptionFields>(description), kTransparentLabelProperties, parent);
}

} // namespace qqam
