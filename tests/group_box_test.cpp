/*
 * Tests where a group box draws its frame and caption, first as pure arithmetic and then on
 * rendered windows. The arithmetic cases feed sizes to groupBoxFrame() and compare the returned
 * rectangles and gap. The screen tests load a program window, switch the application style, grab
 * the window as an image and search it for dark line pixels, so widget lookups come after the
 * load. The last suite checks that the frame found this way encloses the preview picture.
 */
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/group_box_frame.h"
#include "support/test_runtime.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <tuple>

namespace qqam {
namespace {

using namespace testing;
namespace heart = 中国心窗口;

// --- the shared arithmetic --------------------------------------------------

struct FrameCase {
    const char* name;
    std::int32_t width, height;
    CaptionExtent caption;
    Rect frame, captionPlace;
    std::int32_t gapLeft, gapRight;
};

void PrintTo(const FrameCase& value, std::ostream* out) { *out << value.name; }

// In the second row the caption is 14 high, so the line runs at 14 / 2 = 7 and the frame keeps 62
// - 7 = 55 of the height. The caption starts at 8 and the gap leaves 2 on either side: 8 - 2 = 6
// and 8 + 24 + 2 = 34. In the last row the caption is cut to 40 - 8 - 8 = 24.
constexpr FrameCase kFrameCases[] = {
    {"NoCaptionFramesTheWholeBox", 232, 96, {}, {0, 0, 232, 96}, {}, 0, 0},
    {"CaptionHalvesIntoTheTopLine", 55, 62, {24, 14}, {0, 7, 55, 55}, {8, 0, 24, 14}, 6, 34},
    {"OddCaptionHeightRoundsTheLineUp", 100, 50, {30, 13}, {0, 6, 100, 44}, {8, 0, 30, 13}, 6, 40},
    {"WideCaptionStopsShortOfTheRightEdge", 40, 30, {100, 12}, {0, 6, 40, 24}, {8, 0, 24, 12}, 6, 34},
};

class FrameArithmetic : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameArithmetic, PlacesFrameCaptionAndGap)
{
    const FrameCase& c = GetParam();
    const GroupBoxFrame layout = groupBoxFrame(c.width, c.height, c.caption);
    const auto tie = [](const Rect& r) { return std::tuple(r.left, r.top, r.width, r.height); };
    EXPECT_EQ(tie(layout.frame), tie(c.frame));
    EXPECT_EQ(tie(layout.caption), tie(c.captionPlace));
    if (c.caption.width > 0) {
        EXPECT_EQ(layout.gapLeft, c.gapLeft);
        EXPECT_EQ(layout.gapRight, c.gapRight);
        EXPECT_LT(layout.gapLeft, layout.caption.left) << "the line stops before the caption";
        EXPECT_GT(layout.gapRight, layout.caption.left + layout.caption.width) << "and starts again after it";
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, FrameArithmetic, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the frames on screen ----------------------------------------------------

// A pixel of a frame line: clearly darker than the window's background.
bool isLine(const QImage& picture, int x, int y, QRgb background)
{
    // With a background grey of 240, a pixel of 215 is a line and one of 216 is not.
    return qGray(picture.pixel(x, y)) + 24 < qGray(background);
}

// Inclusive pixel positions, comparable with QRect::right() and bottom(); -1 stands for an edge
// that was not found.
struct FoundFrame {
    int left, top, right, bottom;
};

// The frame lines of the box, searched inward from a little above it and from
// just outside its other edges, along a column and a row that no control of
// the program's windows covers.
FoundFrame findFrame(const QImage& picture, const QRect& box)
{
    // The window's lower right pixel has to be bare background, since the searches below measure
    // against it.
    const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
    // Near the right edge, so that the downward search meets the top line beyond the caption
    // rather than its gap.
    const int column = box.right() - 3;
    const int row = box.center().y();
    FoundFrame found{-1, -1, -1, -1};
    // Each search stops at its first hit, which is the outermost line; the clamp keeps a box at
    // the window's border from reading outside the picture.
    for (int y = std::max(0, box.top() - 3); y < picture.height() && found.top < 0; ++y)
        if (isLine(picture, column, y, background))
            found.top = y;
    for (int y = std::min(picture.height() - 1, box.bottom() + 1); y >= 0 && found.bottom < 0; --y)
        if (isLine(picture, column, y, background))
            found.bottom = y;
    for (int x = std::max(0, box.left() - 1); x < picture.width() && found.left < 0; ++x)
        if (isLine(picture, x, row, background))
            found.left = x;
    for (int x = std::min(picture.width() - 1, box.right() + 1); x >= 0 && found.right < 0; --x)
        if (isLine(picture, x, row, background))
            found.right = x;
    return found;
}

struct BoxCase {
    const char* name;
    Identifier window;
    Identifier box;
    const char* style;
};

void PrintTo(const BoxCase& value, std::ostream* out) { *out << value.name; }

constexpr BoxCase kBoxes[] = {
    {"StartWindowClassic", 启动窗口::window, 启动窗口::分组框1, "Windows"},
    {"StartWindowThemed", 启动窗口::window, 启动窗口::分组框1, "Fusion"},
    {"HeartPreviewClassic", heart::window, heart::分组框1, "Windows"},
    {"HeartPreviewThemed", heart::window, heart::分组框1, "Fusion"},
    {"HeartOuterClassic", heart::window, heart::分组框2, "Windows"},
    {"HeartOuterThemed", heart::window, heart::分组框2, "Fusion"},
    {"TextWindowClassic", 纯文字窗口::window, 纯文字窗口::分组框1, "Windows"},
    {"TextWindowThemed", 纯文字窗口::window, 纯文字窗口::分组框1, "Fusion"},
};

class GroupBoxOnScreen : public RuntimeTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    GroupBoxOnScreen() : RuntimeTest(programWindows()) {}

    // The window in the case's style, and the box's place in it.
    QImage show(QRect& box)
    {
        LiveWindow& window = load(GetParam().window);
        QApplication::setStyle(QString::fromLatin1(GetParam().style));
        // geometry() is relative to the parent, yet the tests use it as picture coordinates, so
        // the box must lie directly in the window.
        box = widget(GetParam().window, GetParam().box).geometry();
        return window.grab().toImage();
    }

    // Half the caption's height, where the top line runs; 0 without a caption.
    int captionMiddle()
    {
        // Call this after show(), since the window must be loaded and the style may change the
        // font.
        auto* box = qobject_cast<QGroupBox*>(&widget(GetParam().window, GetParam().box));
        EXPECT_TRUE(box);
        return box && !box->title().isEmpty() ? box->fontMetrics().height() / 2 : 0;
    }
};

TEST_P(GroupBoxOnScreen, FrameStartsAtTheDescribedEdges)
{
    QRect box;
    const QImage picture = show(box);
    const FoundFrame frame = findFrame(picture, box);
    EXPECT_EQ(frame.top, box.top() + captionMiddle());
    EXPECT_EQ(frame.left, box.left());
    // Top and left must match exactly, while right and bottom may lie one pixel inside. For a box
    // at left 10 with width 55, QRect::right() is 64, so 63 and 64 both pass.
    EXPECT_GE(frame.right, box.right() - 1);
    EXPECT_LE(frame.right, box.right());
    EXPECT_GE(frame.bottom, box.bottom() - 1);
    EXPECT_LE(frame.bottom, box.bottom());
}

TEST_P(GroupBoxOnScreen, TopLineRunsAlongTheBoxAndBreaksOnlyForTheCaption)
{
    QRect box;
    const QImage picture = show(box);
    const int top = box.top() + captionMiddle();
    const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
    const QRgb line = picture.pixel(box.right() - 3, top);
    auto* groupBox = qobject_cast<QGroupBox*>(&widget(GetParam().window, GetParam().box));
    ASSERT_TRUE(groupBox);
    const int captionWidth = groupBox->title().isEmpty() ? 0 : groupBox->fontMetrics().horizontalAdvance(groupBox->title());
    const int gapLeft = box.left() + kCaptionIndent - kCaptionGap;
    const int gapRight = box.left() + kCaptionIndent + captionWidth + kCaptionGap;
    // The first column and the last two are left out, as the vertical lines may lie there.
    for (int x = box.left() + 1; x < box.right() - 1; ++x) {
        const bool behindCaption = captionWidth > 0 && x >= gapLeft && x < gapRight;
        // Caption text may be dark itself, so inside the gap only the exact line colour counts as
        // showing through; isLine() would also catch the glyphs.
        if (behindCaption)
            EXPECT_NE(picture.pixel(x, top), line) << "the line shows through the caption at x " << x;
        else
            EXPECT_TRUE(isLine(picture, x, top, background)) << "the top line is broken at x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, GroupBoxOnScreen, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

class PreviewFrame : public RuntimeTest, public ::testing::WithParamInterface<const char*> {
protected:
    PreviewFrame() : RuntimeTest(programWindows()) {}
};

TEST_P(PreviewFrame, HoldsThePictureBoxWhole)
{
    LiveWindow& window = load(heart::window);
    QApplication::setStyle(QString::fromLatin1(GetParam()));
    const QRect preview = widget(heart::window, heart::图片框1).geometry();
    const FoundFrame frame = findFrame(window.grab().toImage(), widget(heart::window, heart::分组框1).geometry());
    // Strict comparisons: a frame line on the picture's own outermost row or column would already
    // fail.
    EXPECT_LT(frame.top, preview.top());
    EXPECT_LT(frame.left, preview.left());
    EXPECT_GT(frame.right, preview.right());
    EXPECT_GT(frame.bottom, preview.bottom());
}

INSTANTIATE_TEST_SUITE_P(Styles, PreviewFrame, ::testing::Values("Windows", "Fusion"));

} // namespace
} // namespace qqam
