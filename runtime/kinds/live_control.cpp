/*
 * Reads a Value as one type without converting: another type gives no integer, or an empty text.
 */
#include "runtime/kinds/live_control.h"

namespace qqam {

std::optional<Integer> asInteger(const Value& value)
{
    if (const auto* integer = std::get_if<Integer>(&value))
        return *integer;
    return std::nullopt;
}

Text asText(const Value& value)
{
    if (const auto* text = std::get_if<ByteString>(&value))
        return *text;
    return {};
}

} // namespace qqam
