/*
 * Turns a system error number into one of a few common reasons, and a reason into text for the
 * user. Two constant tables, one for errno and one for Windows codes, go through the same search,
 * and a number its table lacks gives no reason. That empty result can be handed on as it is, since
 * reasonText then falls back on the system's own words.
 */
#include "runtime/core/failure_reasons.h"

#include <array>
#include <cerrno>
#include <utility>

namespace qqam {
namespace {

// The array's type and length are deduced from the list, so every entry must pair an int with a
// FailureReason; a number of another type would not compile.
constexpr std::array kErrnoReasons{
    std::pair{EACCES, FailureReason::NoPermission},   std::pair{EPERM, FailureReason::NoPermission},
    std::pair{ENOSPC, FailureReason::DiskFull},       std::pair{EROFS, FailureReason::ReadOnly},
    std::pair{ENOENT, FailureReason::MissingFolder},  std::pair{ENOTDIR, FailureReason::MissingFolder},
    std::pair{ENAMETOOLONG, FailureReason::NameTooLong}, std::pair{ETXTBSY, FailureReason::InUse},
    std::pair{EBUSY, FailureReason::InUse},
};

// Windows' numbers, as winerror.h names them.
constexpr std::array kWindowsReasons{
    std::pair{5ul, FailureReason::NoPermission},   // ERROR_ACCESS_DENIED
    std::pair{1314ul, FailureReason::NoPermission}, // ERROR_PRIVILEGE_NOT_HELD
    std::pair{112ul, FailureReason::DiskFull},     // ERROR_DISK_FULL
    std::pair{39ul, FailureReason::DiskFull},      // ERROR_HANDLE_DISK_FULL
    std::pair{1295ul, FailureReason::DiskFull},    // ERROR_DISK_QUOTA_EXCEEDED
    std::pair{19ul, FailureReason::ReadOnly},      // ERROR_WRITE_PROTECT
    std::pair{3ul, FailureReason::MissingFolder},  // ERROR_PATH_NOT_FOUND
    std::pair{267ul, FailureReason::MissingFolder}, // ERROR_DIRECTORY
    std::pair{206ul, FailureReason::NameTooLong},  // ERROR_FILENAME_EXCED_RANGE
    std::pair{32ul, FailureReason::InUse},         // ERROR_SHARING_VIOLATION
    std::pair{33ul, FailureReason::InUse},         // ERROR_LOCK_VIOLATION
    std::pair{1224ul, FailureReason::InUse},       // ERROR_USER_MAPPED_FILE
};

template <typename Table, typename Code>
std::optional<FailureReason> lookUp(const Table& table, Code code)
{
    for (const auto& [number, reason] : table)
        if (number == code)
            return reason;
    return std::nullopt;
}

} // namespace

std::optional<FailureReason> reasonOfErrno(int number)
{
#ifdef EDQUOT
    // Where the system has quotas, one used up is a full disk to its user.
    if (number == EDQUOT)
        return FailureReason::DiskFull;
#endif
    return lookUp(kErrnoReasons, number);
}

std::optional<FailureReason> reasonOfWindowsError(unsigned long code) { return lookUp(kWindowsReasons, code); }

std::string_view chineseWords(FailureReason reason)
{
    // Without a default label, compilers can warn when a new enumerator has no words here.
    switch (reason) {
    case FailureReason::NoPermission: return "没有在这里写入的权限";
    case FailureReason::DiskFull: return "磁盘已满";
    case FailureReason::ReadOnly: return "磁盘是只读的";
    case FailureReason::MissingFolder: return "文件夹不存在";
    case FailureReason::NameTooLong: return "文件名太长";
    case FailureReason::InUse: return "文件正被别的程序使用";
    }
    // Reached only by a value outside the enumerators, which gives empty words.
    return {};
}

std::string reasonText(std::optional<FailureReason> reason, std::string_view systemWords)
{
    // For "Denied.\r\n" the last character kept is at 6, so seven remain. Text that is empty or
    // all blanks finds none and becomes empty, which also keeps empty parentheses out of the
    // result below.
    const auto end = systemWords.find_last_not_of(" \t\r\n");
    systemWords = systemWords.substr(0, end == std::string_view::npos ? 0 : end + 1);
    if (!reason)
        return std::string(systemWords);
    std::string text(chineseWords(*reason));
    if (!systemWords.empty())
        text.append("（").append(systemWords).append("）");
    return text;
}

} // namespace qqam
