/*
 * Checks the fonts of the Qt windows in two ways: by the pixels of drawn captions and by the font
 * families that widgets and dialogs resolve to. Small text has to be drawn in whole pixels and
 * large text with smooth edges. Qt's own file and colour dialogs must use the desktop's font while
 * the described elements keep theirs. Dialog tests open a modal dialog and inspect it from a timer
 * that also closes it.
 */
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "support/test_runtime.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

namespace qqam {
namespace {

using namespace testing;
namespace heart = 中国心窗口;
namespace text = 纯文字窗口;

// How a caption's pixels spread over colours: its background (the most
// frequent colour), its darkest pixel, and the pixels in between.
struct Ink {
    // Starts at white, so any inked pixel can only lower it, and a picture without ink keeps 255.
    int darkest = 255;
    int inked = 0;
    int between = 0;
};

// Works only while the background covers more pixels than any other single colour. The picture
// must have at least one pixel, because the most frequent colour is taken without a check for an
// empty map.
Ink inkOf(const QImage& picture, QRgb textColour)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    const QRgb background =
        std::ranges::max_element(counts, [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    Ink ink;
    for (const auto& [colour, count] : counts) {
        if (colour == background)
            continue;
        ink.darkest = std::min(ink.darkest, qGray(colour));
        ink.inked += count;
        // Pixels that are neither background nor exactly the text colour are the blended ones that
        // antialiasing leaves along strokes.
        if (colour != textColour)
            ink.between += count;
    }
    return ink;
}

class WindowText : public RuntimeTest {
protected:
    WindowText() : RuntimeTest(programWindows()) {}
};

TEST_F(WindowText, SmallTextIsBlackWholePixels)
{
    for (const auto& [window, label] : {std::pair(启动窗口::window, 启动窗口::标签1), std::pair(text::window, text::标签2)}) {
        load(window);
        const Ink ink = inkOf(snapshotOf(widget(window, label)), qRgb(0, 0, 0));
        ASSERT_GT(ink.inked, 0) << std::hex << label;
        EXPECT_LE(ink.darkest, 16) << std::hex << label << " reads faint";
        // Fewer than one inked pixel in twenty may be blended: with 400 inked pixels, 19 pass and
        // 20 fail.
        EXPECT_LT(ink.between * 20, ink.inked) << std::hex << label << " is smeared grey";
    }
}

TEST_F(WindowText, LargeTextKeepsItsSmoothEdges)
{
    load(text::window);
    // This caption is white, so white is the colour that does not count as blended. The limit is
    // the same one in twenty, this time to be exceeded.
    const Ink ink = inkOf(snapshotOf(widget(text::window, text::标签1)), qRgb(255, 255, 255));
    ASSERT_GT(ink.inked, 0);
    EXPECT_GT(ink.between * 20, ink.inked) << "the 48-pixel text lost its antialiasing";
}

TEST_F(WindowText, DescribedFontsChooseTheirSharpnessBySize)
{
    load(heart::window);
    load(text::window);
    // Looks at the strategy flag and not at pixels, so it also covers controls whose pictures hold
    // more than text.
    const auto crisp = [this](Identifier window, Identifier control) {
        return (widget(window, control).font().styleStrategy() & QFont::NoAntialias) != 0;
    };
    EXPECT_TRUE(crisp(text::window, text::编辑框1)) << "16-pixel Song";
    EXPECT_FALSE(crisp(heart::window, heart::编辑框1)) << "19-pixel Kai";
    EXPECT_FALSE(crisp(heart::window, heart::透明标签1)) << "21-pixel bold Kai";
    EXPECT_FALSE(crisp(text::window, text::标签1)) << "48-pixel bold Kai";
}

// --- Qt's own dialogs ---------------------------------------------------------

class DialogFace : public WindowText {
protected:
    // The face the windows' default font resolves to here.
    QString windowFace()
    {
        load(启动窗口::window);
        return QFontInfo(widget(启动窗口::window, 启动窗口::标签1).font()).family();
    }

    // QFontInfo gives the family actually used after substitution, not the one asked for, so faces
    // can be compared on systems that lack a font.
    static QString desktopFace() { return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family(); }

    // The face of the modal dialog that `open` shows, and of a label in it.
    template <typename Dialog>
    std::pair<QString, QString> facesOfDialog(const std::function<void()>& open)
    {
        std::pair<QString, QString> faces;
        // The timer must be set before open() is called, because open() does not return while the
        // modal dialog runs its event loop. The callback fires inside that loop, when the dialog
        // is the active modal widget.
        QTimer::singleShot(0, [&faces] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog) << "no dialog is open";
            faces.first = QFontInfo(dialog->font()).family();
            // A dialog without any label leaves the second face empty, which then fails the
            // comparison with the desktop face.
            if (const auto* label = dialog->template findChild<QLabel*>())
                faces.second = QFontInfo(label->font()).family();
            // Rejecting ends the dialog's loop; otherwise open() would never return and the test
            // would hang.
            dialog->reject();
        });
        open();
        return faces;
    }
};

TEST_F(DialogFace, SaveDialogUsesTheDesktopFace)
{
    const QString song = windowFace();
    load(heart::window);
    const auto [dialog, label] = facesOfDialog<QFileDialog>(
        [this] { QTest::mouseClick(&widget(heart::window, heart::按钮1), Qt::LeftButton); });
    EXPECT_NE(dialog, song);
    EXPECT_EQ(dialog, desktopFace());
    EXPECT_EQ(label, desktopFace()) << "the dialog's labels";
}

TEST_F(DialogFace, ColourDropDownAndColourDialogUseTheDesktopFace)
{
    const QString song = windowFace();
    load(heart::window);
    auto* dropDown = widget(heart::window, heart::颜色选择器1).findChild<QMenu*>();
    ASSERT_TRUE(dropDown);
    EXPECT_NE(QFontInfo(dropDown->font()).family(), song);
    ASSERT_FALSE(dropDown->actions().isEmpty());
    // The drop-down's last entry is the one that opens the full colour dialog, so new entries have
    // to go before it.
    QAction* moreColours = dropDown->actions().constLast();
    const auto [dialog, label] = facesOfDialog<QColorDialog>([moreColours] { moreColours->trigger(); });
    EXPECT_NE(dialog, song);
    EXPECT_EQ(dialog, desktopFace());
    EXPECT_EQ(label, desktopFace()) << "the dialog's labels";
}

TEST_F(DialogFace, DescribedElementsKeepTheSongFace)
{
    const QString song = windowFace();
    EXPECT_EQ(song, QFontInfo(QFont(qs("宋体"))).family());
    // The dialog tests rest on this difference: if both fonts resolved to one family, they could
    // not tell which one a dialog uses.
    EXPECT_NE(song, desktopFace());
    load(heart::window);
    EXPECT_EQ(QFontInfo(widget(heart::window, heart::按钮1).font()).family(), song) << "a button";
    EXPECT_EQ(QFontInfo(widget(heart::window, heart::分组框1).font()).family(), song) << "a group box";
}

} // namespace
} // namespace qqam
