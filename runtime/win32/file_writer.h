#pragma once

#include "model/model.h"
#include "runtime/core/file_saving.h"

#include <windows.h>

namespace qqam {

// The calls that decide where the pictures stand after a replacement, which
// a test may stand in for to provoke each of their documented outcomes.
struct ReplaceCalls {
    decltype(&ReplaceFileW) replaceFile = ReplaceFileW;
    decltype(&MoveFileExW) moveFile = MoveFileExW;
};

// The save policy's calls on Windows. A temporary is a new file beside the
// target marked for deletion, which the system carries out when the process
// ends however it ends; the mark is cleared only just before ReplaceFileW
// puts the file in the target's place, the old file's access list,
// attributes and streams carried over. Whatever ReplaceFileW reports, one of
// the two pictures is left under the target's name, or where the system
// lets neither go back, the old one under a name of its own that no sweep
// takes. Paths of any length
// work (the \\?\ form); a link is followed and its target replaced.
class Win32FileSystem final : public FileSystem {
public:
    explicit Win32FileSystem(ReplaceCalls calls = {}) : calls_(calls) {}

    FilePath resolve(const FilePath& name) override;
    // Nothing: resolve has the system follow them, and Windows folders have
    // no sticky bit for the rule on shared folders to go by.
    std::optional<Link> readLink(const FilePath&) override { return std::nullopt; }
    TargetState inspect(const FilePath& target) override;
    Opened openTemporary(const FilePath& target, bool replacing) override;
    Opened openInPlace(const FilePath& target) override;
    WriteResult replace(OpenFile& temporary, const FilePath& target) override;
    std::vector<Leftover> leftovers(const FilePath& folder) override;
    void remove(const FilePath& path) override;
    std::error_code refusal(Refusal reason) const override;

private:
    FilePath keepAside(const std::wstring& backup, const FilePath& target);

    ReplaceCalls calls_;
};

// One for the program: it keeps no state.
Win32FileSystem& win32FileSystem();

// A save to a GB18030 file name, through the one policy.
WriteResult saveUnderGb18030Name(Text fileName, Bytes data);

} // namespace qqam
