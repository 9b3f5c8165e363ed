/*
 * Writes finished pictures to a file or to standard output, and works out which file a path means
 * so that two spellings of it compare equal. Failures come back as the system's message.
 */
#include "render/output.h"

#include "runtime/posix/posix_file_system.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>

namespace qqam::render {
namespace {

struct SplitPath {
    std::string folder;
    std::string name;
};

SplitPath split(const std::string& path)
{
    // "out/a.png" gives "out" and "a.png", "/a.png" gives "/" and "a.png", and a bare "a.png" lies
    // in ".".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

FileIdentity identify(const std::string& path)
{
    const SplitPath place = split(fileToChange(posixFileSystem(), path).path.native());
    struct stat folder {};
    if (::stat(place.folder.c_str(), &folder) != 0)
        return {.name = path};
    return {.device = folder.st_dev, .folder = folder.st_ino, .name = place.name};
}

std::optional<std::string> writeOutput(const std::string& path, std::string_view bytes)
{
    if (path != "-") {
        if (const WriteResult written = saveFile(posixFileSystem(), path, bytes, InPlace::Allowed); !written)
            return written.error.message();
        return std::nullopt;
    }
    // The flush belongs to the test: fwrite may merely fill the buffer, and a full disk then shows
    // up when it is emptied.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
        return std::nullopt;
    return std::error_code(errno, std::generic_category()).message();
}

} // namespace qqam::render
