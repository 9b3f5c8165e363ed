/*
 * Gives file saving its POSIX calls. openTemporary() makes a file in the target's folder, unnamed
 * if the system allows it and otherwise under a temporary name; once it is written, replace() puts
 * it under the target's name in one step. openInPlace() and writeThrough() work on the target
 * itself instead. A PosixFile owns its descriptor and any temporary name, so dropping it before it
 * is placed also discards the file. Errors travel through errno, which has to be read before
 * another call can change it.
 */
#include "runtime/posix/posix_file_system.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace qqam {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr mode_t kNewFileMode = 0666; // less the umask, as for any new file

std::error_code lastError() { return {errno, std::generic_category()}; }
std::error_code errorOf(int number) { return {number, std::generic_category()}; }

// A bare name such as "notes.txt" has an empty parent path, which the system calls would reject,
// so it becomes ".".
FilePath folderOf(const FilePath& target)
{
    const FilePath folder = target.parent_path();
    return folder.empty() ? FilePath(".") : folder;
}

bool refusesNewFiles(int error) { return error == EACCES || error == EPERM; }

// An open descriptor, and the name it was created under until it is placed;
// an unnamed file has none and goes with its descriptor.
class PosixFile final : public OpenFile {
public:
    // Takes over the descriptor, but only refers to the calls, which must outlive the file.
    PosixFile(int descriptor, FilePath name, const PosixCalls& calls)
        : descriptor_(descriptor), name_(std::move(name)), calls_(calls)
    {
    }
    ~PosixFile() override
    {
        ::close(descriptor_);
        // A name still held here means that the file was never placed, so it is removed.
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::error_code write(Bytes data, std::uint64_t offset) override
    {
        while (!data.empty()) {
            // pwrite() may take only part of the data, so the view and the offset advance
            // together. After an interruption neither moves and the loop tries again.
            const ssize_t written = ::pwrite(descriptor_, data.data(), data.size(), off_t(offset));
            if (written < 0 && errno != EINTR)
                return lastError();
            if (written > 0) {
                data.remove_prefix(std::size_t(written));
                offset += std::uint64_t(written);
            }
        }
        return {};
    }
    std::error_code readAll(std::string& content) override
    {
        content.assign(size(), '\0');
        for (std::size_t done = 0; done < content.size();) {
            const ssize_t read = ::pread(descriptor_, content.data() + done, content.size() - done, off_t(done));
            if (read < 0 && errno != EINTR)
                return lastError();
            if (read == 0)
                return errorOf(EIO); // shorter than it said: another program is at it
            if (read > 0)
                done += std::size_t(read);
        }
        return {};
    }
    std::error_code flush() override { return ::fdatasync(descriptor_) == 0 ? std::error_code{} : lastError(); }
    std::error_code reserve(std::uint64_t size) override
    {
        // The allocation call returns its error number instead of setting errno; zero becomes an
        // empty error code.
        return errorOf(calls_.allocate(descriptor_, 0, off_t(size)));
    }
    std::error_code cut(std::uint64_t size) override
    {
        return ::ftruncate(descriptor_, off_t(size)) == 0 ? std::error_code{} : lastError();
    }
    std::uint64_t size() override
    {
        struct stat status {};
        return ::fstat(descriptor_, &status) == 0 ? std::uint64_t(status.st_size) : 0;
    }

    int descriptor() const { return descriptor_; }
    bool named() const { return !name_.empty(); }
    // Puts the named file under (target), which it replaces.
    std::error_code renameTo(const FilePath& target)
    {
        // Both names lie in one folder, so this stays within a file system, and other programs see
        // either the old file or the new one.
        if (::rename(name_.c_str(), target.c_str()) != 0)
            return lastError();
        // Forgetting the old name keeps the destructor from unlinking it.
        name_ = FilePath();
        return {};
    }
    // Gives the unnamed file a name of the temporaries' pattern.
    std::error_code linkBeside(const FilePath& target)
    {
        // Only a name already taken is worth another try; other errors end the loop at once.
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            const FilePath name = temporaryNameIn(folderOf(target));
            if (linkTo(name) == 0) {
                name_ = name;
                return {};
            }
            if (errno != EEXIST)
                return lastError();
        }
        return lastError();
    }
    int linkTo(const FilePath& name) const
    {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        // The entry in /proc is a symbolic link, so it must be followed to reach the open file.
        // linkat() never replaces an existing name but fails with EEXIST.
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    }

private:
    int descriptor_;
    FilePath name_;
    const PosixCalls& calls_;
};

