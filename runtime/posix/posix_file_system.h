#pragma once

#include "model/model.h"
#include "runtime/core/file_saving.h"

#include <fcntl.h>
#include <string>

namespace qqam {

// The system calls that a test may stand in for: those whose behaviour
// depends on the file system below.
struct PosixCalls {
    int (*allocate)(int descriptor, off_t offset, off_t length) = ::posix_fallocate;
};

// The save policy's calls on Linux. A temporary is an unnamed file
// (O_TMPFILE) linked into the folder once whole, or, where the file system
// has none, a named one; it takes the old file's owner, permissions and
// extended attributes before rename puts it in place. The in-place rewrite
// opens the file for reading too, which glibc's emulation of posix_fallocate
// needs on file systems without fallocate.
class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(PosixCalls calls = {}) : calls_(calls) {}

    FilePath resolve(const FilePath& name) override;
    std::optional<Link> readLink(const FilePath& name) override;
    TargetState inspect(const FilePath& target) override;
    Opened openTemporary(const FilePath& target, bool replacing) override;
    Opened openInPlace(const FilePath& target) override;
    WriteResult replace(OpenFile& temporary, const FilePath& target) override;
    std::vector<Leftover> leftovers(const FilePath& folder) override;
    void remove(const FilePath& path) override;
    std::error_code refusal(Refusal reason) const override;
    std::error_code writeThrough(const FilePath& target, Bytes data) override;

private:
    PosixCalls calls_;
};

// One for the program, shared by its threads: it keeps no state.
PosixFileSystem& posixFileSystem();

} // namespace qqam
