#pragma once

#include "model/model.h"

#include <optional>

// The numbers under which the kinds expose their fields to handlers, the
// same on every platform. A number means something only in its kind.
namespace qqam {

inline constexpr int kEditBoxContent = 8;
inline constexpr int kColourPickerColour = 8;
inline constexpr int kDialogKind = 8;
inline constexpr int kDialogFileName = 10;
inline constexpr int kLabelCaption = 8;
inline constexpr int kLabelTextColour = 16;
inline constexpr int kLabelBackground = 17;
inline constexpr int kTransparentLabelCaption = 8;
inline constexpr int kTransparentLabelTextColour = 11;

// A caption kind's numbers.
struct CaptionProperties {
    int caption;
    int textColour;
    std::optional<int> background; // nothing: the kind has no background
};

inline constexpr CaptionProperties kLabelProperties{
    .caption = kLabelCaption, .textColour = kLabelTextColour, .background = kLabelBackground};
inline constexpr CaptionProperties kTransparentLabelProperties{
    .caption = kTransparentLabelCaption, .textColour = kTransparentLabelTextColour, .background = {}};

// Nothing for a kind that holds no caption.
constexpr std::optional<CaptionProperties> captionPropertiesOf(ControlKind kind)
{
    if (kind == ControlKind::Label)
        return kLabelProperties;
    if (kind == ControlKind::TransparentLabel)
        return kTransparentLabelProperties;
    return std::nullopt;
}

} // namespace qqam