// Attributes of the system's own (security., trusted.) are the system's to
// set; a new file gets its own.
bool isUsersAttribute(std::string_view name) { return name.starts_with("user.") || name.starts_with("system."); }

bool copyExtendedAttributes(const std::string& from, int to)
{
    ssize_t length = ::listxattr(from.c_str(), nullptr, 0);
    if (length < 0)
        return errno == ENOTSUP; // a file system without them: nothing to keep
    std::string names(std::size_t(length), '\0');
    // The list may have changed since its length was asked: a longer one fails here, and a shorter
    // one is cut to its new length below.
    length = ::listxattr(from.c_str(), names.data(), names.size());
    if (length < 0)
        return false;
    names.resize(std::size_t(length));
    // Each name ends in a NUL, which the search relies on: "user.a" and "user.b" start at 0 and 7,
    // and the loop stops at 14.
    for (std::size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
        const char* name = names.c_str() + start;
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        std::string value(std::size_t(std::max<ssize_t>(size, 0)), '\0');
        // The value must still have the size just asked for, or it counts as not copied. That
        // matters only for the attributes isUsersAttribute() accepts; others may fail.
        const bool copied = size >= 0 && ::getxattr(from.c_str(), name, value.data(), value.size()) == size &&
                            ::fsetxattr(to, name, value.data(), value.size(), 0) == 0;
        if (!copied && isUsersAttribute(name))
            return false;
    }
    return true;
}

// The owner, group, access list, other attributes and permissions of the old
// file, onto the new one; false where any of it cannot be kept.
bool carryOverOldSettings(const FilePath& oldPath, int to)
{
    struct stat old {};
    // The order counts: a change of owner can clear the set-user-ID and set-group-ID bits, and a
    // copied access list can alter the permissions, so the mode is set last. The mask drops the
    // file type, turning 0100644 into 0644.
    return ::stat(oldPath.c_str(), &old) == 0 && ::fchown(to, old.st_uid, old.st_gid) == 0 &&
           copyExtendedAttributes(oldPath.native(), to) && ::fchmod(to, old.st_mode & 07777) == 0;
}

// An unnamed file gets its name through this folder, so without it such a file could be written
// but never placed.
bool canLinkUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

// An unnamed file in the folder; -1 with errno where the file system or the
// kernel has none, or the folder takes no new files.
int openUnnamed(const FilePath& folder)
{
    if (!canLinkUnnamedFiles()) {
        // Reported like a file system without unnamed files, so that openTemporary() falls back to
        // a named one.
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kNewFileMode);
}

// EISDIR comes from kernels that do not know O_TMPFILE and see only a folder opened for writing.
bool lacksUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

Opened openNamed(const FilePath& folder, const PosixCalls& calls)
{
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        FilePath name = temporaryNameIn(folder);
        // O_EXCL refuses a name that exists, even as a symbolic link, so no other file is opened
        // by mistake.
        const int descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0)
            return {std::make_unique<PosixFile>(descriptor, std::move(name), calls)};
        if (errno != EEXIST)
            break;
    }
    return {nullptr, lastError(), refusesNewFiles(errno) ? Obstacle::FolderTakesNoNewFiles : Obstacle::None};
}

} // namespace

FilePath PosixFileSystem::resolve(const FilePath& name) { return name; }

std::optional<Link> PosixFileSystem::readLink(const FilePath& name)
{
    // lstat() looks at the link itself, where stat() would look at what it leads to.
    struct stat link {};
    if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return std::nullopt;
    // readlink() adds no terminating NUL; its result gives the length to keep.
    std::string leadsTo(PATH_MAX, '\0');
    const ssize_t length = ::readlink(name.c_str(), leadsTo.data(), leadsTo.size());
    if (length < 0)
        return std::nullopt; // the system tells why once the name is opened
    leadsTo.resize(std::size_t(length));
    const FilePath folder = folderOf(name);
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return std::nullopt;
    // A folder with the sticky bit that everyone may write to, such as one of mode 1777.
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    // A relative link counts from the folder it lies in: /a/b leading to "c" gives /a/c. Only one
    // step is followed.
    return Link{.leadsTo = leadsTo.starts_with('/') ? FilePath(leadsTo) : folder / leadsTo,
                .inSharedFolder = shared,
                .ownedBySaver = link.st_uid == ::geteuid(),
                .ownedByFolderOwner = link.st_uid == folderStatus.st_uid};
}

