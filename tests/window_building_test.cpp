/*
 * Builds a small hand-written window with the Qt runtime and checks how its description turns into
 * widgets. The element table holds the awkward cases on purpose, and the tests share it, so a
 * changed rectangle or colour shifts the numbers expected below. Handlers report through global
 * counters, which the fixture resets before each test. Every test loads the window before it looks
 * up widgets or properties.
 */
#include "support/test_runtime.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace qqam {
namespace {

using namespace testing;

constexpr Identifier kWindow = 0x52010100;
constexpr Identifier kOwn = 0x06010101;
constexpr Identifier kChild = 0x16010102;
constexpr Identifier kParent = 0x16010103;
constexpr Identifier kButton = 0x16010104;
constexpr Identifier kFrame = 0x16010105;
constexpr Identifier kUnknown = 0x16010106;
constexpr Identifier kHidden = 0x16010107;

// Handlers are plain functions without a context argument, so what they saw has to be kept in
// globals.
int createdCount = 0;
bool controlsExistedWhenCreated = false;
int clickCount = 0;

void onCreated()
{
    ++createdCount;
    // Reading the child's caption from inside the handler succeeds only if the child already
    // exists. The value belongs to the reader and must be released, or the count of outstanding
    // values checked below would not return to 0.
    const auto caption = ReadProperty(kWindow, kChild, 8);
    controlsExistedWhenCreated = caption.has_value();
    if (caption)
        ReleaseValue(*caption);
}

void onClicked() { ++clickCount; }

// Event number 0 is bound for both: on the window element it fires at creation, on the button at a
// click.
constexpr EventBinding kCreated[] = {{0, onCreated}};
constexpr EventBinding kClicked[] = {{0, onClicked}};
constexpr Identifier kChildren[] = {kChild};

// A child stored before its parent, a frame stored after the button it
// frames, a kind that no runtime provides and a hidden label.
constexpr ControlDescription kElements[] = {
    {.id = kOwn, .kind = ControlKind::WindowElement, .rect = {10, 20, 206, 125}, .flags = kVisible,
     .bindings = kCreated, .own = WindowFields{.caption = "T"}},
    {.id = kChild, .name = "c", .kind = ControlKind::Label, .rect = {30, 30, 20, 20}, .parent = kParent,
     .flags = kVisible, .own = CaptionFields{.caption = "x", .text = 0x000000FF, .background = 0x00FF0000}},
    {.id = kParent, .name = "p", .kind = ControlKind::Label, .rect = {5, 5, 40, 40}, .children = kChildren,
     .flags = kVisible, .own = CaptionFields{.background = 0x0000FF00}},
    {.id = kButton, .name = "b", .kind = ControlKind::Button, .rect = {100, 20, 60, 25}, .flags = kVisible | kFocus,
     .bindings = kClicked, .own = ButtonFields{.caption = "go"}},
    {.id = kUnknown, .name = "u", .kind = ControlKind(0x00030001), .rect = {0, 0, 10, 10}, .flags = kVisible},
    {.id = kHidden, .name = "h", .kind = ControlKind::Label, .rect = {0, 0, 10, 10}, .flags = 0},
    {.id = kFrame, .name = "f", .kind = ControlKind::GroupBox, .rect = {90, 5, 100, 60}, .flags = kVisible},
};

constexpr WindowDescription kTestWindow{.id = kWindow, .elements = kElements};
constexpr const WindowDescription* kTestProgram[] = {&kTestWindow};

// The constructor runs anew for each test, so counts from an earlier test never leak into the
// next.
class WindowBuilding : public RuntimeTest {
protected:
    WindowBuilding() : RuntimeTest(kTestProgram)
    {
        createdCount = 0;
        clickCount = 0;
        controlsExistedWhenCreated = false;
    }
};

TEST_F(WindowBuilding, ClientAreaIsTheOuterRectangleLessFrameAndCaptionBar)
{
    const LiveWindow& window = load(kWindow);
    // The description says 206 by 125 outside, so the frame takes 6 pixels of width, and frame and
    // caption bar together 25 of height.
    EXPECT_EQ(window.size(), QSize(200, 100));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window must not be resizable";
}

TEST_F(WindowBuilding, CreatedFiresOnceAfterEveryControlExists)
{
    load(kWindow);
    EXPECT_EQ(createdCount, 1);
    EXPECT_TRUE(controlsExistedWhenCreated);
    EXPECT_EQ(runtime.outstandingValues(), 0);
}

TEST_F(WindowBuilding, ChildStoredBeforeItsParentLiesInsideItAndIsClipped)
{
    load(kWindow);
    QWidget& child = widget(kWindow, kChild);
    QWidget& parent = widget(kWindow, kParent);
    EXPECT_EQ(child.parentWidget(), &parent);
    // The child's rectangle counts from its parent: 5 + 30 gives 35 in both directions.
    EXPECT_EQ(child.mapTo(child.window(), QPoint(0, 0)), QPoint(35, 35));

    const QImage picture = snapshotOf(parent);
    ASSERT_EQ(picture.size(), QSize(40, 40));
    // The child covers 30 to 49 in a parent only 40 pixels wide, so (39, 39) is the last corner of
    // it that can show. COLORREF keeps blue in the high byte and red in the low one, the reverse
    // of Qt's order.
    EXPECT_EQ(picture.pixelColor(35, 35), QColor(0, 0, 255)) << "child background, COLORREF 0x00FF0000 is blue";
    EXPECT_EQ(picture.pixelColor(39, 39), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(0, 255, 0));
}

TEST_F(WindowBuilding, FrameLiesBehindTheButtonItFramesAndClicksReachTheButton)
{
    LiveWindow& window = load(kWindow);
    QWidget& button = widget(kWindow, kButton);
    // The button's centre (129, 32) also lies within the frame's rectangle. The frame is stored
    // later and would cover the button if stacking simply followed the table, and childAt returns
    // the topmost widget.
    QWidget* hit = window.childAt(button.geometry().center());
    ASSERT_EQ(hit, &button);
    QTest::mouseClick(hit, Qt::LeftButton);
    EXPECT_EQ(clickCount, 1);
}

TEST_F(WindowBuilding, UnknownKindsAndPropertiesAreIgnored)
{
    load(kWindow);
    EXPECT_EQ(runtime.liveControl(kWindow, kUnknown), nullptr);
    EXPECT_FALSE(runtime.readProperty(kWindow, kUnknown, 8));
    EXPECT_FALSE(runtime.readProperty(kWindow, kChild, 99));
    // Writes to a control without a widget, or to an unknown property, must do nothing; the
    // caption read afterwards shows that none of them landed on property 8.
    runtime.writeProperty(kWindow, kUnknown, 8, Integer{1});
    runtime.writeProperty(kWindow, kChild, 99, Integer{1});
    EXPECT_EQ(textOf(kWindow, kChild, 8), "x");
}

TEST_F(WindowBuilding, CaptionWithoutWordWrapStaysOnOneLine)
{
    load(kWindow);
    QWidget& parent = widget(kWindow, kParent);
    runtime.writeProperty(kWindow, kParent, 8, ByteString("I I"));
    const QImage spaced = snapshotOf(parent);
    runtime.writeProperty(kWindow, kParent, 8, ByteString("I\r\nI"));
    // A line break has to be drawn just like a space. Comparing two pictures of the same widget
    // avoids any assumption about font or text position.
    EXPECT_EQ(snapshotOf(parent), spaced);
}

TEST_F(WindowBuilding, FlagsGiveVisibilityAndFocus)
{
    load(kWindow);
    EXPECT_TRUE(widget(kWindow, kHidden).isHidden());
    EXPECT_EQ(widget(kWindow, kButton).focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(widget(kWindow, kChild).focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowBuilding, EachLoadBuildsAFreshWindowAndHandlersReachTheirOwn)
{
    load(kWindow);
    runtime.writeProperty(kWindow, kChild, 8, ByteString("first"));
    // The first window is not closed beforehand, so this also checks that lookups by identifier
    // move on to the newest one.
    LiveWindow& second = load(kWindow);
    EXPECT_EQ(createdCount, 2);
    EXPECT_EQ(runtime.liveWindow(kWindow), &second);
    EXPECT_EQ(textOf(kWindow, kChild, 8), "x") << "a new window starts from its description";
}

} // namespace
} // namespace qqam
