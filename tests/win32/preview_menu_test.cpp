/*
 * Opens the context menu of a preview on screen, picks items with prepared keys and checks the
 * result on the clipboard, in a saved file or in the dialog requests the fixture recorded. The
 * clipboard tests empty it first, so a picture found later must come from the menu. The dialog
 * tests also check the folder in which a dialog opens: the user's pictures folder at first, later
 * the one last saved to.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/win32/global_memory.h"
#include "runtime/win32/known_folders.h"
#include "runtime/win32/snapshot.h"
#include "support/avatar_previews.h"
#include "support/bitmap.h"
#include "support/menu_keys.h"

#include <cstring>
#include <vector>

namespace qqam::testing {
namespace {

// A fresh menu has nothing highlighted, so the first Down lands on the first item and Up on the
// last.
const std::vector<WPARAM> kCopy{VK_DOWN, VK_RETURN};
const std::vector<WPARAM> kCopyLarge{VK_DOWN, VK_DOWN, VK_RETURN};
const std::vector<WPARAM> kSaveAs{VK_UP, VK_RETURN};

class PreviewMenuOnScreen : public Win32RuntimeTest {
protected:
    // Right-clicks the preview, or asks from the keyboard, and takes an item.
    void take(const Preview& preview, std::vector<WPARAM> keys, bool fromKeyboard = false)
    {
        HWND picture = handleOf(preview.window, preview.picture);
        HWND top = GetAncestor(picture, GA_ROOT);
        // Arranged before the menu is asked for, so that the keys are ready when it opens.
        pressKeysInNextMenu(top, std::move(keys));
        RECT box{};
        GetWindowRect(picture, &box);
        // Without a mouse the message carries -1; otherwise it carries screen coordinates, here 5
        // pixels inside the preview's corner.
        const LPARAM at = fromKeyboard ? -1 : MAKELPARAM(box.left + 5, box.top + 5);
        SendMessageW(picture, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(picture), at);
        pump();
    }

    static std::optional<std::string> clipboardDib()
    {
        if (!OpenClipboard(nullptr))
            return std::nullopt;
        auto bytes = globalBytes(GetClipboardData(CF_DIB));
        CloseClipboard();
        return bytes;
    }

    static void emptyClipboard()
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
};

// The DIB's own header tells its size.
std::pair<LONG, LONG> dibSize(const std::string& dib)
{
    BITMAPINFOHEADER header{};
    // Copies no more than the data holds; whatever is missing stays zero and fails the size check.
    std::memcpy(&header, dib.data(), std::min(dib.size(), sizeof header));
    return {header.biWidth, header.biHeight};
}

TEST_F(PreviewMenuOnScreen, CopyPutsTheSaveButtonsPictureOnTheClipboardAndCopyLargeA640One)
{
    for (const Preview& preview : kPreviews) {
        load(preview.window);
        const std::string saved = snapshotOf(preview.window, preview.picture);
        emptyClipboard();
        take(preview, kCopy);
        const auto dib = clipboardDib();
        ASSERT_TRUE(dib) << "复制 put a picture on the clipboard";
        // Only the leading part is compared, because the global memory block may be larger than
        // the picture.
        EXPECT_TRUE(dib->substr(0, viewBmp(saved)->dib.size()) == viewBmp(saved)->dib);

        emptyClipboard();
        // Asks from the keyboard this time, so both ways of opening the menu are used.
        take(preview, kCopyLarge, true);
        const auto large = clipboardDib();
        ASSERT_TRUE(large) << "复制 640 × 640 put a picture on the clipboard";
        EXPECT_EQ(dibSize(*large), (std::pair<LONG, LONG>{640, 640}));
    }
}

TEST_F(PreviewMenuOnScreen, ClickElsewhereOpensNoMenu)
{
    load(中国心窗口::window);
    emptyClipboard();
    HWND button = handleOf(中国心窗口::window, 中国心窗口::按钮1);
    // If a menu did open, these keys would choose the copy item and leave a picture on the
    // clipboard, so an empty clipboard shows that none came up.
    pressKeysInNextMenu(GetAncestor(button, GA_ROOT), kCopy);
    SendMessageW(button, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), MAKELPARAM(10, 10));
    pump();
    EXPECT_FALSE(clipboardDib());
}

TEST_F(PreviewMenuOnScreen, SaveAsWritesA640PngInThePicturesFolderFirstThenTheLastFolder)
{
    TemporaryFolder folder;
    load(中国心窗口::window);
    dialogAnswer = (folder.path() / L"大头像.png").wstring();
    // The entry at index 1 has to belong to the heart window, the one window loaded here.
    take(kPreviews[1], kSaveAs);
    ASSERT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(dialogRequests[0].proposedName, L"我的中国心.png");
    EXPECT_EQ(dialogRequests[0].initialFolder, picturesFolder());
    const std::string png = readFile(folder.path() / L"大头像.png");
    // Makes sure the bytes up to the end of the width and height, 16 to 23, exist before they are
    // read.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores both sizes as four bytes with the highest first: 0x0280 is 2 * 256 + 128 = 640.
    // The length 8 is given because the text contains null bytes.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x02\x80", 8)) << "640 × 640";

    // The save button's dialog then opens where 另存为… saved.
    dialogAnswer = (folder.path() / L"小头像.bmp").wstring();
    runtime.writeProperty(中国心窗口::window, 中国心窗口::通用对话框1, 8, Integer{1});
    ASSERT_TRUE(runtime.showDialog({中国心窗口::window, 中国心窗口::通用对话框1, ControlKind::CommonDialog}));
    ASSERT_EQ(dialogRequests.size(), 2u);
    EXPECT_EQ(dialogRequests[1].initialFolder, folder.path().wstring());
    EXPECT_EQ(dialogRequests[1].proposedName, L"我的中国心");
}

TEST_F(PreviewMenuOnScreen, FirstSaveButtonDialogOpensInThePicturesFolder)
{
    load(纯文字窗口::window);
    // No answer is set in this test and the call reports false, yet the request is recorded, so
    // its folder can still be checked.
    ASSERT_FALSE(runtime.showDialog({纯文字窗口::window, 纯文字窗口::通用对话框1, ControlKind::CommonDialog}));
    ASSERT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(dialogRequests[0].initialFolder, picturesFolder());
}

} // namespace
} // namespace qqam::testing