TargetState PosixFileSystem::inspect(const FilePath& target)
{
    struct stat status {};
    // stat() follows links, so a link that leads nowhere also counts as a missing target, which is
    // no error.
    if (::stat(target.c_str(), &status) != 0)
        return errno == ENOENT ? TargetState{} : TargetState{.error = lastError()};
    if (S_ISDIR(status.st_mode))
        return {.standing = Standing::Folder};
    // Judged by the permission bits alone, not by who is asking: mode 0444 is not writable even
    // for root.
    return {.standing = S_ISREG(status.st_mode) ? Standing::File : Standing::Other,
            .writable = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0};
}

Opened PosixFileSystem::openTemporary(const FilePath& target, bool replacing)
{
    const FilePath folder = folderOf(target);
    Opened opened;
    if (const int descriptor = openUnnamed(folder); descriptor >= 0)
        opened.file = std::make_unique<PosixFile>(descriptor, FilePath(), calls_);
    else if (lacksUnnamedFiles(errno))
        opened = openNamed(folder, calls_);
    else
        opened = {nullptr, lastError(), refusesNewFiles(errno) ? Obstacle::FolderTakesNoNewFiles : Obstacle::None};
    // Settings are carried over before any content is written. If that fails, leaving the function
    // destroys the temporary, and the target has not been touched.
    if (opened.file && replacing &&
        !carryOverOldSettings(target, static_cast<PosixFile&>(*opened.file).descriptor()))
        return {nullptr, errorOf(EPERM), Obstacle::SettingsCannotBeKept};
    return opened;
}

Opened PosixFileSystem::openInPlace(const FilePath& target)
{
    // Opened without truncating: a failed reservation leaves the file as it was.
    const int descriptor = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return {nullptr, lastError()};
    // The empty name keeps the destructor from unlinking the target.
    return {std::make_unique<PosixFile>(descriptor, FilePath(), calls_)};
}

WriteResult PosixFileSystem::replace(OpenFile& temporary, const FilePath& target)
{
    auto& file = static_cast<PosixFile&>(temporary);
    if (file.named())
        return {file.renameTo(target)};
    // A new file needs no name of its own on the way: nothing can be left.
    if (file.linkTo(target) == 0)
        return {};
    // The direct link fails when the target exists, among other reasons. The file then takes a
    // temporary name first, because rename() can replace a target and linkat() cannot; if the
    // rename fails too, the destructor removes that name.
    if (const std::error_code failed = file.linkBeside(target))
        return {failed};
    return {file.renameTo(target)};
}

std::vector<Leftover> PosixFileSystem::leftovers(const FilePath& folder)
{
    std::vector<Leftover> found;
    const FilePath where = folder.empty() ? FilePath(".") : folder;
    DIR* listing = ::opendir(where.c_str());
    if (!listing)
        return found;
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const FilePath path = where / entry->d_name;
        struct stat status {};
        // Links and folders that merely bear a temporary's name are passed over, as are files that
        // vanished since the listing.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(status.st_mtime);
        // Owner and age are only reported; nothing is deleted here.
        found.push_back({path, status.st_uid == ::geteuid(),
                         std::chrono::duration_cast<std::chrono::seconds>(now - modified)});
    }
    ::closedir(listing);
    return found;
}

void PosixFileSystem::remove(const FilePath& path) { ::unlink(path.c_str()); }

std::error_code PosixFileSystem::refusal(Refusal reason) const
{
    return errorOf(reason == Refusal::Folder ? EISDIR : EACCES);
}

std::error_code PosixFileSystem::writeThrough(const FilePath& target, Bytes data)
{
    // A FIFO waits here for its reader, as a shell's redirection does.
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    // Uses write() and not pwrite(), since a pipe or terminal has no offset to write at.
    while (!data.empty()) {
        const ssize_t written = ::write(descriptor, data.data(), data.size());
        if (written < 0 && errno != EINTR) {
            // Saved first, because close() may overwrite errno.
            const std::error_code failed = lastError();
            ::close(descriptor);
            return failed;
        }
        if (written > 0)
            data.remove_prefix(std::size_t(written));
    }
    // Some file systems report a failed write only on closing, so this result counts too.
    return ::close(descriptor) == 0 ? std::error_code{} : lastError();
}

PosixFileSystem& posixFileSystem()
{
    // Built on the first call and shared by all callers.
    static PosixFileSystem system;
    return system;
}

} // namespace qqam
