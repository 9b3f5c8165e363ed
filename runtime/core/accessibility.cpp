/*
 * Answers a screen reader's questions about one window: role, name, value, description, the
 * pictures and the element behind a key command. Each answer is worked out afresh on request from
 * three sources: the window's description, its accessible texts and the live controls. What a live
 * control reports goes before the described value, which stands in while nothing can be read.
 * Private helpers turn captions and colours into GB18030 phrases, which append joins with wide
 * commas.
 */
#include "runtime/core/accessibility.h"

#include "model/lookup.h"
#include "runtime/core/colour_words.h"
#include "runtime/core/property_numbers.h"

namespace qqam {
namespace {

constexpr Text kTextOpen = "\xCE\xC4\xD7\xD6\xA1\xB0";          // 文字“
constexpr Text kTextClose = "\xA1\xB1";                         // ”
constexpr Text kNoText = "\xC3\xBB\xD3\xD0\xCE\xC4\xD7\xD6";     // 没有文字
constexpr Text kComma = "\xA3\xAC";                              // ，
constexpr Text kTextColour = "\xCE\xC4\xD7\xD6\xD1\xD5\xC9\xAB "; // 文字颜色
constexpr Text kBackColour = "\xB1\xB3\xBE\xB0\xD1\xD5\xC9\xAB "; // 背景颜色

// An empty part adds nothing, and the comma goes only between two parts, so callers can pass every
// phrase without testing it first.
void append(std::string& words, std::string_view part)
{
    if (part.empty())
        return;
    if (!words.empty())
        words += kComma;
    words += part;
}

// ownFields must be asked for the type that belongs to the kind, hence one case per kind; kinds
// without a caption give empty text.
Text describedCaption(const ControlDescription& element)
{
    switch (element.kind) {
    case ControlKind::WindowElement: return ownFields<WindowFields>(element).caption;
    case ControlKind::Button: return ownFields<ButtonFields>(element).caption;
    case ControlKind::GroupBox: return ownFields<GroupBoxFields>(element).caption;
    case ControlKind::Label:
    case ControlKind::TransparentLabel: return ownFields<CaptionFields>(element).caption;
    default: return {};
    }
}

// A label ending at most a few pixels before the control, across its middle:
// what a sighted user reads as the control's name.
bool standsJustLeftOf(const Rect& label, const Rect& control)
{
    // Pixels from the label's right edge to the control: a label at 10, 50 wide, beside a control
    // at 64 leaves a gap of 4. A negative gap is an overlap, of which 2 pixels are allowed.
    const int gap = control.left - (label.left + label.width);
    const int middle = control.top + control.height / 2;
    return gap >= -2 && gap <= 8 && middle >= label.top && middle < label.top + label.height;
}

bool takesInput(AccessibleRole role) { return role == AccessibleRole::EditableText || role == AccessibleRole::ComboBox; }

// The label's words without the colon that introduces the control, which
// readers would say aloud.
std::string withoutColon(std::string words)
{
    // At most one colon goes, narrow or wide. The byte test cannot cut a character in half, since
    // no multi-byte GB18030 character ends in the byte of ':'.
    constexpr Text kWideColon = "\xA3\xBA"; // ：
    if (words.ends_with(':'))
        words.pop_back();
    else if (words.ends_with(kWideColon))
        words.resize(words.size() - kWideColon.size());
    return words;
}

// Falls back to `otherwise` both when there is no value and when the value is not an integer.
Colour colourOf(const std::optional<Value>& value, Colour otherwise)
{
    const auto integer = value ? asInteger(*value) : std::nullopt;
    return integer ? Colour(*integer) : otherwise;
}

} // namespace

AccessibleRole roleOfKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::WindowElement: return AccessibleRole::Frame;
    case ControlKind::Button: return AccessibleRole::PushButton;
    case ControlKind::EditBox: return AccessibleRole::EditableText;
    case ControlKind::ColourPicker: return AccessibleRole::ComboBox;
    case ControlKind::PictureBox: return AccessibleRole::Graphic;
    case ControlKind::Label:
    case ControlKind::TransparentLabel: return AccessibleRole::StaticText;
    case ControlKind::GroupBox: return AccessibleRole::Grouping;
    default: return AccessibleRole::None;
    }
}

// The description is held by reference, so it must outlive this object; `live` may be an empty
// function, which read checks for.
WindowAccessibility::WindowAccessibility(const WindowDescription& window, AccessibleTexts texts, LiveControls live)
    : window_(window), texts_(texts), live_(std::move(live))
{
}

const AccessibleText* WindowAccessibility::textOf(const ControlDescription& element) const
{
    return findAccessibleText(texts_, window_.id, element.id);
}

