/*
 * Turns the typed name of a kind and the typed text of a colour into values, or says why it
 * cannot.
 */
#include "render/avatar.h"

namespace qqam::render {

std::optional<AvatarKind> kindNamed(std::string_view name)
{
    if (name == "heart")
        return AvatarKind::Heart;
    if (name == "text")
        return AvatarKind::Text;
    return std::nullopt;
}

namespace {

// #rgba and #rrggbbaa as CSS writes them, #aarrggbb as QColor does.
bool hasAlphaDigits(std::string_view text)
{
    const bool hex = text.starts_with('#') && text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
    // Counting the '#', #rgba has 5 characters and #rrggbbaa has 9; #rgb with 4 and #rrggbb with 7
    // go on to QColor.
    return hex && (text.size() == 5 || text.size() == 9);
}

} // namespace

std::variant<QColor, ColourProblem> opaqueColour(std::string_view text)
{
    if (hasAlphaDigits(text))
        return ColourProblem::Transparent;
    const QColor colour = QColor::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (!colour.isValid())
        return ColourProblem::NotAColour;
    // Names can carry alpha too: "transparent" is a valid QColor with alpha 0.
    if (colour.alpha() != 255)
        return ColourProblem::Transparent;
    return colour;
}

} // namespace qqam::render
