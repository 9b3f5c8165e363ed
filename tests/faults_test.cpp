#include "export/export_avatar.h"
#include "forms/program.h"
#include "forms/text_window.h"
#include "runtime/qt/gb18030.h"
#include "support/test_runtime.h"
#include "support/unprivileged_user.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <vector>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qqam {
namespace {

using namespace testing;
using namespace 纯文字窗口;

constexpr int kRefused = 3; // the saver's exit code for a write it could not make
constexpr uid_t kNobody = 65534;
constexpr Identifier kNoControl = 0x16010099; // names no control of the window

// A message box the program showed: its owner, title and text.
struct ToldFailure {
    QWidget* owner;
    QString title;
    QString text;
};

// Records and closes every message box but the file dialog's own question.
class MessageBoxWatch {
public:
    MessageBoxWatch()
    {
        timer_.callOnTimeout([this] { closeMessageBoxes(); });
        timer_.start(5);
    }
    // Those shown so far, including one shown since the last look.
    const std::vector<ToldFailure>& seen()
    {
        closeMessageBoxes();
        return seen_;
    }

private:
    void closeMessageBoxes()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible() && !qobject_cast<QFileDialog*>(box->parentWidget())) {
                seen_.push_back({box->parentWidget(), box->windowTitle(), box->text()});
                box->reject();
            }
        }
    }

    QTimer timer_;
    std::vector<ToldFailure> seen_;
};

// What a user is told when saving to (path) failed for (reason): the
// Chinese words for a common reason, whatever the locale, then the system's.
QString toldAbout(const QString& path, int reason, const char* chinese)
{
    const QString system = QString::fromLocal8Bit(std::strerror(reason));
    const QString why = *chinese ? qs(chinese) + qs("（") + system + qs("）") : system;
    return qs("无法把头像保存到“") + path + qs("”。\n\n原因：") + why;
}

// Every file and folder under the root with the files' contents: what a
// fault must leave as it was.
std::map<QString, std::string> tree(const QString& root)
{
    std::map<QString, std::string> found;
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        found[path] = entries.fileInfo().isDir() ? std::string("(folder)") : readFile(path);
    }
    return found;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class Faults : public RuntimeTest {
protected:
    Faults() : RuntimeTest(programWindows()) { load(window); }

    void setCaption(const char* utf8) { runtime.writeProperty(window, 标签1, 8, ByteString(gb(utf8))); }

    std::string preview()
    {
        auto picture = runtime.takeSnapshot(runtime.windowHandle({window, 标签1, ControlKind::Label}));
        std::string bytes = picture.value_or(std::string{});
        if (picture)
            runtime.releaseValue(std::move(*picture));
        return bytes;
    }

    void save(const QString& path) { saveThrough(window, 按钮1, path); }

    // Exactly one box told of the failed save, owned by the editor.
    void expectToldOnce(const QString& path, int reason, const char* chinese)
    {
        const auto& told = messageBoxes.seen();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].owner, static_cast<QWidget*>(runtime.liveWindow(window)));
        EXPECT_EQ(told[0].title, qs("头像没有保存"));
        EXPECT_EQ(told[0].text, toldAbout(path, reason, chinese));
    }

    ScratchDirectory folder;
    MessageBoxWatch messageBoxes;
};

struct UnwritableTarget {
    const char* name;
    void (*make)(const QString& path);
    int reason; // the system's error number
    const char* chinese; // the words told before the system's, where it is a common reason
};

// Names the case in test listings.
void PrintTo(const UnwritableTarget& value, std::ostream* out) { *out << value.name; }

const UnwritableTarget kUnwritableTargets[] = {
    {"read_only_file",
     [](const QString& path) {
         writeBytes(path, "old picture");
         QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
     },
     EACCES, "没有在这里写入的权限"},
    {"folder",
     [](const QString& path) {
         QDir().mkpath(path);
         writeBytes(path + "/inside.bmp", "old picture");
     },
     EISDIR, ""},
    {"empty_folder", [](const QString& path) { QDir().mkpath(path); }, EISDIR, ""},
    {"in_a_vanished_folder", [](const QString&) {}, ENOENT, "文件夹不存在"},
    {"with_a_name_too_long", [](const QString&) {}, ENAMETOOLONG, "文件名太长"},
};

