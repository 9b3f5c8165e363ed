/*
 * Paints a caption over an optional background and lets its text and colours be read and written
 * by number. One widget class serves both label kinds, which differ in their CaptionProperties
 * alone. The caption is held twice: caption_ answers reads, while shown_ is the form made for
 * painting. A write changes the stored state and asks Qt for a repaint, and paintEvent() draws
 * from that state.
 */
#include "runtime/kinds/caption_box.h"

#include "runtime/colours.h"
#include "runtime/fonts.h"
#include "runtime/gb18030.h"
#include "runtime/kinds/builders.h"

#include <QPainter>

namespace qqam {
namespace {

constexpr CaptionProperties kLabelProperties{.caption = 8, .textColour = 16, .background = 17};
constexpr CaptionProperties kTransparentLabelProperties{.caption = 8, .textColour = 11, .background = std::nullopt};

int alignmentFlags(const CaptionFields& fields)
{
    const int horizontal = fields.horizontal == HorizontalAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    // Without word wrap a caption stays on one line: its line breaks show as spaces.
    return horizontal | Qt::AlignVCenter | (fields.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

} // namespace

// A kind without a background property ignores the described background. flags_ has to be set
// before the body runs, because setCaption() reads it.
CaptionBox::CaptionBox(const CaptionFields& fields, CaptionProperties properties, QWidget& parent)
    : QWidget(&parent), properties_(properties), textColour_(fields.text),
      background_(properties.background ? fields.background : kDefaultColour), flags_(alignmentFlags(fields))
{
    applyFont(*this, fields.font);
    setCaption(fields.caption);
}

std::optional<Value> CaptionBox::read(int number) const
{
    if (number == properties_.caption)
        return Value{caption_};
    if (number == properties_.textColour)
        return Value{Integer(textColour_)};
    // An absent background number equals no integer, so the transparent label falls through to
    // nothing here.
    if (number == properties_.background)
        return Value{Integer(background_)};
    return std::nullopt;
}

void CaptionBox::write(int number, const Value& value)
{
    if (number == properties_.caption)
        setCaption(asText(value));
    else if (number == properties_.textColour)
        textColour_ = Colour(asInteger(value).value_or(textColour_));
    else if (number == properties_.background)
        background_ = Colour(asInteger(value).value_or(background_));
    else
        return;
    // Reached for the known numbers only; Qt merges several requests into one later paint.
    update();
}

void CaptionBox::setCaption(Text caption)
{
    caption_.assign(caption);
    shown_ = displayText(caption);
    // Wrapped captions keep their separators as line breaks.
    if (!(flags_ & Qt::TextWordWrap))
        shown_.replace(QChar::LineSeparator, QLatin1Char(' '));
}

void CaptionBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (const auto background = toQColor(background_))
        painter.fillRect(rect(), *background);
    // A text colour that gives no QColor falls back to the palette's.
    painter.setPen(toQColor(textColour_).value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), flags_, shown_);
}

LiveControl* buildLabel(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    // The parent widget owns the new one and deletes it.
    return new CaptionBox(ownFields<CaptionFields>(description), kLabelProperties, parent);
}

LiveControl* buildTransparentLabel(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new CaptionBox(ownFields<CaptionFields>(description), kTransparentLabelProperties, parent);
}

} // namespace qqam
