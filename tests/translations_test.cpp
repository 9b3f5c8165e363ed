#include "support/test_runtime.h"

#include <QCoreApplication>

namespace qqam {
namespace {

struct QtText {
    const char* context;
    const char* english;
    const char* chinese; // a word the translation holds, in UTF-8
};

// The file dialog, the question before a file is replaced, the colour
// dialog and the buttons of Qt's boxes.
const QtText kQtTexts[] = {
    {"QFileDialog", "&Save", "保存"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "替换"},
    {"QColorDialog", "Select Color", "颜色"},
    {"QPlatformTheme", "&Yes", "是"},
    {"QPlatformTheme", "Cancel", "取消"},
};

class QtTranslations : public ::testing::TestWithParam<QtText> {};

// CTest runs it under an English and a C locale too.
TEST_P(QtTranslations, AreChineseWhateverTheLocale)
{
    const QtRuntime runtime(Program{});
    const QtText& text = GetParam();
    const QString translated = QCoreApplication::translate(text.context, text.english);
    EXPECT_TRUE(translated.contains(QString::fromUtf8(text.chinese)))
        << text.context << " \"" << text.english << "\" reads \"" << translated.toStdString() << '"';
}

INSTANTIATE_TEST_SUITE_P(Dialogs, QtTranslations, ::testing::ValuesIn(kQtTexts));

} // namespace
} // namespace qqam
