#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

// The records that describe every window of the program. Descriptions are
// constant data; the runtime builds live windows from them.
namespace qqam {

// Top byte: 0x52 a window, 0x06 a window's own element, 0x16 a control.
using Identifier = std::uint32_t;

enum class IdentifierClass : std::uint8_t { Window = 0x52, OwnElement = 0x06, Control = 0x16 };

constexpr IdentifierClass classOf(Identifier id) { return IdentifierClass(id >> 24); }
constexpr std::uint16_t serialOf(Identifier id) { return std::uint16_t(id & 0xFFFF); }

// GB18030 bytes (the texts of the descriptions are plain GBK), CR LF line
// breaks, no terminating zero.
using Text = std::string_view;
// A counted sequence of bytes, such as a complete JPEG file.
using Bytes = std::string_view;

// COLORREF layout 0x00BBGGRR.
using Colour = std::uint32_t;
// Not a colour: the element takes its kind's ordinary colour.
inline constexpr Colour kDefaultColour = 0xFF000000;

// High 16 bits: the library providing the kind (1 core, 2 extended).
enum class ControlKind : std::uint32_t {
    WindowElement = 0x00010001,
    EditBox = 0x00010005,
    PictureBox = 0x00010006,
    GroupBox = 0x00010009,
    Label = 0x0001000A,
    Button = 0x0001000B,
    ColourPicker = 0x0001001C,
    CommonDialog = 0x0001001F,
    TransparentLabel = 0x00020005,
};

// The flags word.
inline constexpr std::uint32_t kVisible = 1;
inline constexpr std::uint32_t kFocus = 4;

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The Windows LOGFONT record.
struct LogFont {
    std::int32_t height = 0; // negative: character height in pixels
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    Text faceName; // ends at its first zero byte
};

using Handler = void (*)();

// Event 0 is the first of a kind's own events: created, content changed,
// clicked or colour changed.
struct EventBinding {
    int event = 0;
    Handler handler = nullptr;
};

enum class HorizontalAlignment : std::uint8_t { Left = 0, Centre = 1 };
enum class VerticalAlignment : std::uint8_t { Centre = 1 };

struct WindowFields {
    Text caption;
    Colour background = kDefaultColour;
};

struct ButtonFields {
    Text caption;
};

// Labels and transparent labels; a transparent label has no background.
struct CaptionFields {
    Text caption;
    Colour text = kDefaultColour;
    Colour background = kDefaultColour;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Centre;
    bool wordWrap = false;
    std::optional<LogFont> font;
};

struct EditBoxFields {
    Text content;
    Colour text = kDefaultColour;
    Colour background = kDefaultColour;
    std::optional<LogFont> font;
};

struct PictureBoxFields {
    Colour background = kDefaultColour;
    Bytes picture; // one complete JPEG file
};

struct GroupBoxFields {
    Text caption;
    Colour text = kDefaultColour;
    Colour background = kDefaultColour;
    std::optional<LogFont> font;
};

struct ColourPickerFields {
    Colour colour = kDefaultColour;
};

enum class DialogKind : std::int32_t { Open = 0, Save = 1 };

struct CommonDialogFields {
    DialogKind kind = DialogKind::Open;
    Text title;
    Text fileName;
    Text filter;
    Text defaultExtension; // without the dot
    bool confirmOverwrite = true;
    bool folderMustExist = true;
    bool keepWorkingDirectory = true;
};

// std::monostate: the description stores no fields of its own.
using OwnFields = std::variant<std::monostate, WindowFields, ButtonFields, CaptionFields, EditBoxFields,
                               PictureBoxFields, GroupBoxFields, ColourPickerFields, CommonDialogFields>;

struct ControlDescription {
    Identifier id = 0;
    Text name; // empty for a window's own element
    ControlKind kind = ControlKind::WindowElement;
    Rect rect;
    Identifier parent = 0; // 0: lies directly in the window
    std::span<const Identifier> children;
    std::uint32_t flags = 0;
    std::span<const EventBinding> bindings;
    OwnFields own;

    constexpr bool visible() const { return (flags & kVisible) != 0; }
    constexpr bool takesFocus() const { return (flags & kFocus) != 0; }
};

// The first element is the window's own element.
struct WindowDescription {
    Identifier id = 0;
    std::span<const ControlDescription> elements;

    constexpr const ControlDescription& ownElement() const { return elements.front(); }
};

// What LoadWindow and the operations on a control are handed: the pair
// (window, element) with the element's kind.
struct ElementRef {
    Identifier window = 0;
    Identifier element = 0;
    ControlKind kind = ControlKind::WindowElement;
};

} // namespace qqam