// Nothing when there is no lookup function, when the control is not built, or when the control has
// no value under this number. Callers then use the described value.
std::optional<Value> WindowAccessibility::read(const ControlDescription& element, int number) const
{
    const RuntimeControl* live = live_ ? live_(element.id) : nullptr;
    return live ? live->read(number) : std::nullopt;
}

// A role in the accessible texts overrides the kind's. The other methods therefore ask here rather
// than test the kind when they look for labels, inputs or pictures.
AccessibleRole WindowAccessibility::role(const ControlDescription& element) const
{
    const AccessibleText* text = textOf(element);
    return text && text->role ? *text->role : roleOfKind(element.kind);
}

std::string WindowAccessibility::caption(const ControlDescription& element) const
{
    // A live caption counts even when it is empty: a control whose caption was cleared does not
    // get its described caption back.
    if (const auto numbers = captionPropertiesOf(element.kind))
        if (const auto live = read(element, numbers->caption))
            return std::string(asText(*live));
    return std::string(describedCaption(element));
}

const ControlDescription* WindowAccessibility::visibleLabel(const ControlDescription& element) const
{
    if (!takesInput(role(element)))
        return nullptr;
    // Only elements on the same parent are compared, and the first match in stored order wins.
    // Visibility and rectangle come from the description, not from the live control.
    for (const ControlDescription& other : window_.elements)
        if (role(other) == AccessibleRole::StaticText && other.visible() && other.parent == element.parent &&
            standsJustLeftOf(other.rect, element.rect))
            return &other;
    return nullptr;
}

std::string WindowAccessibility::name(const ControlDescription& element) const
{
    // A label that is found settles the name; the accessible texts and the element's own caption
    // are then not consulted.
    if (const ControlDescription* label = visibleLabel(element))
        return withoutColon(caption(*label));
    const AccessibleText* text = textOf(element);
    return text && !text->name.empty() ? std::string(text->name) : caption(element);
}

std::string WindowAccessibility::value(const ControlDescription& element) const
{
    if (element.kind != ControlKind::ColourPicker)
        return {};
    // Must stay behind the kind test, because only a picker has ColourPickerFields.
    const Colour described = ownFields<ColourPickerFields>(element).colour;
    return colourInWords(colourOf(read(element, kColourPickerColour), described));
}

// Gives the caption in quotation marks, then its text colour, then its background if it has one of
// its own: abc becomes 文字“abc”，文字颜色 and the colour's words. Empty for kinds without caption
// properties, so picture can call it for any element.
std::string WindowAccessibility::captionInWords(const ControlDescription& element) const
{
    const auto numbers = captionPropertiesOf(element.kind);
    if (!numbers)
        return {};
    // Relies on captionPropertiesOf answering only for kinds whose fields are CaptionFields.
    const auto fields = ownFields<CaptionFields>(element);
    const std::string shown = caption(element);
    std::string words = shown.empty() ? std::string(kNoText) : std::string(kTextOpen) + shown + std::string(kTextClose);
    append(words, std::string(kTextColour) + colourInWords(colourOf(read(element, numbers->textColour), fields.text)));
    if (numbers->background) {
        const Colour background = colourOf(read(element, *numbers->background), fields.background);
        // The default mark means that no background colour was set, so there is none to tell.
        if (background != kDefaultColour)
            append(words, std::string(kBackColour) + colourInWords(background));
    }
    return words;
}

std::string WindowAccessibility::picture(const ControlDescription& element) const
{
    const AccessibleText* text = textOf(element);
    std::string words(text ? text->description : Text{});
    append(words, captionInWords(element));
    // Direct children only, in stored order; those without caption properties yield empty words,
    // which append drops.
    for (const ControlDescription& child : window_.elements)
        if (child.parent == element.id)
            append(words, captionInWords(child));
    return words;
}

std::string WindowAccessibility::description(const ControlDescription& element) const
{
    // Tested before the role, so a picker still tells its colour if the accessible texts give it
    // the role of a graphic.
    if (element.kind == ControlKind::ColourPicker)
        return value(element);
    if (role(element) == AccessibleRole::Graphic)
        return picture(element);
    const AccessibleText* text = textOf(element);
    return std::string(text ? text->description : Text{});
}

// The pointers lead into the window's description and stay valid only as long as its elements do.
std::vector<const ControlDescription*> WindowAccessibility::pictures() const
{
    std::vector<const ControlDescription*> shown;
    for (const ControlDescription& element : window_.elements)
        if (role(element) == AccessibleRole::Graphic && element.visible())
            shown.push_back(&element);
    return shown;
}

const ControlDescription* WindowAccessibility::commandTarget(KeyCommand command) const
{
    // Without this test, None would match the first text of this window whose command is None.
    if (command == KeyCommand::None)
        return nullptr;
    for (const AccessibleText& text : texts_)
        if (text.window == window_.id && text.command == command)
            return findElement(window_, text.element);
    return nullptr;
}

} // namespace qqam
