/*
 * Puts awkward text and file names through both editor windows and checks that the preview and the
 * saved picture still come out right. Two parameterised fixtures cross the editor table with an
 * input table, so a new row in either meets each row of the other. The constructor loads the row's
 * window before the test body runs, and the body works its controls by the identifiers in the row.
 * Typed text goes in through Qt and is read back from the runtime as GB18030.
 */
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/text_window.h"
#include "runtime/qt/gb18030.h"
#include "support/test_runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <ostream>

namespace qqam {
namespace {

using namespace testing;

struct Editor {
    const char* name;
    Identifier window;
    Identifier edit;
    Identifier label;
    Identifier saveButton;
    Identifier dialog;
    Identifier picture; // what the save button saves
    QSize size;
};

void PrintTo(const Editor& value, std::ostream* out) { *out << value.name; }

// The text editor saves its label, so 标签1 stands both as label and as picture; the heart editor
// saves a picture box apart from its label.
const Editor kEditors[] = {
    {"heart", 中国心窗口::window, 中国心窗口::编辑框1, 中国心窗口::透明标签1, 中国心窗口::按钮1,
     中国心窗口::通用对话框1, 中国心窗口::图片框1, {40, 40}},
    {"text", 纯文字窗口::window, 纯文字窗口::编辑框1, 纯文字窗口::标签1, 纯文字窗口::按钮1,
     纯文字窗口::通用对话框1, 纯文字窗口::标签1, {45, 45}},
};

struct Pasted {
    const char* name;
    // A captureless lambda converts to this pointer, so the table stores no text and each call
    // builds it afresh.
    QString (*text)();
    // GB18030 carries every Unicode character, but a lone surrogate is none.
    bool survives = true;
};

void PrintTo(const Pasted& value, std::ostream* out) { *out << value.name; }

// The first row is two characters 50,000 times over, 100,000 in all. In the last row the a keeps
// the two surrogates from forming a pair.
const Pasted kPasted[] = {
    {"hundred_thousand_characters", [] { return qs("木a").repeated(50000); }},
    {"control_characters", [] { return qs("a\x01\x02\t\x1b\x7f b\r\nc\nd\re"); }},
    {"nul", [] { return qs("a") + QChar(0) + qs("b") + QChar(0); }},
    {"right_to_left", [] { return qs("שלום עולם مرحبا \u202Eabc\u202C"); }},
    {"combining_marks", [] { return qs("e\u0301\u0327 a\u0308\u20DD 木\u0301"); }},
    {"outside_gbk", [] { return qs("😀👍🏽 𠀀𪜀 \U0001F1E8\U0001F1F3"); }},
    {"lone_surrogates", [] { return QChar(0xD800) + qs("a") + QChar(0xDC00); }, false},
};

class BadInput : public RuntimeTest, public ::testing::WithParamInterface<std::tuple<Editor, Pasted>> {
protected:
    // googletest sets the parameter before it makes the fixture, so editor() already works here.
    BadInput() : RuntimeTest(programWindows()) { load(editor().window); }

    const Editor& editor() const { return std::get<0>(GetParam()); }
    QLineEdit& editBox() { return static_cast<QLineEdit&>(widget(editor().window, editor().edit)); }
    std::string content() { return textOf(editor().window, editor().edit, 8); }
    std::string caption() { return textOf(editor().window, editor().label, 8); }

    ScratchDirectory folder;
};

TEST_P(BadInput, PastedTextReachesThePreviewAndSavesStillWork)
{
    const Pasted& pasted = std::get<1>(GetParam());
    // A paste goes in at the cursor, so text already in the box would spoil the whole-text
    // comparison.
    editBox().clear();
    QApplication::clipboard()->setText(pasted.text());
    editBox().paste();
    // QLineEdit cuts at maxLength, 32,767 unless raised, which the longest row would show.
    // EXPECT_TRUE keeps a failure from printing both texts.
    EXPECT_TRUE(editBox().text() == pasted.text()) << "the edit box takes the text whole";
    EXPECT_TRUE(caption() == content()) << "the preview follows";
    if (pasted.survives) {
        EXPECT_TRUE(fromGb18030(content()) == pasted.text()) << "nothing is lost on the way";
    }

    typeText(editBox(), qs("木"));
    EXPECT_TRUE(caption() == content()) << "the preview follows the next keystroke";
    const QImage saved = saveThrough(editor().window, editor().saveButton, folder.path("avatar.bmp"));
    EXPECT_EQ(saved.size(), editor().size);
    // The snapshot is taken after the last keystroke, so a file with an outdated picture would
    // differ.
    EXPECT_TRUE(saved == snapshotOf(widget(editor().window, editor().picture)));
}

// googletest allows only letters, digits and underscores in a case name, hence the plain names in
// the tables: heart_nul, text_quotes.
std::string caseName(const Editor& editor, const char* name) { return std::string(editor.name) + "_" + name; }

INSTANTIATE_TEST_SUITE_P(Editors, BadInput,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::ValuesIn(kPasted)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param), std::get<1>(info.param).name);
                         });

struct FileName {
    const char* name;
    const char* utf8;
};

void PrintTo(const FileName& value, std::ostream* out) { *out << value.name; }

const FileName kFileNames[] = {
    {"spaces", " my avatar .bmp"},
    // Double quotes are left out: Qt's file dialog reads "a" "b" as a list of names.
    {"quotes", "it's `mine`.bmp"},
    {"newline", "two\nlines.bmp"},
    {"outside_gbk", "😀 𠀀 ɐ.bmp"},
    {"chinese", "我的 头像.bmp"},
    {"leading_dash", "-rf.bmp"},
};

class OddFileName : public RuntimeTest, public ::testing::WithParamInterface<std::tuple<Editor, FileName>> {
protected:
    OddFileName() : RuntimeTest(programWindows()) { load(editor().window); }
    const Editor& editor() const { return std::get<0>(GetParam()); }

    ScratchDirectory folder;
};

TEST_P(OddFileName, SaveWritesTheFileOfExactlyThatName)
{
    const QString name = qs(std::get<1>(GetParam()).utf8);
    const QString path = folder.path(name);
    const QImage saved = saveThrough(editor().window, editor().saveButton, path);
    EXPECT_EQ(saved.size(), editor().size);
    // The folder belongs to this test alone, so a changed name or a second listed file breaks the
    // equality.
    EXPECT_EQ(QDir(folder.path(".")).entryList(QDir::Files), QStringList{name});
    EXPECT_TRUE(textOf(editor().window, editor().dialog, 10) == toGb18030(QDir::toNativeSeparators(path)));
}

INSTANTIATE_TEST_SUITE_P(Editors, OddFileName,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::ValuesIn(kFileNames)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param), std::get<1>(info.param).name);
                         });

} // namespace
} // namespace qqam
