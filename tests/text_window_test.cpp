/*
 * Checks the text avatar editor from its controls to the saved picture: typing, pasting or
 * choosing a colour must change the preview label, and saving must write that label's picture. The
 * fixture opens the window on a fresh runtime for each test. Tests then act through the live
 * widgets and look at the result as properties of 标签1 (8 caption, 16 text colour, 17 background)
 * or as pixels of its 45 × 45 picture. Colour properties are written 0x00BBGGRR, while QColor
 * takes red first.
 */
#include "handlers/forum_address.h"
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/text_window.h"
#include "runtime/qt/kinds/colour_picker.h"
#include "support/pictures.h"
#include "support/test_runtime.h"
#include "support/url_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

namespace qqam {
namespace {

using namespace testing;
using namespace 纯文字窗口;

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Anti-aliased white on red: red stays full, green and blue rise together.
bool isRedWhiteBlend(const QColor& pixel)
{
    // A pixel half covered by white is about (255, 128, 128); the difference of 1 allows for
    // rounding. Pure red and pure white pass too.
    return pixel.red() == 255 && std::abs(pixel.green() - pixel.blue()) <= 1;
}

QPointF inkCentre(const QImage& picture, const PixelTest& isInk)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isInk(picture.pixelColor(x, y))) {
                sum += QPointF(x, y);
                ++count;
            }
    // Whole pixel indexes are averaged, so the middle of a 45-pixel side is 22, not 22.5. (-1, -1)
    // lies outside every picture and tells that no ink was found.
    return count ? sum / count : QPointF(-1, -1);
}

class TextWindow : public RuntimeTest {
protected:
    TextWindow() : RuntimeTest(programWindows()) { load(window); }

    QLineEdit& editBox() { return static_cast<QLineEdit&>(widget(window, 编辑框1)); }
    ColourPicker& picker(Identifier id) { return static_cast<ColourPicker&>(widget(window, id)); }
    QImage preview() { return snapshotOf(widget(window, 标签1)); }

    void retype(const char* text)
    {
        // Clearing first matters, as typed keys are inserted into what is there; for an empty text
        // the clearing is the whole change.
        editBox().clear();
        typeText(editBox(), qs(text));
    }

    QImage saveAt(const QString& path) { return saveThrough(window, 按钮1, path); }

    ScratchDirectory folder;
};

TEST_F(TextWindow, OpensWithWhiteBoldKaiOnRed)
{
    EXPECT_EQ(textOf(window, 标签2, 8), gb("请输入:"));
    EXPECT_EQ(editBox().text(), qs("木"));
    const QFontInfo editFont(editBox().font());
    EXPECT_EQ(editFont.pixelSize(), 16);
    EXPECT_TRUE(editFont.family().contains(QStringLiteral("UMing"))) << editFont.family().toStdString();
    EXPECT_EQ(picker(颜色选择器1).colour(), kRed);
    EXPECT_EQ(picker(颜色选择器2).colour(), kWhite);

    const QFontInfo previewFont(widget(window, 标签1).font());
    EXPECT_EQ(previewFont.pixelSize(), 48);
    EXPECT_TRUE(previewFont.bold());
    EXPECT_TRUE(previewFont.family().contains(QStringLiteral("UKai")));
    EXPECT_EQ(textOf(window, 标签1, 8), gb("木"));
}

TEST_F(TextWindow, SaveAtOnceWritesTheCentredWhiteCharacterOnRed)
{
    const QImage avatar = saveAt(folder.path("q.bmp"));
    ASSERT_EQ(avatar.size(), QSize(45, 45));
    EXPECT_EQ(countPixels(avatar, isRedWhiteBlend), 45 * 45) << "only red, white and their blends";
    EXPECT_GT(countPixels(avatar, [](const QColor& p) { return p == kWhite; }), 60);
    // Green is 0 in the red ground and 255 in the white, so above 128 picks pixels more than half
    // covered.
    const QPointF centre = inkCentre(avatar, [](const QColor& p) { return p.green() > 128; });
    EXPECT_NEAR(centre.x(), 22, 3);
    EXPECT_NEAR(centre.y(), 22, 4);
}

// A 48-pixel font is taller than the 45-pixel label, so the strokes should meet the edges instead
// of being scaled to fit.
TEST_F(TextWindow, FortyEightPixelGlyphFillsTheSquareAndIsCutWhereItReachesTheEdge)
{
    const QImage avatar = preview();
    const auto inked = [](const QColor& p) { return p.green() > 60; };
    EXPECT_GT(countPixels(avatar, QRect(0, 0, 45, 3), inked), 0) << "the top stroke reaches the top";
    EXPECT_GT(countPixels(avatar, QRect(0, 44, 45, 1), inked), 0) << "the bottom stroke is cut at the bottom";
}

struct EditCase {
    const char* name;
    const char* typed;
};

// Names the case in test listings.
void PrintTo(const EditCase& value, std::ostream* out) { *out << value.name; }

// The emoji and the outside_gbk character need a surrogate pair in UTF-16 and four bytes in
// GB18030, so they catch a conversion that works by single units.
const EditCase kEdits[] = {
    {"several_characters", "中华人民"}, {"empty", ""}, {"emoji", "😀"}, {"outside_gbk", "𠀀"}, {"line_of_ascii", "Qq"},
};

