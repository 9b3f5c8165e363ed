/*
 * Runs saveFile on real folders and checks, by stat, directory listing and reading back, what a
 * save does to links, permissions, owners, attributes and old temporaries. Tests build their files
 * in a fresh scratch folder with makeFile, save through save or write, then look at the result;
 * inode numbers tell a file replaced by a new one from a file rewritten in place. One test swaps
 * in a file system that refuses temporaries, and one runs a separate program as an unprivileged
 * user. Tests built around another owner skip unless run as root.
 */
#include "runtime/posix/posix_file_system.h"
#include "support/test_runtime.h"
#include "support/unprivileged_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace qqam::testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr char kNote[] = "user.qqam-test";

// Follows links, so a link's path reports on the file at its end. ASSERT_EQ needs a void function,
// so a failed stat is only recorded and the zeroed struct is returned.
struct stat statusOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// The mode is set with chmod after writing because the umask would trim one given at creation. A
// failed ASSERT here leaves only this helper; the calling test goes on.
void makeFile(const QString& path, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old picture");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

WriteResult save(const QString& path, const std::string& data)
{
    return saveFile(posixFileSystem(), QFile::encodeName(path).toStdString(), data, InPlace::Allowed);
}

bool write(const QString& path, const std::string& data) { return bool(save(path, data)); }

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
    // isSymLink asks about the name itself. A save that renamed its new file onto the name it was
    // given would leave a plain file here and the old picture in real.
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
    // The mask is fixed so the expected mode does not depend on who runs the test: 0666 without
    // the bits of 022 is 0644.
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
    // getxattr gives -1 when the attribute is gone. Clamped to 0 it yields an empty string, which
    // fails the comparison; cast directly, -1 would become a huge length.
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
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number.
    const ino_t before = statusOf(path).st_ino;
    ASSERT_TRUE(write(path, "new picture"));
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before) << "replaced whole, not rewritten";
    EXPECT_EQ(readFile(path), "new picture");
}

// glibc's posix_fallocate where the file system has no fallocate (NFSv3,
// some FUSE): a byte of each block is read and written back, which the
// file must be open for reading to allow.
int allocateByWritingBlocks(int descriptor, off_t offset, off_t length)
{
    constexpr off_t kBlock = 4096;
    // One byte per block, last first: for offset 0 and length 10000 it touches 9999, 5903 and
    // 1807, then stops at -2289. The first write already extends the file to its full length.
    // off_t is signed, which lets the loop end below zero, and a length of 0 touches nothing.
    for (off_t at = offset + length - 1; at >= offset; at -= kBlock) {
        char byte = 0;
        const ssize_t read = ::pread(descriptor, &byte, 1, at);
        // Errors are returned as numbers, the way posix_fallocate reports them. A descriptor open
        // for writing only fails here with EBADF.
        if (read < 0)
            return errno;
        if (read == 0)
            byte = 0;
        if (::pwrite(descriptor, &byte, 1, at) != 1)
            return errno;
    }
    return 0;
}

// The platform's calls, but with a folder that takes no new files.
class FolderTakingNoNewFiles final : public FileSystem {
public:
    explicit FolderTakingNoNewFiles(PosixCalls calls) : real_(calls) {}
    FilePath resolve(const FilePath& name) override { return real_.resolve(name); }
    std::optional<Link> readLink(const FilePath& name) override { return real_.readLink(name); }
    TargetState inspect(const FilePath& target) override { return real_.inspect(target); }
    Opened openTemporary(const FilePath&, bool) override
    {
        // Nothing is tried on disk: the answer alone makes saveFile turn to openInPlace, which
        // goes to the real file system.
        return {nullptr, std::make_error_code(std::errc::permission_denied), Obstacle::FolderTakesNoNewFiles};
    }
    Opened openInPlace(const FilePath& target) override { return real_.openInPlace(target); }
    WriteResult replace(OpenFile& temporary, const FilePath& target) override
    {
        return real_.replace(temporary, target);
    }
    std::vector<Leftover> leftovers(const FilePath& folder) override { return real_.leftovers(folder); }
    void remove(const FilePath& path) override { real_.remove(path); }
    std::error_code refusal(Refusal reason) const override { return real_.refusal(reason); }

private:
    PosixFileSystem real_;
};

TEST_F(FileReplacing, InPlaceRewriteWorksWhereTheFileSystemHasNoFallocate)
{
    const QString path = folder.path("avatar.bmp");
    makeFile(path, 0644);
    FolderTakingNoNewFiles system({.allocate = allocateByWritingBlocks});
    const std::string picture(10000, 'p');
    const WriteResult written = saveFile(system, QFile::encodeName(path).toStdString(), picture, InPlace::Allowed);
    EXPECT_TRUE(written) << written.error.message();
    EXPECT_TRUE(readFile(path) == picture);
}

