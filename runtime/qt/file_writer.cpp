#include "runtime/qt/file_writer.h"

#include "runtime/qt/gb18030.h"
#include "runtime/qt/save_failure_box.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace qqam {
namespace {

constexpr int kMostLinksFollowed = 40; // as many as the kernel follows
constexpr int kTemporaryNameTries = 100;

std::error_code lastError() { return {errno, std::generic_category()}; }

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Checked by permission bits as well, since an administrator may write
// anything and would otherwise replace a file its owner marked read-only.
std::error_code refusal(const struct stat& old)
{
    if (S_ISDIR(old.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(old.st_mode) || !(old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return std::make_error_code(std::errc::permission_denied);
    return {};
}

std::error_code writeAll(int descriptor, Bytes data)
{
    for (off_t offset = 0; !data.empty();) {
        const ssize_t written = ::pwrite(descriptor, data.data(), data.size(), offset);
        if (written < 0 && errno != EINTR)
            return lastError();
        if (written > 0) {
            data.remove_prefix(std::size_t(written));
            offset += written;
        }
    }
    return {};
}

// A new file beside the one it replaces, under a name no other file has,
// with the permissions a new file gets; removed unless renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& path)
    {
        std::mt19937 random(std::random_device{}());
        for (int attempt = 0; attempt < kTemporaryNameTries && descriptor_ < 0; ++attempt) {
            std::array<char, 16> suffix{};
            std::snprintf(suffix.data(), suffix.size(), "%08x", unsigned(random()));
            name_ = folderOf(path) + ".qqam-" + suffix.data();
            descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST)
                break;
        }
        if (descriptor_ < 0) {
            error_ = lastError();
            name_.clear();
        }
    }
    ~TemporaryFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::error_code error() const { return error_; }
    int descriptor() const { return descriptor_; }
    std::error_code fill(Bytes data)
    {
        if (const std::error_code failed = writeAll(descriptor_, data))
            return failed;
        // A write that fails late fails at the latest when the file closes.
        const bool written = ::fdatasync(descriptor_) == 0 && ::close(std::exchange(descriptor_, -1)) == 0;
        return written ? std::error_code{} : lastError();
    }
    std::error_code moveTo(const std::string& path)
    {
        if (::rename(name_.c_str(), path.c_str()) != 0)
            return lastError();
        name_.clear();
        return {};
    }

private:
    std::string name_;
    int descriptor_ = -1;
    std::error_code error_;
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
    length = ::listxattr(from.c_str(), names.data(), names.size());
    if (length < 0)
        return false;
    names.resize(std::size_t(length));
    for (std::size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
        const char* name = names.c_str() + start;
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        std::string value(std::size_t(std::max<ssize_t>(size, 0)), '\0');
        const bool copied = size >= 0 && ::getxattr(from.c_str(), name, value.data(), value.size()) == size &&
                            ::fsetxattr(to, name, value.data(), value.size(), 0) == 0;
        if (!copied && isUsersAttribute(name))
            return false;
    }
    return true;
}

// The owner, group, access list, other attributes and permissions of the old
// file, onto the new one; false where any of it cannot be kept.
bool takeOver(const std::string& oldPath, const struct stat& old, int to)
{
    return ::fchown(to, old.st_uid, old.st_gid) == 0 && copyExtendedAttributes(oldPath, to) &&
           ::fchmod(to, old.st_mode & 07777) == 0;
}

// The old content stays until the room for the new one is there, and a
// shorter picture leaves no tail of the longer one behind.
std::error_code rewriteInPlace(const std::string& path, Bytes data)
{
    // Opened without truncating: a failed reservation leaves the file as it was.
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    struct stat old {};
    if (!file || ::fstat(file.get(), &old) != 0)
        return lastError();
    const off_t size = off_t(data.size());
    if (size > old.st_size) {
        if (const int failed = ::posix_fallocate(file.get(), 0, size); failed != 0) {
            const std::error_code reason(failed, std::generic_category());
            return ::ftruncate(file.get(), old.st_size) == 0 ? reason : lastError();
        }
    }
    if (const std::error_code failed = writeAll(file.get(), data))
        return failed;
    return ::ftruncate(file.get(), size) == 0 && ::fdatasync(file.get()) == 0 ? std::error_code{} : lastError();
}

bool folderTakesNoNewFiles(const std::string& path)
{
    const std::string folder = folderOf(path);
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0;
}

std::error_code replace(const std::string& path, Bytes data, const struct stat* old)
{
    TemporaryFile temporary(path);
    if (temporary.error())
        return old && folderTakesNoNewFiles(path) ? rewriteInPlace(path, data) : temporary.error();
    if (old && !takeOver(path, *old, temporary.descriptor()))
        return rewriteInPlace(path, data);
    if (const std::error_code failed = temporary.fill(data))
        return failed;
    return temporary.moveTo(path);
}

} // namespace

// The file at the end of a chain of links, which need not exist yet: the
// file a save replaces, so that the links keep pointing at the new picture.
std::string followLinks(std::string path)
{
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return path;
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + target;
    }
    return path; // the system names the loop once the file is opened
}

WriteResult writeFileAtomically(Text fileName, Bytes data)
{
    const QByteArray name = QFile::encodeName(fromGb18030(fileName));
    if (name.isEmpty())
        return {std::make_error_code(std::errc::no_such_file_or_directory)};
    return writeFileAtPath(name.toStdString(), data);
}

WriteResult writeFileAtPath(const std::string& nativePath, Bytes data)
{
    const std::string path = followLinks(nativePath);
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0)
        return {errno == ENOENT ? replace(path, data, nullptr) : lastError()};
    if (const std::error_code refused = refusal(old))
        return {refused};
    return {replace(path, data, &old)};
}

WriteResult writeFileTellingUser(Text fileName, Bytes data, QWidget* owner)
{
    const WriteResult result = writeFileAtomically(fileName, data);
    // No name is a dialog the user cancelled: nothing to tell.
    if (!result && !fileName.empty())
        tellSaveFailure(owner, fromGb18030(fileName), result.error);
    return result;
}

} // namespace qqam
