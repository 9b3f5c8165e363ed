#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "runtime/core/colour_grid.h"
#include "runtime/win32/gdi.h"

#include <array>
#include <vector>

namespace qqam::testing {
namespace {

constexpr UINT kGetMenuHandle = 0x01E1; // MN_GETHMENU
constexpr UINT kOtherColourCommand = 100;

class ColourPicker : public Win32RuntimeTest {
protected:
    HWND open()
    {
        SetForegroundWindow(load(中国心窗口::window).handle());
        pump();
        return handleOf(中国心窗口::window, 中国心窗口::颜色选择器1);
    }
};

struct OpenMenu {
    std::vector<MENUITEMINFOW> items;
    std::vector<RECT> places;
};

OpenMenu seen;

// Runs inside the menu's own loop: reads the menu that is showing, then closes it.
void CALLBACK readOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const HWND menuWindow = FindWindowW(L"#32768", nullptr);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, kGetMenuHandle, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW item{.cbSize = sizeof item, .fMask = MIIM_FTYPE | MIIM_ID};
        GetMenuItemInfoW(menu, UINT(i), TRUE, &item);
        RECT place{};
        GetMenuItemRect(nullptr, menu, UINT(i), &place);
        seen.items.push_back(item);
        seen.places.push_back(place);
    }
    EndMenu();
}

TEST_F(ColourPicker, DropsDownTheStandardColoursAsAGridOfSwatchesItDrawsItself)
{
    const HWND picker = open();
    seen = {};
    SetTimer(nullptr, 0, 300, readOpenMenu);
    SendMessageW(picker, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_EQ(seen.items.size(), std::size_t(colour_grid::kCount + 1));
    std::array<RECT, colour_grid::kCount> placeOf{};
    for (std::size_t i = 0; i < seen.items.size(); ++i) {
        EXPECT_TRUE(seen.items[i].fType & MFT_OWNERDRAW) << "item " << i;
        if (seen.items[i].wID != kOtherColourCommand)
            placeOf[seen.items[i].wID - 1] = seen.places[i];
    }
    // Each colour shares its column with the first row's and its row with the first column's;
    // columns run left to right, rows top to bottom.
    for (int index = 1; index < colour_grid::kCount; ++index) {
        const colour_grid::Cell cell = colour_grid::cellOf(index);
        const RECT& place = placeOf[std::size_t(index)];
        const RECT& columnTop = placeOf[std::size_t(cell.column)];
        const RECT& rowStart = placeOf[std::size_t(cell.row * colour_grid::kColumns)];
        EXPECT_EQ(place.left, columnTop.left) << "colour " << index;
        EXPECT_EQ(place.top, rowStart.top) << "colour " << index;
        if (cell.row == 0) {
            EXPECT_GE(place.left, placeOf[std::size_t(index - 1)].right) << "colour " << index;
        }
        if (cell.column == 0) {
            EXPECT_GE(place.top, placeOf[std::size_t(index - colour_grid::kColumns)].bottom) << "colour " << index;
        }
    }
}

// An item of the picker's menu, drawn into a white picture of the given size.
std::vector<COLORREF> drawnItem(HWND picker, UINT command, SIZE size, bool selected)
{
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    BITMAPINFO format{};
    format.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = size.cx, .biHeight = -size.cy, .biPlanes = 1,
                        .biBitCount = 32, .biCompression = BI_RGB};
    void* bits = nullptr;
    const UniqueBitmap picture(CreateDIBSection(dc.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Selection selection(dc.get(), picture.get());
    PatBlt(dc.get(), 0, 0, size.cx, size.cy, WHITENESS);
    MEASUREITEMSTRUCT measured{.CtlType = ODT_MENU, .itemID = command};
    SendMessageW(picker, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measured));
    DRAWITEMSTRUCT item{.CtlType = ODT_MENU, .itemID = command, .itemAction = ODA_DRAWENTIRE,
                        .itemState = UINT(selected ? ODS_SELECTED : 0), .hDC = dc.get(),
                        .rcItem = {0, 0, LONG(measured.itemWidth), LONG(measured.itemHeight)}};
    SendMessageW(picker, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<COLORREF> result;
    for (int i = 0; i < size.cx * size.cy; ++i)
        result.push_back(RGB((pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF));
    return result;
}

TEST_F(ColourPicker, EverySwatchShowsItsColourInTheMiddleOfItsCell)
{
    const HWND picker = open();
    const std::array<COLORREF, 3> samples{RGB(0x90, 0x00, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0x00, 0x80, 0x80)};
    const std::array<UINT, 3> commands{1 + 4, 1 + 8, 1 + 12};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        MEASUREITEMSTRUCT measured{.CtlType = ODT_MENU, .itemID = commands[i]};
        SendMessageW(picker, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measured));
        const SIZE size{LONG(measured.itemWidth), LONG(measured.itemHeight)};
        for (const bool selected : {false, true}) {
            const auto pixels = drawnItem(picker, commands[i], size, selected);
            EXPECT_EQ(pixels[std::size_t(size.cy / 2 * size.cx + size.cx / 2)], samples[i]) << "item " << commands[i];
        }
    }
}

TEST_F(ColourPicker, OtherColoursEntryIsWholeInAFaceThatHasItsGlyphs)
{
    const HWND picker = open();
    const auto font = reinterpret_cast<HFONT>(SendMessageW(picker, WM_GETFONT, 0, 0));
    ScreenDc screen;
    const Selection selected(screen.get(), font);
    std::array<WORD, 5> glyphs{};
    GetGlyphIndicesW(screen.get(), L"其他颜色…", 5, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    for (const WORD glyph : glyphs)
        EXPECT_NE(glyph, 0xFFFF);
    MEASUREITEMSTRUCT measured{.CtlType = ODT_MENU, .itemID = kOtherColourCommand};
    SendMessageW(picker, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measured));
    const int rowWidth = colour_grid::kColumns * int(measured.itemWidth);
    SIZE text{};
    GetTextExtentPoint32W(screen.get(), L"其他颜色…", 5, &text);
    EXPECT_LT(text.cx, rowWidth) << "the entry's row holds its whole text";
    EXPECT_GE(int(measured.itemHeight), text.cy);
    const SIZE size{rowWidth + 20, LONG(measured.itemHeight)};
    const auto pixels = drawnItem(picker, kOtherColourCommand, size, false);
    int rightmostInk = -1;
    for (int x = 0; x < size.cx; ++x)
        for (int y = 0; y < size.cy; ++y)
            if (pixels[std::size_t(y * size.cx + x)] == GetSysColor(COLOR_MENUTEXT))
                rightmostInk = x;
    EXPECT_GT(rightmostInk, rowWidth / 2) << "the text is drawn across the grid's middle";
    EXPECT_LT(rightmostInk, rowWidth) << "and ends inside its row";
}

} // namespace
} // namespace qqam::testing
