/*
 * Checks exporting a label's picture through the file dialog into real files in a scratch folder.
 * Each save queues the dialog's answer, runs ExportAvatar and checks that no handed-out value
 * remains. The tests then compare the file's bytes with a fresh snapshot of the label, or with
 * what the file held before. Cancelled, refused and failed saves must leave existing files
 * unchanged and add none.
 */
#include "export/export_avatar.h"
#include "support/test_runtime.h"
#include "support/trial_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace qqam {
namespace {

using namespace testing;

const ExportTarget kTarget{.window = trial::window, .dialog = trial::dialog, .source = trial::label,
                           .sourceKind = ControlKind::Label, .dialogKind = DialogKind::Save};

class Export : public RuntimeTest {
protected:
    Export() : RuntimeTest(trial::program()) { load(trial::window); }

    void saveAs(const QString& path)
    {
        // Queued first because the dialog opens and is answered inside ExportAvatar. An empty path
        // cancels it.
        answerNextFileDialog(path);
        ExportAvatar(kTarget);
        EXPECT_EQ(runtime.outstandingValues(), 0) << "every handed-out value is released";
    }

    std::string currentSnapshot()
    {
        auto picture = runtime.takeSnapshot(runtime.windowHandle({trial::window, trial::label, ControlKind::Label}));
        // Copies the bytes out before the picture is handed back, since releaseValue takes it
        // over.
        std::string bytes = picture.value_or(std::string{});
        runtime.releaseValue(std::move(*picture));
        return bytes;
    }

    void setCaption(const char* caption) { runtime.writeProperty(trial::window, trial::label, 8, ByteString(caption)); }

    ScratchDirectory folder;
};

TEST_F(Export, ConfirmedSaveWritesExactlyTheSnapshot)
{
    saveAs(folder.path("avatar.bmp"));
    const std::string written = readFile(folder.path("avatar.bmp"));
    EXPECT_TRUE(written == currentSnapshot());
    // Equal bytes alone would not show that the snapshot is a readable picture, so it is decoded
    // too.
    EXPECT_EQ(decodeBmp(written).size(), QSize(45, 45));
}

TEST_F(Export, CancelWritesNothing)
{
    saveAs(QString());
    EXPECT_TRUE(QDir(folder.path(".")).entryList(QDir::Files).isEmpty());
    // Property 10 of the dialog holds the chosen path after a save, and stays empty after a
    // cancel.
    EXPECT_EQ(textOf(trial::window, trial::dialog, 10), "");
}

TEST_F(Export, CancelAfterASaveLeavesThatFileAsItWas)
{
    saveAs(folder.path("kept.bmp"));
    const std::string before = readFile(folder.path("kept.bmp"));
    // Changes the picture, so that a write despite the cancel would show in the file.
    setCaption("");
    saveAs(QString());
    EXPECT_TRUE(readFile(folder.path("kept.bmp")) == before);
}

TEST_F(Export, DialogAddsTheDefaultExtensionToABareName)
{
    saveAs(folder.path("bare"));
    EXPECT_TRUE(QFileInfo::exists(folder.path("bare.bmp")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("bare")));
    EXPECT_EQ(QString::fromStdString(textOf(trial::window, trial::dialog, 10)),
              QDir::toNativeSeparators(folder.path("bare.bmp")));
}

TEST_F(Export, SavingTwiceToOneNameLeavesTheSecondPicture)
{
    saveAs(folder.path("twice.bmp"));
    const std::string first = readFile(folder.path("twice.bmp"));
    setCaption("X");
    saveAs(folder.path("twice.bmp"));
    const std::string second = readFile(folder.path("twice.bmp"));
    // Without this the next check would prove nothing, as the first picture might simply still be
    // there.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(second == currentSnapshot());
}

TEST_F(Export, EveryExportSetsTheDialogKindFirst)
{
    // Starts from a different kind, so that the 1 read afterwards can come only from the export.
    runtime.writeProperty(trial::window, trial::dialog, 8, Integer{0});
    saveAs(folder.path("kind.bmp"));
    EXPECT_EQ(integerOf(trial::window, trial::dialog, 8), 1);
    EXPECT_TRUE(QFileInfo::exists(folder.path("kind.bmp")));
}

TEST_F(Export, UnwritableTargetWritesNothingAndTheNextSaveSucceeds)
{
    QFile blocker(folder.path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path through a plain file cannot be written, whoever runs the test.
    EXPECT_FALSE(runtime.writeToFile(folder.path("not-a-folder/a.bmp").toStdString(), currentSnapshot()));
    EXPECT_EQ(readFile(folder.path("not-a-folder")), "");

    EXPECT_TRUE(widget(trial::window, trial::label).isVisible());
    saveAs(folder.path("after.bmp"));
    EXPECT_TRUE(readFile(folder.path("after.bmp")) == currentSnapshot());
}

TEST_F(Export, FailedWriteLeavesTheExistingFileIntact)
{
    const QString target = folder.path("read-only.bmp");
    saveAs(target);
    const std::string before = readFile(target);
    // The folder stays writable. On POSIX systems that is enough to rename a new file over a
    // read-only one, so the old picture survives only if the file's own permissions are heeded as
    // well.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    setCaption("Y");
    saveAs(target);
    EXPECT_TRUE(readFile(target) == before);
    EXPECT_EQ(QDir(folder.path(".")).entryList(QDir::Files), QStringList{QStringLiteral("read-only.bmp")})
        << "no temporary file is left behind";
}

TEST_F(Export, WriteToFileRefusesAnEmptyNameAndEmptyData)
{
    EXPECT_FALSE(runtime.writeToFile("", "data"));
    const QString kept = folder.path("kept.bmp");
    saveAs(kept);
    const std::string before = readFile(kept);
    EXPECT_FALSE(runtime.writeToFile(kept.toStdString(), ""));
    EXPECT_TRUE(readFile(kept) == before) << "a picture that was not taken never replaces one";
    EXPECT_FALSE(runtime.writeToFile(folder.path("new.bmp").toStdString(), ""));
    // QDir::Hidden takes in names with a leading dot, so a hidden temporary file would show up
    // here as well.
    EXPECT_EQ(QDir(folder.path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.bmp")});
}

} // namespace
} // namespace qqam
