#include "runtime/core/file_filter.h"

namespace qqam {
namespace {

// Parentheses and blanks are single bytes that no other GB18030 character
// contains, so the bytes can be searched as they are.
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

FileFilter parseFileFilter(Text filter)
{
    const std::string_view text = trimmed(filter);
    const auto open = text.rfind('(');
    const std::string_view inside =
        text.ends_with(')') && open != std::string_view::npos ? text.substr(open + 1, text.size() - open - 2) : "";
    if (trimmed(inside).empty() || inside.find(')') != std::string_view::npos)
        return {std::string(text), {}, std::string(text)};
    return {std::string(text), std::string(trimmed(text.substr(0, open))), std::string(inside)};
}

} // namespace qqam
