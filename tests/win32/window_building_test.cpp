/*
 * Builds the program's real windows through the Win32 runtime and compares the resulting HWNDs
 * with the descriptions they came from. The parameterised tests run once per window description
 * and check the frame, the place and parent of controls, and the stacking of group boxes. Two
 * further tests cover a label in the heart window that is stored before the picture box it lies
 * in. Each test has to load its window first, since handleOf looks up controls of a loaded one.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "model/lookup.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/win32/snapshot.h"
#include "support/bitmap.h"

#include <set>

namespace qqam::testing {
namespace {

class WindowBuilding : public Win32RuntimeTest, public ::testing::WithParamInterface<const WindowDescription*> {};

// A RECT holds edges where the description holds a size: {8, 3, 232, 96} becomes {8, 3, 240, 99}.
RECT describedRect(const Rect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

// Where a control lies in its parent's client area.
RECT placeInParent(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    // A RECT is laid out as two POINTs, so a count of 2 converts both corners from screen to
    // parent coordinates in one call.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST_P(WindowBuilding, OuterWindowIsTheDescribedRectangleWithAFixedFrame)
{
    const WindowDescription& description = *GetParam();
    const LiveWindow& window = load(description.id);
    RECT outer{};
    GetWindowRect(window.handle(), &outer);
    const RECT described = describedRect(description.ownElement().rect);
    EXPECT_TRUE(EqualRect(&outer, &described));
    const auto style = GetWindowLongPtrW(window.handle(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    RECT client{};
    GetClientRect(window.handle(), &client);
    // The client rectangle starts at (0, 0) and grows outwards, so its left and top may turn
    // negative. That is why only widths and heights are compared with the outer window.
    AdjustWindowRectEx(&client, DWORD(style), FALSE, DWORD(GetWindowLongPtrW(window.handle(), GWL_EXSTYLE)));
    EXPECT_EQ(client.right - client.left, outer.right - outer.left) << "the frame surrounds the client area";
    EXPECT_EQ(client.bottom - client.top, outer.bottom - outer.top);
}

TEST_P(WindowBuilding, ControlsLieAtTheirRectanglesInTheirParents)
{
    const WindowDescription& description = *GetParam();
    const LiveWindow& window = load(description.id);
    // The first element stands for the window itself, which the test above covers, so the walk
    // starts at the second.
    for (const ControlDescription& element : description.elements.subspan(1)) {
        HWND control = handleOf(description.id, element.id);
        if (element.kind == ControlKind::CommonDialog) {
            EXPECT_FALSE(control) << "a component has no window";
            continue;
        }
        ASSERT_TRUE(control);
        const RECT place = placeInParent(control);
        const RECT described = describedRect(element.rect);
        EXPECT_TRUE(EqualRect(&place, &described)) << element.name;
        // A parent of 0 means the control lies directly in the window.
        HWND parent = element.parent ? handleOf(description.id, element.parent) : window.handle();
        EXPECT_EQ(GetParent(control), parent) << element.name;
        // IsWindowVisible also needs every ancestor to be visible, so this holds only once load
        // has shown the window.
        EXPECT_EQ(IsWindowVisible(control) != FALSE, element.visible()) << element.name;
    }
}

TEST_P(WindowBuilding, GroupBoxesLieBehindEverySiblingAndLetClicksThrough)
{
    const WindowDescription& description = *GetParam();
    load(description.id);
    // All group box handles are collected before any is checked, because one group box may lie
    // below another and the order of the elements says nothing about that.
    std::set<HWND> groups;
    for (const ControlDescription& element : description.elements)
        if (element.kind == ControlKind::GroupBox)
            groups.insert(handleOf(description.id, element.id));
    for (const ControlDescription& element : description.elements) {
        if (element.kind != ControlKind::GroupBox)
            continue;
        HWND group = handleOf(description.id, element.id);
        RECT frame{};
        GetWindowRect(group, &frame);
        // WM_NCHITTEST takes screen coordinates, so the point is counted from the window
        // rectangle: 10 pixels in and 20 down, inside the frame.
        const LPARAM inside = MAKELPARAM(frame.left + 10, frame.top + 20);
        EXPECT_EQ(SendMessageW(group, WM_NCHITTEST, 0, inside), HTTRANSPARENT) << "clicks go through " << element.name;
        // GW_HWNDNEXT steps down the z-order among siblings, so the loop sees just what lies
        // beneath this box.
        for (HWND below = GetWindow(group, GW_HWNDNEXT); below;
             below = GetWindow(below, GW_HWNDNEXT)) {
            EXPECT_TRUE(groups.contains(below)) << "only group boxes lie below " << element.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, WindowBuilding,
                         ::testing::Values(&启动窗口::description, &中国心窗口::description, &纯文字窗口::description),
                         [](const auto& info) { return "window_" + std::to_string(info.index); });

using HeartBuilding = Win32RuntimeTest;

TEST_F(HeartBuilding, TransparentLabelStoredBeforeItsParentLiesInIt)
{
    const auto& elements = 中国心窗口::description.elements;
    // The subtraction gives an index only because findElement yields a reference into the
    // description's own element array.
    const auto position = [&](Identifier id) { return &*findElement(中国心窗口::description, id) - elements.data(); };
    ASSERT_LT(position(中国心窗口::透明标签1), position(中国心窗口::图片框1)) << "the case this test is about";
    load(中国心窗口::window);
    EXPECT_EQ(GetParent(handleOf(中国心窗口::window, 中国心窗口::透明标签1)),
              handleOf(中国心窗口::window, 中国心窗口::图片框1));
}

TEST_F(HeartBuilding, TransparentLabelIsCutAtThePictureBoxEdge)
{
    const LiveWindow& window = load(中国心窗口::window);
    const auto whole = Bitmap::parse(snapshotBmp(window.handle()).value_or(""));
    ASSERT_TRUE(whole);
    // The label reaches two pixels past the picture's right edge; nothing of it shows there.
    const Rect& picture = findElement(中国心窗口::description, 中国心窗口::图片框1)->rect;
    const int right = picture.left + picture.width;
    // The strip is four pixels wide from the picture's right edge, so it takes in both columns the
    // label would cover if it were not clipped.
    EXPECT_EQ(whole->count(right, picture.top, right + 4, picture.top + picture.height, isViolet), 0);
}

} // namespace
} // namespace qqam::testing
