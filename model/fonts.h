#pragma once

#include "model/model.h"

// The two faces of the program, with the LOGFONT fields all its fonts share.
namespace qqam::fonts {

inline constexpr Text kKaiFace = "\xBF\xAC\xCC\xE5_GB2312"; // 楷体_GB2312
inline constexpr Text kSongFace = "\xCB\xCE\xCC\xE5";       // 宋体

inline constexpr std::uint8_t kGb2312Charset = 134;
inline constexpr std::int32_t kNormal = 400;
inline constexpr std::int32_t kBold = 700;

constexpr LogFont kai(std::int32_t height, std::int32_t weight)
{
    return {.height = height, .weight = weight, .charSet = kGb2312Charset, .outPrecision = 3, .clipPrecision = 2,
            .quality = 1, .pitchAndFamily = 0x31, .faceName = kKaiFace};
}

constexpr LogFont song(std::int32_t height, std::int32_t weight)
{
    return {.height = height, .weight = weight, .charSet = kGb2312Charset, .outPrecision = 3, .clipPrecision = 2,
            .quality = 1, .pitchAndFamily = 0x02, .faceName = kSongFace};
}

} // namespace qqam::fonts