// Where each case saves: in a folder that is not there, under a name longer
// than a folder entry may be, or as the scratch folder's avatar.bmp.
QString targetFor(const ScratchDirectory& folder, std::string_view name)
{
    if (name == "in_a_vanished_folder")
        return folder.path("gone/avatar.bmp");
    if (name == "with_a_name_too_long")
        return folder.path(QString(300, QChar(u'字')) + ".bmp");
    return folder.path("avatar.bmp");
}

class UnwritableTargets : public Faults, public ::testing::WithParamInterface<UnwritableTarget> {};

TEST_P(UnwritableTargets, KeepWhatWasThereAndLeaveNoTemporaryFile)
{
    const QString target = targetFor(folder, GetParam().name);
    GetParam().make(target);
    const auto before = tree(folder.path("."));
    EXPECT_FALSE(runtime.writeToFile(toGb18030(target), preview()));
    EXPECT_EQ(tree(folder.path(".")), before);
    expectToldOnce(target, GetParam().reason, GetParam().chinese);
}

TEST_F(Faults, SavingFromTheEditorTellsTheEditorsOwnBox)
{
    const QString target = folder.path("avatar.bmp");
    kUnwritableTargets[0].make(target);
    save(target);
    expectToldOnce(target, EACCES, "没有在这里写入的权限");
    EXPECT_EQ(readFile(target), "old picture");
}