void setAge(const QString& path, std::chrono::seconds age)
{
    const timespec then{::time(nullptr) - age.count(), 0};
    const timespec times[2] = {then, then};
    // AT_SYMLINK_NOFOLLOW dates a link itself; without it, ageing a link would change the file it
    // leads to and leave the link looking new.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST_F(FileReplacing, ASaveClearsOnlyStaleTemporariesOfItsOwnUser)
{
    using namespace std::chrono_literals;
    const QString stale = folder.path(".qqam-0123abcd");
    makeFile(stale, 0600);
    setAge(stale, kStaleTemporaryAge + 1min);
    QStringList kept;
    const auto keep = [&](const QString& name, bool old) {
        makeFile(folder.path(name), 0600);
        if (old)
            setAge(folder.path(name), 1h);
        kept << name;
    };
    keep(".qqam-0123abce", false); // a save may still be writing it
    // These three are aged but miss the pattern of a dot, qqam- and eight lower-case hex digits:
    // one by its capitals, one by having seven digits, one by lacking the dot.
    keep(".qqam-0123ABCD", true);
    keep(".qqam-0123abc", true);
    keep("qqam-0123abcd", true);
    QDir().mkpath(folder.path(".qqam-0123abcf"));
    setAge(folder.path(".qqam-0123abcf"), 1h);
    kept << ".qqam-0123abcf";
    ASSERT_TRUE(QFile::link(stale, folder.path(".qqam-01234567")));
    setAge(folder.path(".qqam-01234567"), 1h);
    kept << ".qqam-01234567";
    if (::geteuid() == 0) {
        keep(".qqam-0123abc0", true);
        ASSERT_EQ(::lchown(QFile::encodeName(folder.path(".qqam-0123abc0")).constData(), kNobody, kNobody), 0);
    }
    ASSERT_TRUE(write(folder.path("avatar.bmp"), "new picture"));
    kept << "avatar.bmp";
    kept.sort();
    // The link to stale dangles once stale is removed, and QDir lists a dangling link only with
    // the System filter.
    QStringList left =
        QDir(folder.path(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    left.sort();
    EXPECT_EQ(left, kept);
}

TEST_F(FileReplacing, ALinkPlantedInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const QString shared = folder.path("shared");
    QDir().mkpath(shared);
    // Writable by everyone and with the sticky bit set, like /tmp: the kind of folder where a link
    // may come from someone else.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString real = folder.path("avatar.bmp");
    makeFile(real, 0644);
    const QString link = folder.path("shared/avatar.bmp");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kNobody, kNobody), 0);

    const WriteResult refused = save(link, "new picture");
    EXPECT_EQ(refused.error, std::error_code(SaveError::LinkOfAnotherUser));
    EXPECT_EQ(readFile(real), "old picture");
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // Only the link's owner changes between the two saves, so ownership alone decides whether it
    // is followed.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 0, 0), 0);
    ASSERT_TRUE(write(link, "new picture")) << "the saver's own link leads the save";
    EXPECT_EQ(readFile(real), "new picture");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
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
    // Anyone may add files here, so it is the file's owner, not the folder, that keeps the save
    // from replacing the file.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path("shared")).constData(), 0777), 0);
    makeFile(path, 0664);
    // The file stays root's, while 0664 lets the group kNobody write to it. A new file made by the
    // saver would have another owner.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, kNobody), 0);
    const ino_t before = statusOf(path).st_ino;

    if (const std::optional<QString> why = whyNoUnprivilegedUser())
        GTEST_SKIP() << why->toStdString();
    QProcess saver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    saver.setProcessEnvironment(environment);
    QStringList command = asUnprivilegedUser({QStringLiteral(QQAM_AVATAR_SAVER), "once", path});
    // start takes the list by reference, so it sees the arguments after takeFirst has removed the
    // program, in whichever order the two are evaluated.
    saver.start(command.takeFirst(), command);
    ASSERT_TRUE(saver.waitForFinished(60000));
    ASSERT_EQ(saver.exitStatus(), QProcess::NormalExit) << "the saver crashed: " << saver.readAllStandardError().data();
    ASSERT_EQ(saver.exitCode(), 0) << saver.readAllStandardOutput().data() << saver.readAllStandardError().data();
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_ino, before);
    EXPECT_EQ(readFile(path).substr(0, 2), "BM");
    EXPECT_EQ(QDir(folder.path("shared")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"avatar.bmp"});
}

} // namespace
} // namespace qqam::testing