class TextEditing : public TextWindow, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextEditing, ContentBecomesTheCaptionExactly)
{
    retype(GetParam().typed);
    EXPECT_EQ(textOf(window, 标签1, 8), gb(GetParam().typed));
    EXPECT_EQ(integerOf(window, 标签1, 17), 0x000000FF) << "a new content leaves the colours alone";
    EXPECT_EQ(integerOf(window, 标签1, 16), 0x00FFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Text, TextEditing, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextWindow, SeveralCharactersStayOnOneCentredLineCutAtTheEdges)
{
    retype("中华人民");
    const QImage avatar = preview();
    const auto inked = [](const QColor& p) { return p.green() > 60; };
    // Four 48-pixel characters make a line of 192, which centred in 45 runs from -73.5 to 118.5
    // and so passes both edges.
    EXPECT_GT(countPixels(avatar, QRect(0, 0, 2, 45), inked), 0) << "cut at the left edge";
    EXPECT_GT(countPixels(avatar, QRect(43, 0, 2, 45), inked), 0) << "cut at the right edge";
    EXPECT_EQ(QFontInfo(widget(window, 标签1).font()).pixelSize(), 48) << "no smaller font";

    retype("木");
    const QImage single = preview();
    retype("木木木");
    // Three characters are 144 wide and start at -49.5, so the middle one starts at -1.5, just
    // where a single one does: (45 - 48) / 2.
    EXPECT_EQ(preview(), single) << "the middle of three characters stands where one stood";
}

TEST_F(TextWindow, EmptyContentSavesAPlainSquareOfTheBackground)
{
    retype("");
    const QImage avatar = saveAt(folder.path("plain.bmp"));
    ASSERT_EQ(avatar.size(), QSize(45, 45));
    EXPECT_EQ(countPixels(avatar, [](const QColor& p) { return p == kRed; }), 45 * 45);
}

TEST_F(TextWindow, PastedContentBecomesTheCaption)
{
    QApplication::clipboard()->setText(qs("粘贴的文字"));
    editBox().selectAll();
    editBox().paste();
    EXPECT_EQ(textOf(window, 标签1, 8), gb("粘贴的文字"));
}

TEST_F(TextWindow, UpperPickerSetsOnlyTheBackgroundLowerOnlyTheText)
{
    picker(颜色选择器1).choose(QColor(0, 0, 255));
    // Blue is the high byte, so (0, 0, 255) reads as 0x00FF0000. The other colour is checked after
    // each pick too, which would show the two pickers swapped.
    EXPECT_EQ(integerOf(window, 标签1, 17), 0x00FF0000);
    EXPECT_EQ(integerOf(window, 标签1, 16), 0x00FFFFFF);
    picker(颜色选择器2).choose(QColor(255, 255, 0));
    EXPECT_EQ(integerOf(window, 标签1, 16), 0x0000FFFF);
    EXPECT_EQ(integerOf(window, 标签1, 17), 0x00FF0000);
    EXPECT_EQ(textOf(window, 标签1, 8), gb("木"));
    const QImage avatar = preview();
    EXPECT_EQ(avatar.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_GT(countPixels(avatar, [](const QColor& p) { return p == QColor(255, 255, 0); }), 60);
}

TEST_F(TextWindow, SameColourForTextAndBackgroundLeavesAPlainSquare)
{
    picker(颜色选择器2).choose(kRed);
    EXPECT_EQ(countPixels(preview(), [](const QColor& p) { return p == kRed; }), 45 * 45);
}

TEST_F(TextWindow, BuildingTheWindowCallsNoHandler)
{
    EXPECT_TRUE(findElement(description, own)->bindings.empty());
    EXPECT_EQ(runtime.outstandingValues(), 0);
}

TEST_F(TextWindow, ForumButtonOpensTheForumEveryTime)
{
    UrlRecorder browser;
    const QImage before = preview();
    QTest::mouseClick(&widget(window, 按钮2), Qt::LeftButton);
    QTest::mouseClick(&widget(window, 按钮2), Qt::LeftButton);
    // Two clicks show that the button still works after its first use.
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[1], QUrl(QString::fromLatin1(ForumAddress.data(), qsizetype(ForumAddress.size()))));
    EXPECT_EQ(preview(), before);
}

TEST_F(TextWindow, EachEditorKeepsItsOwnTextAndColours)
{
    // Both windows are open in one runtime and are changed in turn, so state shared between them
    // would show as the second editor's text or colour in the first.
    load(中国心窗口::window);
    retype("文");
    picker(颜色选择器1).choose(QColor(0, 128, 0));
    auto& heartEdit = static_cast<QLineEdit&>(widget(中国心窗口::window, 中国心窗口::编辑框1));
    heartEdit.clear();
    typeText(heartEdit, qs("心"));
    static_cast<ColourPicker&>(widget(中国心窗口::window, 中国心窗口::颜色选择器1)).choose(QColor(0, 0, 0));

    EXPECT_EQ(textOf(window, 标签1, 8), gb("文"));
    EXPECT_EQ(integerOf(window, 标签1, 17), 0x00008000);
    EXPECT_EQ(integerOf(window, 标签1, 16), 0x00FFFFFF);
    EXPECT_EQ(textOf(中国心窗口::window, 中国心窗口::透明标签1, 8), gb("心"));
    // The transparent label keeps its text colour under number 11, not 16.
    EXPECT_EQ(integerOf(中国心窗口::window, 中国心窗口::透明标签1, 11), 0);
}

} // namespace
} // namespace qqam
