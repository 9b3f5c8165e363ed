/*
 * Shows a modal popup grid of the standard colours, with one more row that leads to the dialog,
 * and returns what the user picked. The popup lives for one call, in which run pumps the thread's
 * messages until a handler calls finish or the mouse capture is lost. Mouse and keyboard handling
 * share highlight_, open_ and choice_ and speak in item numbers. ColourDropDownLayout turns those
 * numbers into rectangles and points back into numbers, so painting, hit testing and accessibility
 * agree on where things lie.
 */
#include "runtime/win32/kinds/colour_drop_down.h"

#include "runtime/core/colour_words.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/standard_colours.h"
#include "runtime/win32/accessible.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/painted_window.h"
#include "runtime/win32/wide_text.h"

#include <oleacc.h>

#include <algorithm>
#include <array>
#include <utility>

namespace qqam {
namespace {

using colour_grid::Highlight;
using colour_grid::Step;

// At 96 DPI: a cell around a 16-pixel swatch, the row of the dialog's entry,
// the room for the frame and for the line between the grid and that row.
constexpr SIZE kCell{24, 22};
constexpr int kSwatch = 16;
constexpr int kRowHeight = 24;
constexpr int kInset = 3;
constexpr int kGap = 6;

// A framed swatch centred in the cell, ringed in the highlight colour when highlighted.
void drawSwatch(HDC dc, RECT cell, COLORREF colour, bool highlighted, UINT dpi)
{
    const int side = scaled(kSwatch, dpi);
    // At 96 DPI a cell of 24 by 22 leaves 4 pixels on each side of the swatch and 3 above and
    // below it, so the 3-pixel ring just fits the cell's height.
    const int left = cell.left + (cell.right - cell.left - side) / 2;
    const int top = cell.top + (cell.bottom - cell.top - side) / 2;
    RECT swatch{left, top, left + side, top + side};
    // The ring is filled as a solid block, so it has to go down before the frame and the colour
    // that cover its middle.
    if (highlighted) {
        RECT ring = swatch;
        InflateRect(&ring, scaled(3, dpi), scaled(3, dpi));
        fillSolid(dc, ring, GetSysColor(COLOR_HIGHLIGHT));
    }
    FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Shrunk by the frame's one pixel, or the fill would paint over the frame.
    InflateRect(&swatch, -1, -1);
    fillSolid(dc, swatch, colour);
}

// Nothing for a key that does not move the highlight, so the caller can go on to try it as a
// choosing or dismissing key.
std::optional<Step> stepOf(WPARAM key)
{
    constexpr std::array<std::pair<WPARAM, Step>, 6> kSteps{{{VK_LEFT, Step::Left},
                                                              {VK_RIGHT, Step::Right},
                                                              {VK_UP, Step::Up},
                                                              {VK_DOWN, Step::Down},
                                                              {VK_HOME, Step::First},
                                                              {VK_END, Step::Last}}};
    for (const auto& [steppingKey, step] : kSteps)
        if (steppingKey == key)
            return step;
    return std::nullopt;
}

bool isKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// Placed below the picker, or above it where the screen ends first.
POINT placeUnder(HWND picker, SIZE size)
{
    RECT face{};
    GetWindowRect(picker, &face);
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(picker, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    POINT place{face.left, face.bottom};
    // With a work area from 0 to 1040, a picker from 1000 to 1024 and a popup 150 high, 1174
    // passes the end and 850 is still on screen, so the popup opens at 850. With room on neither
    // side it stays below.
    if (place.y + size.cy > work.bottom && face.top - size.cy >= work.top)
        place.y = face.top - size.cy;
    // The left edge is applied last and wins, so a popup wider than the work area is cut on the
    // right.
    place.x = std::max(work.left, std::min(place.x, work.right - size.cx));
    return place;
}

// A popup the picker's thread runs as a menu runs: it holds the mouse, reads
// the keyboard before the focused picker would, and is gone once the user has
// chosen or turned elsewhere. Each paint draws it whole, off screen first.
class ColourDropDown final : public PaintedWindow {
public:
    ColourDropDown(HWND picker, HFONT font, UINT dpi, int start)
        : dpi_(dpi), layout_(dpi_), highlight_(colour_grid::highlightOf(start))
    {
        const SIZE size = layout_.size();
        const POINT place = placeUnder(picker, size);
        window_ = createOwnWindow(kColourDropDownClass,
                                  {.style = WS_POPUP, .extendedStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST}, L"",
                                  {place.x, place.y, place.x + size.cx, place.y + size.cy},
                                  GetAncestor(picker, GA_ROOT), 0, *this);
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        answerScreenReaders(window_, [this] { return accessibleFacts(); });
    }

    ~ColourDropDown()
    {
        if (window_)
            DestroyWindow(window_);
    }

    // The window and the accessibility callback both refer to this very object, and a copy would
    // destroy the same window a second time.
    ColourDropDown(const ColourDropDown&) = delete;
    ColourDropDown& operator=(const ColourDropDown&) = delete;

    // Blocks until the popup closes. Nothing comes back both for a dismissal and for a window that
    // could not be created.
    std::optional<int> run()
    {
        if (!window_)
            return std::nullopt;
        // Shown without activation, so the focus stays on the picker.
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
        // With the capture held, presses outside the popup arrive here as well, which is how
        // turning elsewhere is noticed.
        SetCapture(window_);
        // Parts are counted from 1, so item 0 is reported as part 1.
        reportPartFocus(window_, highlight_.item + 1);
        MSG message;
        // The capture is checked as well as open_, so the loop cannot go on once another window
        // has taken the mouse.
        while (open_ && GetCapture() == window_) {
            if (!GetMessageW(&message, nullptr, 0, 0)) {
                // The quit message is posted again for the outer loop, which would otherwise never
                // learn that the program is to end.
                PostQuitMessage(int(message.wParam));
                break;
            }
            // These messages are addressed to the focused picker. Dispatched, a Space meant to
            // choose a colour would reach the picker and open another drop-down.
            if (isKeyboardMessage(message.message)) {
                key(message);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        open_ = false;
        // open_ is already false here, so the WM_CAPTURECHANGED that the release sends cannot wipe
        // choice_.
        if (GetCapture() == window_)
            ReleaseCapture();
        ShowWindow(window_, SW_HIDE);
        return choice_;
    }

private:
    std::optional<LRESULT> handleOwn(HWND, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_MOUSEMOVE:
            // Over the frame or the gap there is no item, and the highlight stays where it was.
            if (const auto item = layout_.itemAt(pointOf(lParam)))
                moveTo(colour_grid::highlightOf(*item));
            return 0;
        // The release chooses, so the user can press on the picker, drag to a swatch and let go.
        // The release of a plain opening click, still over the picker, hits no item and leaves the
        // popup open.
        case WM_LBUTTONUP:
            if (const auto item = layout_.itemAt(pointOf(lParam)))
                finish(*item);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // A press inside waits for its release; one outside dismisses the popup.
            if (!isInside(pointOf(lParam)))
                finish(std::nullopt);
            return 0;
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            finish(std::nullopt);
            return 0;
        case WM_ACTIVATEAPP:
            // A zero wParam means that the application is being deactivated.
            if (!wParam)
                finish(std::nullopt);
            return 0;
        case WM_MOUSEACTIVATE:
            // A click on the popup must not activate it, or the picker would lose the keyboard.
            return MA_NOACTIVATE;
        }
        return std::nullopt;
    }

    static POINT pointOf(LPARAM lParam)
    {
        // Captured points can lie left of or above the popup. The cast keeps their sign, where a
        // plain word would turn -1 into 65535.
        return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    }

    bool isInside(POINT point) const
    {
        const SIZE size = layout_.size();
        return point.x >= 0 && point.y >= 0 && point.x < size.cx && point.y < size.cy;
    }

    void key(const MSG& message)
    {
        // Only presses act; releases and characters end here without effect.
        if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
            return;
        const WPARAM key = message.wParam;
        if (message.message == WM_SYSKEYDOWN) {
            // Alt+Up or Alt+Down closes, as it opened; Alt alone leaves for the window's menu.
            finish(std::nullopt);
            return;
        }
        if (const auto step = stepOf(key))
            moveTo(colour_grid::step(highlight_, *step));
        else if (key == VK_RETURN || key == VK_SPACE)
            finish(highlight_.item);
        else if (key == VK_ESCAPE || key == VK_F4 || key == VK_TAB)
            finish(std::nullopt);
    }

    void moveTo(Highlight highlight)
    {
        // Mouse moves within one cell arrive in numbers, and without this each would repaint the
        // popup and announce the same part again.
        if (highlight == highlight_)
            return;
        highlight_ = highlight;
        InvalidateRect(window_, nullptr, FALSE);
        reportPartFocus(window_, highlight_.item + 1);
    }

    // A list of the colours in words, and the dialog's entry, where they lie on the screen.
    AccessibleFacts accessibleFacts() const
    {
        AccessibleFacts facts{.role = ROLE_SYSTEM_LIST};
        POINT origin{};
        ClientToScreen(window_, &origin);
        // The bound is inclusive, as the dialog's entry follows the colours. The order of the
        // parts has to match the item numbers, because moveTo reports the focus as item + 1.
        for (int item = 0; item <= colour_grid::kOtherColours; ++item) {
            const bool isColour = item < colour_grid::kCount;
            RECT place = isColour ? layout_.cell(colour_grid::cellOf(item)) : layout_.otherColoursRow();
            // The layout works in client coordinates, while the facts are given in those of the
            // screen.
            OffsetRect(&place, origin.x, origin.y);
            facts.parts.push_back(
                {.role = ROLE_SYSTEM_LISTITEM,
                 .name = isColour ? toWide(colourInWords(fromRgb(kStandardColours[std::size_t(item)])))
                                  : std::wstring(kOtherColoursText),
                 .place = place,
                 .focused = item == highlight_.item});
        }
        return facts;
    }

    // The first outcome stands, and later calls do nothing. This only marks the end; the loop in
    // run sees it at its next check and does the closing.
    void finish(std::optional<int> choice)
    {
        if (!open_)
            return;
        open_ = false;
        choice_ = choice;
    }

    void paint(HWND window, HDC dc) const override
    {
        RECT client{};
        GetClientRect(window, &client);
        const MemoryDc buffer(CreateCompatibleDC(dc));
        // Made to match the target, since a fresh memory DC holds a monochrome bitmap and would
        // give monochrome copies. The three objects go in reverse order: selection, bitmap, then
        // DC.
        const UniqueBitmap picture(CreateCompatibleBitmap(dc, client.right, client.bottom));
        const Selection selected(buffer.get(), picture.get());
        drawWhole(buffer.get(), client);
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
    }

    void drawWhole(HDC dc, RECT client) const
    {
        FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
        DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
        for (int index = 0; index < colour_grid::kCount; ++index)
            drawSwatch(dc, layout_.cell(colour_grid::cellOf(index)), fromRgb(kStandardColours[std::size_t(index)]),
                       highlight_.item == index, dpi_);
        RECT row = layout_.otherColoursRow();
        RECT line{row.left, row.top - scaled(kGap, dpi_) / 2 - 1, row.right, row.top};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        drawOtherColoursRow(dc, row);
    }

    void drawOtherColoursRow(HDC dc, RECT row) const
    {
        const bool highlighted = highlight_.item == colour_grid::kOtherColours;
        FillRect(dc, &row, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
        const SavedDc saved(dc);
        SelectObject(dc, font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        DrawTextW(dc, kOtherColoursText, -1, &row, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    // Declared ahead of layout_, which is initialised from it.
    UINT dpi_;
    ColourDropDownLayout layout_;
    Highlight highlight_;
    bool open_ = true;
    std::optional<int> choice_;
};

} // namespace

// Each measure is scaled once and positions are sums of the scaled ones, so neighbouring cells
// share an edge at any DPI instead of being rounded apart.
ColourDropDownLayout::ColourDropDownLayout(UINT dpi)
    : inset_(scaled(kInset, dpi)), cell_{scaled(kCell.cx, dpi), scaled(kCell.cy, dpi)}, gap_(scaled(kGap, dpi)),
      rowHeight_(scaled(kRowHeight, dpi))
{
}

RECT ColourDropDownLayout::cell(colour_grid::Cell cell) const
{
    const int left = inset_ + cell.column * cell_.cx;
    const int top = inset_ + cell.row * cell_.cy;
    return {left, top, left + cell_.cx, top + cell_.cy};
}

RECT ColourDropDownLayout::otherColoursRow() const
{
    const int top = inset_ + colour_grid::kRows * cell_.cy + gap_;
    return {inset_, top, inset_ + colour_grid::kColumns * cell_.cx, top + rowHeight_};
}

// The dialog's row reaches furthest right and down, so its far corner and one more inset give the
// whole size.
SIZE ColourDropDownLayout::size() const
{
    const RECT row = otherColoursRow();
    return {row.right + inset_, row.bottom + inset_};
}

std::optional<int> ColourDropDownLayout::itemAt(POINT point) const
{
    const RECT dialogRow = otherColoursRow();
    if (PtInRect(&dialogRow, point))
        return colour_grid::kOtherColours;
    // At 96 DPI, x = 50 gives (50 - 3) / 24 = column 1. Division rounds towards zero, so x = 1
    // would also pass as column 0; the comparison with inset_ below is what rejects it.
    const int column = (point.x - inset_) / cell_.cx;
    const int row = (point.y - inset_) / cell_.cy;
    if (point.x < inset_ || point.y < inset_ || column >= colour_grid::kColumns || row >= colour_grid::kRows)
        return std::nullopt;
    return colour_grid::indexOf({row, column});
}

std::optional<int> runColourDropDown(HWND picker, HFONT font, UINT dpi, int start)
{
    // The destructor removes the window before the caller gets the choice, so no popup is left
    // when the picker goes on to open the dialog.
    ColourDropDown dropDown(picker, font, dpi, start);
    return dropDown.run();
}

} // namespace qqam
