#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"

namespace qqam::testing {
namespace {

using AvatarText = Win32RuntimeTest;

BYTE qualityOfFont(HWND control)
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW record{};
    if (!font || !GetObjectW(font, sizeof record, &record))
        return 0xFF;
    return record.lfQuality;
}

// The avatar is seen on other screens: its text is smoothed in grey on
// every Windows, ClearType or not, while the edit boxes the user types in
// keep their described smoothing: the system's, or whole pixels when small.
TEST_F(AvatarText, IsSmoothedInGreyWhileTheEditBoxesKeepTheirOwn)
{
    const struct {
        Identifier window;
        Identifier control;
        BYTE quality;
        const char* name;
    } cases[] = {
        {中国心窗口::window, 中国心窗口::透明标签1, ANTIALIASED_QUALITY, "the heart's character"},
        {纯文字窗口::window, 纯文字窗口::标签1, ANTIALIASED_QUALITY, "the text avatar"},
        {中国心窗口::window, 中国心窗口::编辑框1, DRAFT_QUALITY, "the heart editor's edit box"},
        {纯文字窗口::window, 纯文字窗口::编辑框1, NONANTIALIASED_QUALITY, "the text editor's small Song edit box"},
    };
    load(中国心窗口::window);
    load(纯文字窗口::window);
    for (const auto& [window, control, quality, name] : cases)
        EXPECT_EQ(qualityOfFont(handleOf(window, control)), quality) << name;
}

} // namespace
} // namespace qqam::testing
