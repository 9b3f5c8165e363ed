#include "support/test_runtime.h"

#include <QCoreApplication>
#include <QLocale>

namespace qqam {
namespace {

// Run with a Chinese locale by CTest; under any other locale Qt keeps its
// own English texts.
TEST(QtTranslations, FileDialogSpeaksTheSystemLanguage)
{
    if (!QLocale().name().startsWith(QStringLiteral("zh")))
        GTEST_SKIP() << "needs a Chinese locale, not " << QLocale().name().toStdString();
    QtRuntime runtime(Program{});
    const QString translated = QCoreApplication::translate("QFileDialog", "&Save");
    EXPECT_NE(translated, QStringLiteral("&Save"));
    EXPECT_TRUE(translated.contains(QString::fromUtf8("保存"))) << translated.toStdString();
}

} // namespace
} // namespace qqam
