/*
 * Reads the parameters of an avatar's address into a finished avatar and a canonical text for it.
 * The raw values are first sorted into Fields, then text and size are checked here, while
 * makeAvatar judges the colours and fills in the rest. Each step hands back either its value or a
 * sentence about what is wrong, and the first such sentence ends the reading.
 */
#include "server/avatar_query.h"

#include "render/text_encoding.h"

#include <charconv>

namespace qqam::server {
namespace {

using render::AvatarKind;

constexpr render::FieldNames kParameterNames{"the kind", "colour", "background", ""};

std::string_view kindName(AvatarKind kind) { return kind == AvatarKind::Heart ? "heart" : "text"; }

// A colour as six or three hex digits may come without its '#', which an
// address would otherwise have to carry as %23.
std::string withHash(const std::string& colour)
{
    // A '#' is not in the set, so a colour that already carries one is left as it came.
    const bool hex = !colour.empty() && colour.find_first_not_of("0123456789abcdefABCDEF") == colour.npos;
    // Four and eight digits too, so that a colour with transparency is told as such.
    const bool digits = colour.size() == 3 || colour.size() == 4 || colour.size() == 6 || colour.size() == 8;
    // "f00" becomes "#f00"; "red" stays a name because 'r' is no hex digit, and so does "beef00d",
    // which has seven digits.
    return hex && digits ? "#" + colour : colour;
}

struct Fields {
    std::optional<std::string> text;
    std::optional<std::string> colour;
    std::optional<std::string> background;
    std::optional<std::string> size;
};

// Returns the place to fill, so that readFields can both test it for an earlier value and store
// the new one. Null means the kind has no such parameter: a heart refuses background, which
// knownNames leaves out for it too.
std::optional<std::string>* fieldNamed(Fields& fields, AvatarKind kind, std::string_view name)
{
    if (name == "text")
        return &fields.text;
    if (name == "colour")
        return &fields.colour;
    if (name == "background" && kind == AvatarKind::Text)
        return &fields.background;
    if (name == "size")
        return &fields.size;
    return nullptr;
}

std::string knownNames(AvatarKind kind)
{
    return kind == AvatarKind::Heart ? "text, colour and size" : "text, background, colour and size";
}

// The problem reported is that of the first faulty parameter in the order of the address.
Checked<Fields> readFields(AvatarKind kind, const Parameters& parameters)
{
    Fields fields;
    for (const Parameter& parameter : parameters) {
        std::optional<std::string>* field = fieldNamed(fields, kind, parameter.name);
        if (!field)
            return "'" + parameter.name + "' is not a parameter of the " + std::string(kindName(kind)) +
                   " avatar, which takes " + knownNames(kind);
        // An engaged field marks a parameter already seen, so even "size=&size=64" is refused
        // rather than the last one winning.
        if (*field)
            return parameter.name + " is given more than once";
        // A name without '=' has no value and counts as an empty one: it is present, so text is
        // then told as empty, not as missing.
        if (!render::isUtf8(parameter.value.value_or("")))
            return parameter.name + " is not UTF-8";
        *field = parameter.value.value_or("");
    }
    return fields;
}

std::optional<std::string> textProblem(const std::optional<std::string>& text)
{
    if (!text)
        return "text is missing: the character or words the avatar shows";
    if (text->empty())
        return "text is empty: the avatar needs a character or words";
    if (text->find('\0') != text->npos)
        return "text holds a NUL character";
    // Counted after the conversion to UTF-16: "爱" is three bytes but one unit, and an emoji beyond
    // the basic plane is two.
    if (QString::fromStdString(*text).size() > kLongestText)
        return "text is longer than " + std::to_string(kLongestText) + " characters";
    return std::nullopt;
}

// The inner optional is empty when no size was asked for, which is not a problem; the choice is
// then left to makeAvatar.
Checked<std::optional<int>> readSize(const std::optional<std::string>& size, int maxSize)
{
    if (!size)
        return std::optional<int>();
    int value = 0;
    const auto [end, error] = std::from_chars(size->data(), size->data() + size->size(), value);
    // The whole text must be the number: "64px" stops at 'p', "+64" and "" do not parse, and a
    // number too large for int sets the error. "-5" parses but falls below 16.
    if (error != std::errc() || end != size->data() + size->size() || value < 16 || value > maxSize)
        return "size '" + *size + "' is not a whole number of pixels from 16 to " + std::to_string(maxSize);
    return std::optional(value);
}

// Fields are separated by line breaks, so a size of 64 with the colour red starts "heart", "64",
// "#ff0000". A heart's background is written as well, whatever makeAvatar gave it.
std::string canonicalOf(const render::Avatar& avatar)
{
    // The text goes last, so that whatever it holds cannot pass for another field.
    return std::string(kindName(avatar.kind)) + "\n" + std::to_string(avatar.size) + "\n" +
           avatar.colour.name().toStdString() + "\n" + avatar.background.name().toStdString() + "\n" +
           avatar.text.toStdString();
}

} // namespace

Checked<AvatarQuery> readAvatarQuery(AvatarKind kind, const Parameters& parameters, int maxSize)
{
    Checked<Fields> read = readFields(kind, parameters);
    if (auto* problem = std::get_if<std::string>(&read))
        return *problem;
    Fields& fields = std::get<Fields>(read);
    // Text is judged before size, so a request with both wrong hears about its text.
    if (auto problem = textProblem(fields.text))
        return *problem;
    const Checked<std::optional<int>> size = readSize(fields.size, maxSize);
    if (auto* problem = std::get_if<std::string>(&size))
        return *problem;
    // An absent colour stays absent rather than becoming an empty string, so that makeAvatar can
    // tell the two apart.
    const std::optional<std::string> colour = fields.colour ? std::optional(withHash(*fields.colour)) : std::nullopt;
    const std::optional<std::string> background =
        fields.background ? std::optional(withHash(*fields.background)) : std::nullopt;
    Checked<render::Avatar> avatar =
        render::makeAvatar({.kind = kindName(kind), .text = fields.text, .colour = colour, .background = background,
                            .size = std::get<std::optional<int>>(size)},
                           kParameterNames);
    if (auto* problem = std::get_if<std::string>(&avatar))
        return *problem;
    render::Avatar& made = std::get<render::Avatar>(avatar);
    // Made from the finished avatar and not from the parameters, so their order and spelling in
    // the address leave no trace in it.
    return AvatarQuery{made, canonicalOf(made)};
}

} // namespace qqam::server