TEST_F(Faults, ACancelledDialogTellsNothing)
{
    save(QString());
    EXPECT_TRUE(messageBoxes.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableTargets, ::testing::ValuesIn(kUnwritableTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// A 64 KiB disk of its own, mounted for the test's lifetime; only root may.
class TinyDisk {
public:
    explicit TinyDisk(const QString& path) : path_(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        mounted_ =
            geteuid() == 0 && ::mount("tmpfs", path_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~TinyDisk()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray path_;
    bool mounted_ = false;
};

void fillUp(const QString& path)
{
    QFile filler(path);
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

TEST_F(Faults, FullDiskKeepsTheOldFileWhole)
{
    const TinyDisk disk(folder.path("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString target = folder.path("disk/avatar.bmp");
    setCaption("禾");
    save(target);
    const std::string old = readFile(target);
    ASSERT_FALSE(old.empty());

    fillUp(folder.path("disk/filler"));
    setCaption("木");
    save(target);
    EXPECT_TRUE(readFile(target) == old) << readFile(target).size() << " bytes instead of " << old.size();
    EXPECT_EQ(QDir(folder.path("disk")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"avatar.bmp", "filler"}))
        << "no temporary file is left behind";
    expectToldOnce(target, ENOSPC, "磁盘已满");

    ASSERT_TRUE(QFile::remove(folder.path("disk/filler")));
    save(target);
    EXPECT_TRUE(readFile(target) == preview()) << "with room again the next save goes through";
}

// Runs the saver as an unprivileged user, so that folder permissions bind it
// even when the tests run as root.
QProcess* startSaver(const QStringList& arguments, QObject* parent)
{
    auto* saver = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    saver->setProcessEnvironment(environment);
    QStringList command = asUnprivilegedUser(QStringList{QStringLiteral(QQAM_AVATAR_SAVER)} + arguments);
    saver->start(command.takeFirst(), command);
    return saver;
}

// The saver's exit code, -1 where it crashed or hung; what it told, if given
// somewhere to keep it.
int saveOnceAsUnprivilegedUser(const QString& path, QString* told = nullptr)
{
    QObject owner;
    QProcess* saver = startSaver({QStringLiteral("once"), path}, &owner);
    if (!saver->waitForFinished(60000) || saver->exitStatus() != QProcess::NormalExit)
        return -1;
    if (told)
        *told = QString::fromUtf8(saver->readAllStandardOutput()).trimmed();
    return saver->exitCode();
}

// The folder and its files, handed to the unprivileged user; made writable
// again at the end so that the scratch folder can go.
class HandedOver {
public:
    explicit HandedOver(const QString& path) : path_(path)
    {
        if (geteuid() != 0)
            return;
        for (const auto& [entry, content] : tree(path_))
            chownTo(entry, kNobody);
        chownTo(path_, kNobody);
    }
    ~HandedOver()
    {
        if (geteuid() == 0)
            chownTo(path_, 0);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    HandedOver(const HandedOver&) = delete;
    HandedOver& operator=(const HandedOver&) = delete;

private:
    static void chownTo(const QString& path, uid_t user)
    {
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
    }
    QString path_;
};

// A folder that the unprivileged user may read but not write.
class ReadOnlyFolder : public Faults {
protected:
    void SetUp() override
    {
        // The scratch folder is private to its owner; the unprivileged user must reach into it.
        QFile::setPermissions(folder.path("."), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther);
        QDir().mkpath(folder.path("open"));
        const HandedOver open(folder.path("open"));
        if (const std::optional<QString> why = whyNoUnprivilegedUser())
            GTEST_SKIP() << why->toStdString();
        ASSERT_EQ(saveOnceAsUnprivilegedUser(folder.path("open/probe.bmp")), 0)
            << "an unprivileged user saves into a folder of its own";
        QDir().mkpath(folder.path("locked"));
    }

    // Hands the folder with its files over, then takes away the right to add files.
    std::unique_ptr<HandedOver> lock()
    {
        auto handedOver = std::make_unique<HandedOver>(folder.path("locked"));
        EXPECT_TRUE(QFile::setPermissions(folder.path("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                                     QFile::ReadOther | QFile::ExeOther));
        return handedOver;
    }
};

TEST_F(ReadOnlyFolder, KeepsItsReadOnlyFilesAndTakesNoNewOnes)
{
    writeBytes(folder.path("locked/avatar.bmp"), "old picture");
    QFile::setPermissions(folder.path("locked/avatar.bmp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto locked = lock();
    const auto before = tree(folder.path("locked"));
    for (const char* name : {"locked/avatar.bmp", "locked/new.bmp"}) {
        QString told;
        EXPECT_EQ(saveOnceAsUnprivilegedUser(folder.path(name), &told), kRefused);
        EXPECT_EQ(told, toldAbout(folder.path(name), EACCES, "没有在这里写入的权限"));
    }
    EXPECT_EQ(tree(folder.path("locked")), before);
}

TEST_F(ReadOnlyFolder, WritableFilesThereAreRewrittenWholeInPlace)
{
    setCaption("禾"); // what the saver saves
    const std::string picture = preview();
    ASSERT_FALSE(picture.empty());
    // One old file longer than the new picture, whose tail must go, and one shorter.
    writeBytes(folder.path("locked/longer.bmp"), QByteArray(qsizetype(3 * picture.size()), 'x'));
    writeBytes(folder.path("locked/shorter.bmp"), "old picture");
    const auto locked = lock();
    for (const char* name : {"locked/longer.bmp", "locked/shorter.bmp"}) {
        EXPECT_EQ(saveOnceAsUnprivilegedUser(folder.path(name)), 0) << name;
        const std::string written = readFile(folder.path(name));
        EXPECT_TRUE(written == picture) << name << ": " << written.size() << " bytes instead of " << picture.size();
    }
    EXPECT_EQ(QDir(folder.path("locked")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"longer.bmp", "shorter.bmp"}))
        << "no file is added beside them";
}

// A randomized test's seed, printed so that QQAM_KILL_SEED can repeat the run.
unsigned killSeed()
{
    const QByteArray given = qgetenv("QQAM_KILL_SEED");
    const unsigned seed = given.isEmpty() ? std::random_device{}() : given.toUInt();
    std::cout << "kill seed " << seed << " (QQAM_KILL_SEED=" << seed << " repeats this run)" << std::endl;
    return seed;
}

// What the save policy names its temporaries in (folder).
QStringList temporariesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".qqam-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

QStringList everythingIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Makes them as old as those the next save takes for stale: no save of a
// killed process runs on.
void ageLeftovers(const QString& folder)
{
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    for (const QString& name : temporariesIn(folder))
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder + "/" + name).constData(), times, 0), 0);
}

// Starts (program), lets it run for a random moment, and kills it.
void killAtRandom(QProcess& process, std::mt19937& random, int longestMilliseconds)
{
    QThread::msleep(std::uniform_int_distribution<int>(0, longestMilliseconds)(random));
    process.kill();
    process.waitForFinished();
}

TEST_F(Faults, KilledWhileSavingLeavesTheOldOrTheNewPictureAndNothingAfterTheNextSave)
{
    setCaption("禾");
    const std::string first = preview();
    setCaption("木");
    const std::string second = preview();
    ASSERT_FALSE(first == second);
    const QString target = folder.path("avatar.bmp");
    const unsigned seed = killSeed();
    SCOPED_TRACE("kill seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int leftovers = 0;
    for (int round = 0; round < 40; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(QQAM_AVATAR_SAVER), {QStringLiteral("loop"), target});
        ASSERT_TRUE(saver.waitForReadyRead(60000)) << "the saver saved nothing";
        killAtRandom(saver, random, 40);
        const std::string left = readFile(target);
        ASSERT_TRUE(left == first || left == second) << "round " << round << ": " << left.size() << " bytes";
        leftovers += int(temporariesIn(folder.path(".")).size());
        ageLeftovers(folder.path("."));
    }
    std::cout << leftovers << " temporaries left by 40 killed saves before the next save" << std::endl;
    QProcess next;
    next.start(QStringLiteral(QQAM_AVATAR_SAVER), {QStringLiteral("once"), target});
    ASSERT_TRUE(next.waitForFinished(60000) && next.exitCode() == 0) << next.readAllStandardOutput().data();
    EXPECT_EQ(everythingIn(folder.path(".")), QStringList{QStringLiteral("avatar.bmp")})
        << leftovers << " temporaries were left by the kills";
}

// The renderer's batch, killed at random moments: every target holds one
// of the pictures its lines ask for, and once the next batch into the
// folder has run nothing else is there.
TEST(RendererKills, LeaveEveryTargetWholeAndNothingAfterTheNextBatch)
{
    const ScratchDirectory folder;
    const QString out = folder.path("out");
    QDir().mkpath(out);
    QByteArray lines;
    for (int line = 0; line < 300; ++line) {
        const QString text = line % 2 ? QStringLiteral("A") : QStringLiteral("B");
        lines += QStringLiteral("text\t%1\t\t\t%2/t%3.bmp\n").arg(text, out).arg(line % 3).toUtf8();
    }
    writeBytes(folder.path("batch.tsv"), lines);
    const QString references = QStringLiteral("text\tA\t\t\t%1/A.bmp\ntext\tB\t\t\t%1/B.bmp\n");
    writeBytes(folder.path("reference.tsv"), references.arg(folder.path(".")).toUtf8());
    const QStringList size{QStringLiteral("--size"), QStringLiteral("300"), QStringLiteral("-q")};
    const auto render = [&](const QString& batch) {
        return QProcess::execute(QStringLiteral(QQAM_RENDER), QStringList{"--batch", folder.path(batch)} + size);
    };
    ASSERT_EQ(render("reference.tsv"), 0);
    const std::string pictures[] = {readFile(folder.path("A.bmp")), readFile(folder.path("B.bmp"))};

    const unsigned seed = killSeed();
    SCOPED_TRACE("kill seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int leftovers = 0;
    for (int round = 0; round < 20; ++round) {
        QProcess batch;
        batch.start(QStringLiteral(QQAM_RENDER), QStringList{"--batch", folder.path("batch.tsv")} + size);
        ASSERT_TRUE(batch.waitForStarted(60000));
        killAtRandom(batch, random, 1500);
        for (const QString& name : QDir(out).entryList({QStringLiteral("t?.bmp")}, QDir::Files)) {
            const std::string left = readFile(out + "/" + name);
            EXPECT_TRUE(left == pictures[0] || left == pictures[1])
                << "round " << round << ": " << name.toStdString() << " holds " << left.size() << " bytes";
        }
        leftovers += int(temporariesIn(out).size());
        ageLeftovers(out);
    }
    std::cout << leftovers << " temporaries left by 20 killed batches before the next batch" << std::endl;
    writeBytes(folder.path("next.tsv"), QStringLiteral("text\tA\t\t\t%1/t0.bmp\n").arg(out).toUtf8());
    ASSERT_EQ(render("next.tsv"), 0);
    for (const QString& name : everythingIn(out))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^t[0-2]\\.bmp$")).match(name).hasMatch())
            << name.toStdString() << " is left; " << leftovers << " temporaries were left by the kills";
}

TEST_F(Faults, AnAvatarThatCouldNotBeTakenIsToldAndTheOldFileStays)
{
    const QString target = folder.path("avatar.bmp");
    writeBytes(target, "old picture");
    answerNextFileDialog(target);
    // A preview that is not there gives no snapshot, as a failing one does.
    ExportAvatar({.window = window, .dialog = 通用对话框1, .source = kNoControl, .sourceKind = ControlKind::Label});
    EXPECT_EQ(readFile(target), "old picture");
    EXPECT_EQ(everythingIn(folder.path(".")), QStringList{QStringLiteral("avatar.bmp")});
    const auto& told = messageBoxes.seen();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].owner, static_cast<QWidget*>(runtime.liveWindow(window)));
    EXPECT_EQ(told[0].text, qs("无法把头像保存到“") + target + qs("”。\n\n原因：") +
                                QString::fromStdString(std::error_code(SaveError::NoPicture).message()));
}

} // namespace
} // namespace qqam
