/*
 * Takes pictures of controls through the runtime and examines the BMP bytes: their format and
 * size, the colours in them, how they follow written properties, and what wrong handles give.
 * takeVia copies the file out and releases the runtime's value, so the tests hold plain strings
 * and leave nothing outstanding. Bitmap::parse then gives access to the pixels. Characters are
 * recognised by counting pixels of a colour in an area, so the tests don't depend on exact glyph
 * shapes.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/win32/gdi.h"
#include "support/bitmap.h"

#include <cstdlib>
#include <fstream>

namespace qqam::testing {
namespace {

using Snapshot = Win32RuntimeTest;

// A refused snapshot gives an empty string, which Bitmap::parse rejects as shorter than its
// headers. The copy has to be made before the value is moved into releaseValue.
std::string takeVia(Win32Runtime& runtime, ElementRef control)
{
    auto picture = runtime.takeSnapshot(runtime.windowHandle(control));
    if (!picture)
        return {};
    std::string file = *picture;
    runtime.releaseValue(std::move(*picture));
    return file;
}

constexpr ElementRef kHeartPicture{中国心窗口::window, 中国心窗口::图片框1, ControlKind::PictureBox};
constexpr ElementRef kTextLabel{纯文字窗口::window, 纯文字窗口::标签1, ControlKind::Label};

TEST_F(Snapshot, IsAComplete24BitBottomUpBmpOfTheDescribedSize)
{
    load(中国心窗口::window);
    const std::string file = takeVia(runtime, kHeartPicture);
    const auto picture = Bitmap::parse(file);
    ASSERT_TRUE(picture) << "header and size agree";
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->height(), 40);
    // 54 bytes of headers and 40 rows of 40 × 3 = 120 bytes. 120 is a multiple of four, so the
    // rows need no padding: 4854 bytes in all.
    EXPECT_EQ(file.size(), 54u + 40u * 120u);
}

TEST_F(Snapshot, HeartShowsItsFlatRedMiddleAndTheVioletCharacterLowerRight)
{
    load(中国心窗口::window);
    const auto picture = Bitmap::parse(takeVia(runtime, kHeartPicture));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(isHeartRed(picture->pixel(12, 20))) << "the heart's left lobe";
    EXPECT_GT(picture->count(20, 20, 40, 40, isViolet), 20) << "the character 木 in violet";
    EXPECT_EQ(picture->count(0, 0, 20, 20, isViolet), 0) << "nothing violet in the flag's corner";
}

TEST_F(Snapshot, TextAvatarIsWhiteOnRed)
{
    load(纯文字窗口::window);
    const auto picture = Bitmap::parse(takeVia(runtime, kTextLabel));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 45);
    EXPECT_EQ(picture->height(), 45);
    EXPECT_TRUE(isPureRed(picture->pixel(1, 1)));
    // Smoothed edge pixels are neither white nor pure red, so the two minimums stay well below the
    // 45 × 45 = 2025 pixels.
    EXPECT_GT(picture->count(0, 0, 45, 45, isWhite), 100) << "the character";
    EXPECT_GT(picture->count(0, 0, 45, 45, isPureRed), 800) << "the background";
}

TEST_F(Snapshot, FollowsTheWrittenCharacterAndColour)
{
    load(中国心窗口::window);
    const std::string before = takeVia(runtime, kHeartPicture);
    // The label written to is not the control pictured: the picture box's snapshot has to include
    // the label that lies over it.
    runtime.writeProperty(中国心窗口::window, 中国心窗口::透明标签1, 11, Integer{0x0000FF00});
    const auto green = Bitmap::parse(takeVia(runtime, kHeartPicture));
    ASSERT_TRUE(green);
    EXPECT_EQ(green->count(20, 20, 40, 40, isViolet), 0);
    EXPECT_GT(green->count(20, 20, 40, 40, [](const Rgb& p) { return p.green > 200 && p.red < 60; }), 20);
    // With the text gone the green must go too, which shows that it came from the character.
    runtime.writeProperty(中国心窗口::window, 中国心窗口::透明标签1, 8, ByteString{});
    const auto empty = Bitmap::parse(takeVia(runtime, kHeartPicture));
    EXPECT_EQ(empty->count(20, 20, 40, 40, [](const Rgb& p) { return p.green > 200 && p.red < 60; }), 0);
}

TEST_F(Snapshot, IsTheSameWhenAnotherWindowCoversIt)
{
    const LiveWindow& heart = load(中国心窗口::window);
    const std::string uncovered = takeVia(runtime, kHeartPicture);
    RECT place{};
    GetWindowRect(heart.handle(), &place);
    // A topmost black window exactly over the heart window: a picture copied from the screen would
    // come out black. The messages waiting are handled before the second picture, which must match
    // the first byte for byte.
    HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, place.left,
                                 place.top, place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                 nullptr, nullptr);
    pump();
    EXPECT_EQ(takeVia(runtime, kHeartPicture), uncovered);
    DestroyWindow(cover);
}

// side is the width and height in pixels that the picture must have at any screen DPI.
struct Avatar {
    Identifier window;
    ElementRef control;
    int side;
    const char* file;
};

constexpr Avatar kAvatars[] = {
    {中国心窗口::window, kHeartPicture, 40, "heart.bmp"},
    {纯文字窗口::window, kTextLabel, 45, "text.bmp"},
};

// A scaled screen must not scale the avatars: tests/wine/screen_dpi_test.sh
// runs this at two screen DPIs with QQAM_SNAPSHOT_FOLDER set, and compares
// what it leaves there.
TEST_F(Snapshot, KeepsTheAvatarsSizeAtTheScreensDpi)
{
    // Without the variable the test checks only the sizes and writes nothing. The folder must
    // already exist, since ofstream creates none.
    const char* folder = std::getenv("QQAM_SNAPSHOT_FOLDER");
    for (const Avatar& avatar : kAvatars) {
        load(avatar.window);
        const std::string file = takeVia(runtime, avatar.control);
        const auto picture = Bitmap::parse(file);
        ASSERT_TRUE(picture) << avatar.file;
        EXPECT_EQ(picture->width(), avatar.side) << avatar.file;
        EXPECT_EQ(picture->height(), avatar.side) << avatar.file;
        // Binary, because text mode would put a carriage return before each byte 0x0A and damage
        // the picture.
        if (folder)
            std::ofstream(std::string(folder) + "\\" + avatar.file, std::ios::binary) << file;
    }
    if (folder)
        std::ofstream(std::string(folder) + "\\screen_dpi") << GetDeviceCaps(ScreenDc().get(), LOGPIXELSY);
}

TEST_F(Snapshot, MadeUpHandlesGiveNothing)
{
    const LiveWindow& heart = load(中国心窗口::window);
    EXPECT_FALSE(runtime.takeSnapshot(0));
    EXPECT_FALSE(runtime.takeSnapshot(12345));
    // A real window, but not one of the runtime's, so a check that the handle is valid would not
    // be enough.
    EXPECT_FALSE(runtime.takeSnapshot(Integer(reinterpret_cast<INT_PTR>(GetDesktopWindow()))));
    EXPECT_FALSE(runtime.takeSnapshot(Integer(reinterpret_cast<INT_PTR>(heart.handle()))))
        << "a window is not one of its controls";
    EXPECT_EQ(runtime.outstandingValues(), 0);
}

} // namespace
} // namespace qqam::testing
