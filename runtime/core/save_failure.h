#pragma once

#include "runtime/core/file_path.h"

#include <string>
#include <string_view>
#include <system_error>

// What both platforms' file writing hands back and tells a user about a save
// that did not happen.
namespace qqam {

// Whether the file was written; when not, the system's reason, and where
// the old file was kept should it have been left under neither name.
struct WriteResult {
    std::error_code error;
    FilePath keptOriginal;
    explicit operator bool() const { return !error; }
};

inline constexpr std::string_view kSaveFailureTitle = "头像没有保存";

// In UTF-8: the file that could not be written, then the system's own words
// for why, without the line break some systems end them with, then where
// the old picture went if it is no longer under its name.
inline std::string saveFailureText(std::string_view fileName, std::string_view reason,
                                   std::string_view keptOriginal = {})
{
    const auto end = reason.find_last_not_of(" \t\r\n");
    reason = reason.substr(0, end == std::string_view::npos ? 0 : end + 1);
    std::string text = "无法把头像保存到“";
    text.append(fileName).append("”。\n\n原因：").append(reason);
    if (!keptOriginal.empty())
        text.append("\n\n原来的头像留在“").append(keptOriginal).append("”。");
    return text;
}

inline constexpr std::string_view kCopyFailureTitle = "头像没有复制";

// In UTF-8, as saveFailureText.
inline std::string copyFailureText(std::string_view reason)
{
    std::string text = "无法把头像放到剪贴板上。\n\n原因：";
    return text.append(reason);
}

// Why a picture that was asked for is not there.
inline constexpr std::string_view kPictureNotMade = "头像的图片画不出来。";

} // namespace qqam
