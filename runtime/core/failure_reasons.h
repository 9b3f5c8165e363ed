#pragma once

#include <optional>
#include <string>
#include <string_view>

// The common reasons a file cannot be written, in Chinese whatever language
// the system speaks, which the user is told before the system's own words.
namespace qqam {

enum class FailureReason { NoPermission, DiskFull, ReadOnly, MissingFolder, NameTooLong, InUse };

// The reason an errno number gives, where it is a common one.
std::optional<FailureReason> reasonOfErrno(int number);
// The same for a Windows error code (GetLastError's).
std::optional<FailureReason> reasonOfWindowsError(unsigned long code);

// UTF-8, without a full stop.
std::string_view chineseWords(FailureReason reason);

// What the user reads as the reason, in UTF-8: the Chinese words, then the
// system's own (`systemWords`, trailing blanks and line breaks dropped) in
// parentheses; the system's words alone where the reason is no common one.
std::string reasonText(std::optional<FailureReason> reason, std::string_view systemWords);

} // namespace qqam
