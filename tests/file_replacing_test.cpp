#include "runtime/qt/file_writer.h"
#include "runtime/qt/gb18030.h"
#include "support/test_runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace qqam::testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kRefused = 3; // the saver's exit code for a write it could not make
constexpr char kNote[] = "user.qqam-test";

struct stat statusOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

void makeFile(const QString& path, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old picture");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

bool write(const QString& path, const std::string& data) { return bool(writeFileAtomically(toGb18030(path), data)); }

class FileReplacing : public ::testing::Test {
protected:
    ScratchDirectory folder;
};

TEST_F(FileReplacing, ALinkIsFollowedAndItsTargetReplacedKeepingItsPermissions)
{
    QDir().mkpath(folder.path("real"));
    const QString real = folder.path("real/avatar.bmp");
    makeFile(real, 0600);
    // Two links, the first relative, to show that a chain is followed.
    ASSERT_TRUE(QFile::link("real/avatar.bmp", folder.path("middle.bmp")));
    ASSERT_TRUE(QFile::link(folder.path("middle.bmp"), folder.path("avatar.bmp")));

    ASSERT_TRUE(write(folder.path("avatar.bmp"), "new picture"));
    EXPECT_TRUE(QFileInfo(folder.path("avatar.bmp")).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.path("middle.bmp")).isSymLink());
    EXPECT_EQ(readFile(real), "new picture");
    EXPECT_EQ(statusOf(real).st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(folder.path("real")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"avatar.bmp"});
}

TEST_F(FileReplacing, ALinkToNoFileYetMakesItsTarget)
{
    ASSERT_TRUE(QFile::link(folder.path("later.bmp"), folder.path("avatar.bmp")));
    ASSERT_TRUE(write(folder.path("avatar.bmp"), "new picture"));
    EXPECT_TRUE(QFileInfo(folder.path("avatar.bmp")).isSymLink());
    EXPECT_EQ(readFile(folder.path("later.bmp")), "new picture");
}

TEST_F(FileReplacing, ANewFileTakesTheUsualPermissions)
{
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(write(folder.path("avatar.bmp"), "new picture"));
    ::umask(mask);
    EXPECT_EQ(statusOf(folder.path("avatar.bmp")).st_mode & 07777, 0644u);
}

TEST_F(FileReplacing, ExtendedAttributesStay)
{
    const QString path = folder.path("avatar.bmp");
    makeFile(path, 0640);
    const QByteArray name = QFile::encodeName(path);
    if (::setxattr(name.constData(), kNote, "kept", 4, 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    ASSERT_TRUE(write(path, "new picture"));
    std::string value(16, '\0');
    const ssize_t length = ::getxattr(name.constData(), kNote, value.data(), value.size());
    EXPECT_EQ(value.substr(0, std::size_t(std::max<ssize_t>(length, 0))), "kept");
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(path), "new picture");
}

TEST_F(FileReplacing, AnotherUsersFileKeepsItsOwnerWhenAnAdministratorSaves)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const QString path = folder.path("avatar.bmp");
    makeFile(path, 0640);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    const ino_t before = statusOf(path).st_ino;
    ASSERT_TRUE(write(path, "new picture"));
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before) << "replaced whole, not rewritten";
    EXPECT_EQ(readFile(path), "new picture");
}

// A user who may write another's file but cannot give a new file that owner
// rewrites the file itself: the owner stays, and no file is added.
TEST_F(FileReplacing, AFileAUserMayWriteButNotOwnIsRewrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running the save as another user needs root";
    const QString path = folder.path("shared/avatar.bmp");
    QDir().mkpath(folder.path("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path(".")).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path("shared")).constData(), 0777), 0);
    makeFile(path, 0664);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, kNobody), 0);
    const ino_t before = statusOf(path).st_ino;

    QProcess saver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    saver.setProcessEnvironment(environment);
    saver.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                            QStringLiteral(QQAM_AVATAR_SAVER), "once", path});
    ASSERT_TRUE(saver.waitForFinished(60000));
    if (saver.exitCode() != 0 && saver.exitCode() != kRefused)
        GTEST_SKIP() << "the saver cannot run as an unprivileged user here: " << saver.readAllStandardError().data();
    ASSERT_EQ(saver.exitCode(), 0) << saver.readAllStandardOutput().data();
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_ino, before);
    EXPECT_EQ(readFile(path).substr(0, 2), "BM");
    EXPECT_EQ(QDir(folder.path("shared")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"avatar.bmp"});
}

} // namespace
} // namespace qqam::testing
