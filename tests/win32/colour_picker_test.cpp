/*
 * Drives the colour pickers of the heart and text windows by keyboard and mouse, and checks where
 * the drop-down appears, which colour gets chosen and what is left on screen. A test first calls
 * open, which also records the picker that colour() reads later, and then dropDown with a script
 * of steps. The steps run while the drop-down is open, so what must be known of that window is
 * copied into locals there and asserted after dropDown returns. Positions inside it come from
 * ColourDropDownLayout at the window's DPI.
 */
#include "support/runtime_fixture.h"
#include "support/script.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/core/colour_grid.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/standard_colours.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/colour_drop_down.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qqam::testing {
namespace {

// The pixels of an area of `source`, top row first, as COLORREFs.
std::vector<COLORREF> pixelsOf(SIZE size, const std::function<void(HDC)>& draw)
{
    // The order of dc, picture and selection matters: they are destroyed in reverse, and a bitmap
    // should be out of its DC before it is deleted.
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    BITMAPINFO format{};
    // The negative height puts the top row first in memory, and 32 bits a pixel leave no padding
    // between rows, so pixel (x, y) is at y * width + x.
    format.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = size.cx, .biHeight = -size.cy, .biPlanes = 1,
                        .biBitCount = 32, .biCompression = BI_RGB};
    void* bits = nullptr;
    const UniqueBitmap picture(CreateDIBSection(dc.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Selection selection(dc.get(), picture.get());
    draw(dc.get());
    // GDI may batch its drawing; the flush completes it before the bits are read straight from
    // memory.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<COLORREF> result;
    // The bitmap holds 0x00RRGGBB but a COLORREF is 0x00BBGGRR: 0x009000FF goes through RGB(0x90,
    // 0x00, 0xFF) and becomes 0x00FF0090.
    for (int i = 0; i < size.cx * size.cy; ++i)
        result.push_back(RGB((pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF));
    return result;
}

SIZE clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// What the window shows now, remnants of earlier paints included.
std::vector<COLORREF> shownPixels(HWND window)
{
    const SIZE size = clientSize(window);
    return pixelsOf(size, [&](HDC dc) {
        const HDC shown = GetDC(window);
        BitBlt(dc, 0, 0, size.cx, size.cy, shown, 0, 0, SRCCOPY);
        ReleaseDC(window, shown);
    });
}

// What the window draws afresh.
std::vector<COLORREF> paintedPixels(HWND window)
{
    return pixelsOf(clientSize(window), [&](HDC dc) {
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
}

COLORREF pixelAt(const std::vector<COLORREF>& pixels, HWND window, POINT point)
{
    // The width is asked of the window at this moment, so it must still be open and as wide as
    // when `pixels` was taken. At a width of 100, point (2, 3) is element 302.
    return pixels[std::size_t(point.y * clientSize(window).cx + point.x)];
}

POINT centreOf(const RECT& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

void postKey(HWND window, WPARAM key) { PostMessageW(window, WM_KEYDOWN, key, 1); }

// A window manager places a new window after it is shown, and Wine learns of
// the move only when the X server says so: a drop-down opened before then is
// placed under where the picker was. Waits until the window has kept its place
// for half a second, which no placement takes even on a loaded machine.
void waitUntilPlaced(HWND window)
{
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    RECT kept{};
    GetWindowRect(window, &kept);
    auto keptSince = Clock::now();
    while (Clock::now() - keptSince < std::chrono::milliseconds(500) && Clock::now() < giveUp) {
        // Waits 50 ms at most, so that the place is compared again even when no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        pumpMessages();
        RECT now{};
        GetWindowRect(window, &now);
        // A move starts the half second anew: a window last seen moving after 300 ms is accepted
        // after 800 ms at the earliest.
        if (!EqualRect(&now, &kept)) {
            kept = now;
            keptSince = Clock::now();
        }
    }
}

struct Picker {
    const char* name;
    Identifier window;
    Identifier picker;
};

class ColourDropDown : public Win32RuntimeTest {
protected:
    ~ColourDropDown() override { Script::stop(); }

    HWND open(const Picker& picker)
    {
        window_ = picker.window;
        picker_ = picker.picker;
        const HWND window = load(picker.window).handle();
        SetForegroundWindow(window);
        waitUntilPlaced(window);
        const HWND handle = handleOf(picker.window, picker.picker);
        SetFocus(handle);
        return handle;
    }

    // Drops the picker's colours down with the keyboard and runs the script inside.
    void dropDown(HWND picker, std::vector<std::function<void()>> steps)
    {
        // The script is started before the space is sent, because the drop-down opens and closes
        // within that call; steps set up afterwards would find nothing to act on.
        Script::start(std::move(steps));
        SendMessageW(picker, WM_KEYDOWN, VK_SPACE, 1);
        pump();
    }

    // -1 stands for a property without an integer value and cannot be mistaken for a colour, since
    // a COLORREF made from red, green and blue is at most 0x00FFFFFF.
    Integer colour() { return integerOf(window_, picker_, kColourPickerColour).value_or(-1); }

    Identifier window_ = 0;
    Identifier picker_ = 0;
};

const Picker kHeart{"heart", 中国心窗口::window, 中国心窗口::颜色选择器1};

TEST_F(ColourDropDown, ShowsTheStandardColoursInTheirGridBelowThePicker)
{
    const HWND picker = open(kHeart);
    std::vector<COLORREF> shown;
    RECT place{};
    RECT face{};
    UINT dpi = 0;
    dropDown(picker, {[&] {
                          const HWND dropDown = shownDropDown();
                          ASSERT_TRUE(dropDown);
                          GetWindowRect(dropDown, &place);
                          GetWindowRect(picker, &face);
                          dpi = dpiOfWindow(dropDown);
                          shown = shownPixels(dropDown);
                          postKey(picker, VK_ESCAPE);
                      }});
    // An ASSERT_TRUE inside a step leaves only that step, not the test, so the empty vector is
    // what shows here that no pixels were taken.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(place.left, face.left);
    EXPECT_EQ(place.top, face.bottom);
    // The drop-down is closed by now, so its layout is rebuilt from the DPI recorded in the step.
    // Its width has to equal the captured client width, or the index below would slip from row to
    // row.
    const ColourDropDownLayout layout(dpi);
    const int width = layout.size().cx;
    for (int index = 0; index < colour_grid::kCount; ++index) {
        const POINT middle = centreOf(layout.cell(colour_grid::cellOf(index)));
        EXPECT_EQ(shown[std::size_t(middle.y * width + middle.x)], fromRgb(kStandardColours[std::size_t(index)]))
            << "colour " << index;
    }
}

TEST_F(ColourDropDown, OtherColoursEntryIsWholeInAFaceThatHasItsGlyphs)
{
    const HWND picker = open(kHeart);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(picker, WM_GETFONT, 0, 0));
    ScreenDc screen;
    const Selection selected(screen.get(), font);
    std::array<WORD, 5> glyphs{};
    // With this flag a missing glyph comes back as 0xFFFF; without it the font's default glyph
    // would be returned and the gap could go unnoticed.
    GetGlyphIndicesW(screen.get(), kOtherColoursText, 5, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    for (const WORD glyph : glyphs)
        EXPECT_NE(glyph, 0xFFFF);
    SIZE text{};
    GetTextExtentPoint32W(screen.get(), kOtherColoursText, 5, &text);
    const RECT row = ColourDropDownLayout(dpiOfWindow(picker)).otherColoursRow();
    EXPECT_LT(text.cx, row.right - row.left);
    EXPECT_LE(text.cy, row.bottom - row.top);
}

struct KeyWalk {
    const char* name;
    Picker picker;
    std::vector<WPARAM> keys;
    // Not looked at when the last key is Escape: the colour from before the drop-down is expected
    // then.
    std::uint32_t chosen; // 0xRRGGBB
};

void PrintTo(const KeyWalk& walk, std::ostream* out) { *out << walk.name; }

class DropDownKeys : public ColourDropDown, public ::testing::WithParamInterface<KeyWalk> {};

// The heart's picker opens on violet, top right; the text window's lower
// picker on white, fourth in the top row.
TEST_P(DropDownKeys, ChooseTheColourTheArrowsReachAsTheGridShowsIt)
{
    const HWND picker = open(GetParam().picker);
    const Integer before = colour();
    bool shown = false;
    dropDown(picker, {[&] {
                 shown = shownDropDown() != nullptr;
                 for (const WPARAM key : GetParam().keys)
                     postKey(picker, key);
             }});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(shownDropDown());
    const Integer expected = GetParam().keys.back() == VK_ESCAPE ? before : Integer(fromRgb(GetParam().chosen));
    EXPECT_EQ(colour(), expected);
}

const Picker kTextColour{"text", 纯文字窗口::window, 纯文字窗口::颜色选择器2};

// Counted from 0 with five to a row, violet is 4 and white 3. Left goes from 4 to 3, Right wraps
// to 0, Down twice reaches 14, and Up twice passes the dialog's row to 19. In the text window,
// Down and Left go from 3 over 8 to 7.
INSTANTIATE_TEST_SUITE_P(
    Walks, DropDownKeys,
    ::testing::Values(KeyWalk{"enter_keeps_the_opening_colour", kHeart, {VK_RETURN}, 0x9000FF},
                      KeyWalk{"the_first_left_moves", kHeart, {VK_LEFT, VK_RETURN}, 0xFFFFFF},
                      KeyWalk{"right_wraps_round_the_row", kHeart, {VK_RIGHT, VK_SPACE}, 0x000000},
                      KeyWalk{"down_keeps_the_column", kHeart, {VK_DOWN, VK_DOWN, VK_RETURN}, 0x000080},
                      KeyWalk{"up_passes_the_dialogs_row_to_the_bottom", kHeart, {VK_UP, VK_UP, VK_RETURN}, 0x804000},
                      KeyWalk{"row_and_column", kTextColour, {VK_DOWN, VK_LEFT, VK_RETURN}, 0xFF8000},
                      KeyWalk{"escape_keeps_the_colour", kTextColour, {VK_DOWN, VK_ESCAPE}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourDropDown, AClickOnASwatchChoosesIt)
{
    const HWND picker = open(kHeart);
    dropDown(picker, {[&] {
                 const HWND dropDown = shownDropDown();
                 ASSERT_TRUE(dropDown);
                 // Counted from 0, this is index 2 * 5 + 2 = 12. No key closes the drop-down in
                 // this test, so the click has to do that as well as choose.
                 const POINT teal = centreOf(ColourDropDownLayout(dpiOfWindow(dropDown)).cell({2, 2}));
                 PostMessageW(dropDown, WM_MOUSEMOVE, 0, MAKELPARAM(teal.x, teal.y));
                 PostMessageW(dropDown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(teal.x, teal.y));
                 PostMessageW(dropDown, WM_LBUTTONUP, 0, MAKELPARAM(teal.x, teal.y));
             }});
    EXPECT_EQ(colour(), Integer(fromRgb(0x008080)));
}

class OtherColoursRow : public ColourDropDown, public ::testing::WithParamInterface<double> {};

// Anywhere along the row, at its fraction of the width.
TEST_P(OtherColoursRow, AnswersAClickWithTheColourDialog)
{
    const HWND picker = open(kHeart);
    bool dialogShown = false;
    dropDown(picker, {[&] {
                          const HWND dropDown = shownDropDown();
                          ASSERT_TRUE(dropDown);
                          const RECT row = ColourDropDownLayout(dpiOfWindow(dropDown)).otherColoursRow();
                          // A RECT's right edge lies outside it, hence the - 1: in a row from 10
                          // to 110 the fractions 0, 0.5 and 1 give x = 10, 59 and 109, the first
                          // and last pixels included.
                          const int x = row.left + int((row.right - row.left - 1) * GetParam());
                          const int y = (row.top + row.bottom) / 2;
                          PostMessageW(dropDown, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                      },
                      [&] {
                          const HWND dialog = FindWindowW(L"#32770", nullptr);
                          // Windows dialogs share this class name, so the owner is compared with
                          // the picker's top-level window to tell the right one.
                          dialogShown = dialog && GetWindow(dialog, GW_OWNER) == GetAncestor(picker, GA_ROOT);
                          if (dialog)
                              PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                      }});
    EXPECT_TRUE(dialogShown);
}

INSTANTIATE_TEST_SUITE_P(AlongTheRow, OtherColoursRow, ::testing::Values(0.0, 0.5, 1.0));

// Run again at 144 DPI by the scaled-screen test.
TEST_F(ColourDropDown, MovingTheHighlightLeavesNoRemnants)
{
    const HWND picker = open(kHeart);
    std::vector<COLORREF> shown;
    std::vector<COLORREF> painted;
    COLORREF highlightedOther = 0;
    HWND seen = nullptr;
    const auto keys = [&](std::vector<WPARAM> pressed) {
        // `pressed` is captured by copy because the step runs after the call that made it has
        // returned; the picker's handle outlives the script.
        return [&, pressed] {
            for (const WPARAM key : pressed)
                postKey(picker, key);
        };
    };
    // The highlight goes from 4 over 3, 8, 13, 14, 9, 8, 13 and 18 to the dialog's row, so it
    // moves in all four directions. Escape has a step of its own, after the pictures are taken.
    dropDown(picker, {keys({VK_LEFT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN}),
                      [&] {
                          seen = shownDropDown();
                          ASSERT_TRUE(seen);
                          // Paints at once whatever is still invalid; otherwise areas merely
                          // waiting for their repaint would be counted as remnants.
                          UpdateWindow(seen);
                          shown = shownPixels(seen);
                          painted = paintedPixels(seen);
                          const RECT row = ColourDropDownLayout(dpiOfWindow(seen)).otherColoursRow();
                          highlightedOther = pixelAt(shown, seen, {row.left + 2, (row.top + row.bottom) / 2});
                      },
                      keys({VK_ESCAPE})});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(highlightedOther, GetSysColor(COLOR_HIGHLIGHT)) << "the keys ended on the dialog's row";
    // Both pictures come from the same step and the same client area, so they have equal sizes and
    // can be compared pixel by pixel.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != painted[i] ? 1 : 0;
    EXPECT_EQ(differing, 0U) << "pixels on screen that a fresh paint does not draw";
}

} // namespace
} // namespace qqam::testing
