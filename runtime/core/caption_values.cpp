/*
 * Holds a caption and its colours in memory and maps property numbers onto them, for reading and
 * writing alike.
 */
#include "runtime/core/caption_values.h"

namespace qqam {

CaptionValues::CaptionValues(const CaptionFields& fields, CaptionProperties numbers)
    : numbers_(numbers), caption_(fields.caption), textColour_(fields.text),
      background_(numbers.background ? fields.background : kDefaultColour)
{
}

std::optional<Value> CaptionValues::read(int number) const
{
    if (number == numbers_.caption)
        return Value{caption_};
    if (number == numbers_.textColour)
        return Value{Integer(textColour_)};
    // An absent background number equals no int, so a kind without a background falls through to
    // nothing here and to false in write.
    if (number == numbers_.background)
        return Value{Integer(background_)};
    return std::nullopt;
}

// A colour value that is not an integer leaves the old colour in place, yet the result is still
// true because the number is known.
bool CaptionValues::write(int number, const Value& value)
{
    if (number == numbers_.caption)
        caption_ = asText(value);
    else if (number == numbers_.textColour)
        textColour_ = Colour(asInteger(value).value_or(textColour_));
    else if (number == numbers_.background)
        background_ = Colour(asInteger(value).value_or(background_));
    else
        return false;
    return true;
}

} // namespace qqam
