/*
 * Checks how system error numbers become a few common reasons, and how a reason becomes text for
 * the user. errno values and Windows codes have a table and a mapping function each but share
 * FailureReason, and a number without a common reason gives nullopt. reasonText then joins the
 * reason's Chinese words with the system's message.
 */
#include "runtime/core/failure_reasons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

namespace qqam {
namespace {

struct ErrnoCase {
    int number;
    std::optional<FailureReason> reason;
};

// ENOENT counts as a missing folder, whereas Windows has separate codes and there only 3 does, not
// 2. Zero, no error, has no reason either.
const ErrnoCase kErrnos[] = {
    {EACCES, FailureReason::NoPermission}, {EPERM, FailureReason::NoPermission},
    {ENOSPC, FailureReason::DiskFull},     {EROFS, FailureReason::ReadOnly},
    {ENOENT, FailureReason::MissingFolder}, {ENOTDIR, FailureReason::MissingFolder},
    {ENAMETOOLONG, FailureReason::NameTooLong}, {ETXTBSY, FailureReason::InUse},
    {EBUSY, FailureReason::InUse},         {EIO, std::nullopt},
    {EISDIR, std::nullopt},                {0, std::nullopt},
};

class ErrnoReasons : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoReasons, AreTheCommonOnesOrNone)
{
    EXPECT_EQ(reasonOfErrno(GetParam().number), GetParam().reason) << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Numbers, ErrnoReasons, ::testing::ValuesIn(kErrnos));

// The code is a plain number, so these cases need no Windows header and run on other systems too.
struct WindowsCase {
    unsigned long code;
    std::optional<FailureReason> reason;
};

// By number, as GetLastError hands them: 5 access denied, 112 disk full,
// 39 handle disk full, 19 write protect, 3 path not found, 206 name too
// long, 32 sharing violation, 33 lock violation; 2 file not found, 87
// invalid parameter and 1392 corrupt file are no common reason.
const WindowsCase kWindowsCodes[] = {
    {5, FailureReason::NoPermission}, {112, FailureReason::DiskFull},     {39, FailureReason::DiskFull},
    {19, FailureReason::ReadOnly},    {3, FailureReason::MissingFolder}, {206, FailureReason::NameTooLong},
    {32, FailureReason::InUse},       {33, FailureReason::InUse},        {2, std::nullopt},
    {87, std::nullopt},               {1392, std::nullopt},
};

class WindowsReasons : public ::testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsReasons, AreTheCommonOnesOrNone)
{
    EXPECT_EQ(reasonOfWindowsError(GetParam().code), GetParam().reason) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(Codes, WindowsReasons, ::testing::ValuesIn(kWindowsCodes));

TEST(FailureReasons, EachHasChineseWordsOfItsOwn)
{
    // Listed by hand: a new reason must be added here to be checked.
    const FailureReason all[] = {FailureReason::NoPermission, FailureReason::DiskFull,    FailureReason::ReadOnly,
                                 FailureReason::MissingFolder, FailureReason::NameTooLong, FailureReason::InUse};
    // The set holds views, not copies, so the words must stay in place while the loop runs.
    std::set<std::string_view> seen;
    for (FailureReason reason : all) {
        const std::string_view words = chineseWords(reason);
        EXPECT_FALSE(words.empty());
        // insert reports false if an earlier reason already had the same words.
        EXPECT_TRUE(seen.insert(words).second) << words;
        // Chinese in UTF-8: every character of three bytes, none ASCII.
        for (char byte : words)
            EXPECT_GE(static_cast<unsigned char>(byte), 0x80u) << words;
    }
}

TEST(FailureReasons, TextPutsTheChineseWordsBeforeTheSystems)
{
    EXPECT_EQ(reasonText(FailureReason::DiskFull, "No space left on device"), "磁盘已满（No space left on device）");
    // The line break at the end of the system's message is dropped, its full stop kept.
    EXPECT_EQ(reasonText(FailureReason::NoPermission, "Access denied.\r\n"), "没有在这里写入的权限（Access denied.）");
    // A message of nothing but white space leaves no empty brackets behind.
    EXPECT_EQ(reasonText(FailureReason::InUse, " \r\n"), "文件正被别的程序使用");
    // Without a reason the system's message stands alone, trimmed and without brackets.
    EXPECT_EQ(reasonText(std::nullopt, "Input/output error\n"), "Input/output error");
}

} // namespace
} // namespace qqam
