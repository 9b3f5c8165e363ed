#include "render/output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace qqam::render {
namespace {

// The reason as strerror words it, safe from any thread.
std::string systemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

struct SplitPath {
    std::string folder;
    std::string name;
};

SplitPath split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file a chain of links ends at, or the path itself where none is.
std::string followLinks(std::string path)
{
    char target[PATH_MAX];
    for (int hops = 0; hops < 40; ++hops) {
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0 || std::size_t(length) == sizeof target)
            return path;
        std::string next(target, std::size_t(length));
        path = next.starts_with('/') ? next : split(path).folder + "/" + next;
    }
    return path;
}

class Descriptor {
public:
    explicit Descriptor(int handle) : handle_(handle) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (handle_ >= 0)
            ::close(handle_);
    }
    int get() const { return handle_; }
    // Closed by the caller's request, so that its error counts.
    bool close() { return ::close(std::exchange(handle_, -1)) == 0; }

private:
    int handle_;
};

bool writeAll(int handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

std::string temporaryName(const std::string& folder)
{
    static std::atomic<unsigned> serial{0};
    return folder + "/.qq-avatar-render." + std::to_string(::getpid()) + "." + std::to_string(serial++);
}

// Into a new file beside the target, renamed over it once on disk.
std::optional<std::string> replace(const std::string& target, const struct stat* old, std::string_view bytes)
{
    const std::string temporary = temporaryName(split(target).folder);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return systemReason(errno);
    const bool written = (!old || ::fchmod(file.get(), old->st_mode & 07777) == 0) && writeAll(file.get(), bytes) &&
                         ::fdatasync(file.get()) == 0 && file.close() && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (written)
        return std::nullopt;
    const int error = errno;
    ::unlink(temporary.c_str());
    return systemReason(error);
}

// Where the folder takes no new files, an existing file the user may write is
// rewritten in place, once the room for the new data is reserved.
std::optional<std::string> rewrite(const std::string& target, const struct stat& old, std::string_view bytes)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    const off_t size = off_t(bytes.size());
    const bool written = file.get() >= 0 && (size <= old.st_size || ::posix_fallocate(file.get(), 0, size) == 0) &&
                         writeAll(file.get(), bytes) && ::ftruncate(file.get(), size) == 0 &&
                         ::fdatasync(file.get()) == 0 && file.close();
    return written ? std::nullopt : std::optional(systemReason(errno));
}

std::optional<std::string> writeFile(const std::string& path, std::string_view bytes)
{
    const std::string target = followLinks(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return systemReason(EISDIR);
    // Checked by the mode bits as well: an administrator may write anything,
    // and would otherwise replace a file its owner marked read-only.
    if (exists && (!S_ISREG(old.st_mode) || !(old.st_mode & 0222)))
        return systemReason(EACCES);
    std::optional<std::string> problem = replace(target, exists ? &old : nullptr, bytes);
    if (problem && exists && ::access(split(target).folder.c_str(), W_OK) != 0 && ::access(target.c_str(), W_OK) == 0)
        return rewrite(target, old, bytes);
    return problem;
}

} // namespace

FileIdentity identify(const std::string& path)
{
    const SplitPath place = split(followLinks(path));
    struct stat folder {};
    if (::stat(place.folder.c_str(), &folder) != 0)
        return {.name = path};
    return {.device = folder.st_dev, .folder = folder.st_ino, .name = place.name};
}

std::optional<std::string> writeOutput(const std::string& path, std::string_view bytes)
{
    if (path != "-")
        return writeFile(path, bytes);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
        return std::nullopt;
    return systemReason(errno);
}

} // namespace qqam::render
