/*
 * Checks that windows and their controls are built, placed and painted at the screen's DPI, and
 * that no caption is cut off there. The expected DPI is read from the screen itself, so the same
 * tests hold at whatever scale they run. Each test loads the described windows in turn and
 * compares the live controls with their descriptions. Clipping is measured from two snapshots of a
 * control, with and without its text: the pixels that differ are the text.
 */
#include "support/bitmap.h"
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/gdi.h"

#include <algorithm>
#include <array>
#include <climits>

namespace qqam::testing {
namespace {

// tests/wine/screen_dpi_test.sh runs these again with the screen at 120, 144
// and 192 DPI.
using ScreenScale = Win32RuntimeTest;

constexpr std::array kWindows{&启动窗口::description, &中国心窗口::description, &纯文字窗口::description};

RECT placeInParent(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    // The RECT is passed as two points, top left and bottom right. They go from screen coordinates
    // to the parent's client area, which the described rectangles are compared in.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

int screenDpi() { return GetDeviceCaps(ScreenDc().get(), LOGPIXELSY); }

TEST_F(ScreenScale, WindowsAreBuiltAtTheScreensDpi)
{
    for (const WindowDescription* description : kWindows)
        EXPECT_EQ(int(dpiOfWindow(load(description->id).handle())), screenDpi());
}

TEST_F(ScreenScale, EveryControlPaintsAtTheDpiItsWindowLaidItOutAt)
{
    for (const WindowDescription* description : kWindows) {
        const LiveWindow& window = load(description->id);
        EXPECT_EQ(int(window.dpi()), screenDpi()) << "window " << std::hex << description->id;
        // subspan(1) needs at least one element in the description; the comparison starts with the
        // second.
        for (const ControlDescription& element : description->elements.subspan(1)) {
            const LiveControl* control = runtime.liveControl(description->id, element.id);
            // An element without a live control or a window handle has nothing to compare and is
            // passed over.
            if (control && control->handle()) {
                EXPECT_EQ(control->dpi(), window.dpi()) << "control " << std::hex << element.id;
            }
        }
        // A snapshot lays the window out at 96 DPI for the picture, and back.
        for (const ControlDescription& element : description->elements.subspan(1))
            if (auto picture = runtime.takeSnapshot(runtime.windowHandle({description->id, element.id, element.kind}))) {
                // One picture per window is enough, so the loop stops at the first control that
                // gives one. The value has to go back to the runtime, which counts it as
                // outstanding until then.
                runtime.releaseValue(std::move(*picture));
                break;
            }
        // Finds a control that the snapshot left at 96 DPI. Only a scaled screen can show this,
        // since at 96 DPI both values are equal anyway.
        for (const ControlDescription& element : description->elements.subspan(1)) {
            const LiveControl* control = runtime.liveControl(description->id, element.id);
            if (control && control->handle()) {
                EXPECT_EQ(control->dpi(), window.dpi()) << "after a snapshot, control " << std::hex << element.id;
            }
        }
    }
}

TEST_F(ScreenScale, EveryControlLiesAtItsDescribedRectangleScaled)
{
    for (const WindowDescription* description : kWindows) {
        const auto dpi = std::int32_t(dpiOfWindow(load(description->id).handle()));
        for (const ControlDescription& element : description->elements.subspan(1)) {
            HWND control = handleOf(description->id, element.id);
            if (!control)
                continue;
            const Rect scaled = scaleToDpi(element.rect, dpi);
            const RECT place = placeInParent(control);
            // scaled holds a width and a height, a RECT its right and bottom edges. EqualRect
            // allows no tolerance, so one pixel of different rounding fails.
            const RECT expected{scaled.left, scaled.top, scaled.left + scaled.width, scaled.top + scaled.height};
            EXPECT_TRUE(EqualRect(&place, &expected))
                << "control " << std::hex << element.id << " at " << std::dec << place.left << "," << place.top
                << " " << place.right - place.left << "x" << place.bottom - place.top;
        }
    }
}

// Where the control's text draws: the pixels that differ once it has none.
struct Ink {
    // Starts inside out, so that the first differing pixel sets all four edges. Right and bottom
    // are exclusive: a single pixel at (5, 7) gives 5, 7, 6, 8. Any pixel makes right at least 1,
    // which is why a negative right means no ink.
    RECT bounds{LONG_MAX, LONG_MAX, -1, -1};
    bool empty() const { return bounds.right < 0; }
};

// Both pictures must have the same size, as only the first one's width and height bound the walk.
Ink inkOf(const Bitmap& withText, const Bitmap& without)
{
    Ink ink;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (!(withText.pixel(x, y) == without.pixel(x, y))) {
                ink.bounds = {std::min<LONG>(ink.bounds.left, x), std::min<LONG>(ink.bounds.top, y),
                              std::max<LONG>(ink.bounds.right, x + 1), std::max<LONG>(ink.bounds.bottom, y + 1)};
            }
    return ink;
}

std::wstring windowText(HWND control)
{
    // The length leaves out the ending zero and may be larger than the text really is, so the
    // buffer gets one more and is then cut to the count actually copied.
    std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    return text;
}

// The avatars' own characters may fill their pictures, and typed text is the
// edit box's; every other caption and button text must clear its control's
// edges.
constexpr Identifier kAvatarLabels[] = {中国心窗口::透明标签1, 纯文字窗口::标签1};
constexpr ControlKind kCaptioned[] = {ControlKind::Label, ControlKind::TransparentLabel, ControlKind::Button,
                                      ControlKind::GroupBox};

bool showsACaption(const ControlDescription& element)
{
    return std::ranges::count(kCaptioned, element.kind) && !std::ranges::count(kAvatarLabels, element.id);
}

TEST_F(ScreenScale, NoCaptionOrButtonTextIsClipped)
{
    constexpr int kMargin = 1;
    for (const WindowDescription* description : kWindows) {
        load(description->id);
        for (const ControlDescription& element : description->elements.subspan(1)) {
            // A control that is not to be checked, or has no handle, becomes null and leaves the
            // text empty, so the test below skips it before IsWindowVisible is asked.
            HWND control = showsACaption(element) ? handleOf(description->id, element.id) : nullptr;
            const std::wstring text = control ? windowText(control) : std::wstring();
            if (text.empty() || !IsWindowVisible(control))
                continue;
            const auto withText = Bitmap::parse(snapshotOf(description->id, element.id));
            // The text is put back before the assertion, which would leave the test at once, and
            // before the next control is pictured.
            SetWindowTextW(control, L"");
            const auto without = Bitmap::parse(snapshotOf(description->id, element.id));
            SetWindowTextW(control, text.c_str());
            ASSERT_TRUE(withText && without);
            const Ink ink = inkOf(*withText, *without);
            // Needs its own check: the starting bounds of an empty ink would pass all four
            // comparisons below.
            EXPECT_FALSE(ink.empty()) << "control " << std::hex << element.id << " shows its text";
            // With a margin of 1, the ink in a control 40 pixels wide must lie between 1 and 39.
            EXPECT_TRUE(ink.bounds.left >= kMargin && ink.bounds.top >= kMargin &&
                        ink.bounds.right <= withText->width() - kMargin &&
                        ink.bounds.bottom <= withText->height() - kMargin)
                << "control " << std::hex << element.id << std::dec << ": ink " << ink.bounds.left << ","
                << ink.bounds.top << "-" << ink.bounds.right << "," << ink.bounds.bottom << " in "
                << withText->width() << "x" << withText->height();
        }
    }
}

} // namespace
} // namespace qqam::testing
