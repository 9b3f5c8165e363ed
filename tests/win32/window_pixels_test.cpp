/*
 * Takes snapshots of real Win32 windows and judges the drawn pixels. One test counts the colours
 * of a label's text, the other looks for the top line of each group box frame. Expected colours
 * come from GetSysColor and expected caption heights from the control's own font, so the results
 * follow the system the test runs on.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/snapshot.h"
#include "support/bitmap.h"

namespace qqam::testing {
namespace {

using WindowPixels = Win32RuntimeTest;

Rgb systemColour(int index)
{
    const COLORREF colour = GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// Throws when there is no usable picture, so that a test stops here instead of counting pixels in
// nothing.
Bitmap pictureOf(HWND window)
{
    auto picture = Bitmap::parse(snapshotBmp(window).value_or(std::string()));
    if (!picture)
        throw std::runtime_error("no picture of the window");
    return *picture;
}

TEST_F(WindowPixels, SmallSongTextIsDrawnInSolidBlack)
{
    load(启动窗口::window);
    const Bitmap text = pictureOf(handleOf(启动窗口::window, 启动窗口::标签1));
    const Rgb background = systemColour(COLOR_BTNFACE);
    const int width = text.width(), height = text.height();
    // Ink is whatever differs from the button face colour. If it equals the count of pure black,
    // no blended edge pixel exists; the lower bound of 500 keeps an empty label from passing.
    const int ink = text.count(0, 0, width, height, [&](const Rgb& pixel) { return pixel != background; });
    const int black = text.count(0, 0, width, height, [](const Rgb& pixel) { return pixel == Rgb{0, 0, 0}; });
    std::printf("information text: %d of %d ink pixels black\n", black, ink);
    EXPECT_GT(ink, 500) << "both lines of the information text are drawn";
    EXPECT_EQ(black, ink) << "no grey edges around the strokes";
}

struct FramedBox {
    const char* name;
    Identifier window;
    Identifier box;
    Rect described;
    bool captioned;
};

const FramedBox kBoxes[] = {
    {"start", 启动窗口::window, 启动窗口::分组框1, {8, 3, 232, 96}, false},
    {"heart", 中国心窗口::window, 中国心窗口::分组框2, {8, 5, 192, 85}, false},
    {"heart preview", 中国心窗口::window, 中国心窗口::分组框1, {65, 18, 55, 62}, true},
    {"text", 纯文字窗口::window, 纯文字窗口::分组框1, {7, 0, 105, 95}, false},
};

// Half the caption's line height down, or the box's own top without one.
int expectedTopLine(HWND box, const FramedBox& described)
{
    if (!described.captioned)
        return described.described.top;
    // Text metrics describe the font selected into the device context, so the box's own font has
    // to be selected first. With a line height of 12, a box at top 18 is expected to have its line
    // on row 18 + 6 = 24.
    ScreenDc screen;
    const Selection font(screen.get(), reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    return described.described.top + metrics.tmHeight / 2;
}

// The first row from the box's top, down a column near its right edge, where
// the frame's shadow line lies.
int firstFrameRow(const Bitmap& window, const Rect& described)
{
    // For the "start" box this is column 8 + 232 - 4 = 236, just inside the right edge.
    const int column = described.left + described.width - 4;
    const Rgb shadow = systemColour(COLOR_BTNSHADOW);
    for (int row = described.top; row < window.height(); ++row)
        if (window.pixel(column, row) == shadow)
            return row;
    // No described top is negative, so -1 cannot match an expected row and a missing frame fails
    // the test.
    return -1;
}

TEST_F(WindowPixels, GroupBoxFramesLieOnTheirTopEdgeOrThroughTheirCaption)
{
    for (const FramedBox& box : kBoxes) {
        const HWND window = load(box.window).handle();
        const int row = firstFrameRow(pictureOf(window), box.described);
        std::printf("%s box: frame's top line on row %d\n", box.name, row);
        EXPECT_EQ(row, expectedTopLine(handleOf(box.window, box.box), box)) << box.name;
    }
}

} // namespace
} // namespace qqam::testing
