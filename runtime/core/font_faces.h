#pragma once

#include "model/fonts.h"
#include "model/model.h"

#include <array>
#include <cstdint>
#include <string_view>

// How the described fonts meet the faces a machine has: the same rules on
// every platform.
namespace qqam {

// The font of elements that describe none: the 12-pixel Song face that the
// windows were laid out for.
inline constexpr LogFont kWindowDefaultFont = fonts::song(-12, fonts::kNormal);

// Up to this height text is drawn in whole pixels, as the windows were laid
// out to look: the Song face carries bitmap strikes for these sizes, which
// are then used in solid black. Larger text stays smooth.
inline constexpr std::int32_t kLargestCrispPixelSize = 16;

// A LOGFONT height: negative for the character height, 0 for the system's choice.
constexpr bool drawnInWholePixels(std::int32_t height)
{
    return height != 0 && (height < 0 ? -height : height) <= kLargestCrispPixelSize;
}

// The avatar is a picture, shown on other screens and enlarged there: its
// text is smoothed in grey (LOGFONT's ANTIALIASED_QUALITY), never for the
// sub-pixels of this screen. Text in whole pixels stays in whole pixels.
inline constexpr std::uint8_t kGreyscaleQuality = 4;

constexpr LogFont smoothedInGrey(LogFont font)
{
    font.quality = kGreyscaleQuality;
    return font;
}

// A face the descriptions name, and the faces that stand in for it.
struct FaceSubstitutes {
    Text face;
    // The names the same face carries on other Windows versions and languages.
    std::array<std::u16string_view, 2> otherNames;
    // The free face of the same style that Debian packages.
    std::u16string_view freeFace;
};

inline constexpr std::array kFaceSubstitutes{
    FaceSubstitutes{fonts::kKaiFace, {u"楷体", u"KaiTi"}, u"AR PL UKai CN"},
    FaceSubstitutes{fonts::kSongFace, {u"SimSun", u"NSimSun"}, u"AR PL UMing CN"},
};

// Nothing for a face without substitutes.
constexpr const FaceSubstitutes* substitutesOf(Text face)
{
    for (const FaceSubstitutes& substitutes : kFaceSubstitutes)
        if (substitutes.face == face)
            return &substitutes;
    return nullptr;
}

} // namespace qqam
