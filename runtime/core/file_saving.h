#pragma once

#include "model/model.h"
#include "runtime/core/file_path.h"
#include "runtime/core/save_failure.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <optional>
#include <system_error>
#include <vector>

// How a picture reaches its file, once for every platform: the platform
// supplies a few file system calls, and this decides with them when a
// temporary file is used, when a file is rewritten in place, what is refused
// and what is cleaned up.
namespace qqam {

// A file the platform opened for writing. Closing it closes the file, and a
// temporary that never took a target's place leaves no file behind.
class OpenFile {
public:
    virtual ~OpenFile() = default;
    virtual std::error_code write(Bytes data, std::uint64_t offset) = 0;
    // The whole content into (content).
    virtual std::error_code readAll(std::string& content) = 0;
    // To the disk: a write that fails late fails here at the latest.
    virtual std::error_code flush() = 0;
    // Room on the disk for (size) bytes, so that a later write cannot fail
    // for want of it; the bytes the file holds stay as they are.
    virtual std::error_code reserve(std::uint64_t size) = 0;
    virtual std::error_code cut(std::uint64_t size) = 0;
    virtual std::uint64_t size() = 0;
};

// What stands under a name before a save.
enum class Standing { Missing, File, Folder, Other };

struct TargetState {
    Standing standing = Standing::Missing;
    bool writable = false; // by its own permission bits or attributes, whoever asks
    std::error_code error; // the name itself cannot be looked at
};

// Why a temporary beside the target could not serve.
enum class Obstacle {
    None,
    FolderTakesNoNewFiles,
    SettingsCannotBeKept, // what was set on the old file cannot be set on a new one
};

struct Opened {
    std::unique_ptr<OpenFile> file;
    std::error_code error;
    Obstacle obstacle = Obstacle::None;
};

// A file of the temporaries' name pattern found in a target's folder.
struct Leftover {
    FilePath path;
    bool ours = false; // owned by the user who saves
    std::chrono::seconds age{0};
};

// A link met on the way to the file a save changes, with what decides
// whether the save may go where it leads.
struct Link {
    FilePath leadsTo; // taken from the link's own folder where it is relative
    bool inSharedFolder = false; // a sticky folder that anyone may write to
    bool ownedBySaver = false;
    bool ownedByFolderOwner = false;
};

// What the policy refuses before it touches anything.
enum class Refusal { Folder, ReadOnly };

// When each folder's leftovers were last looked for. A leftover goes only
// once it is minutes old, so a folder looked at less than a minute ago need
// not be listed again: a batch of saves into one folder lists it once a
// minute rather than once a save, which grows with the files it holds.
class LeftoverSweeps {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::minutes kInterval{1};

    // True, and the folder taken as swept at (now), when it is due.
    bool due(const FilePath& folder, Clock::time_point now);

private:
    std::mutex mutex_;
    std::map<FilePath, Clock::time_point> lastSwept_;
};

// The platform's file system calls that the policy is written over.
class FileSystem {
public:
    // Shared by the threads that save through this file system.
    LeftoverSweeps sweeps;

    virtual ~FileSystem() = default;
    // The form of the name the platform takes at any length; where the
    // platform follows links itself, the file at their end.
    virtual FilePath resolve(const FilePath& name) = 0;
    // The link under (name), where there is one that the policy follows.
    virtual std::optional<Link> readLink(const FilePath& name) = 0;
    virtual TargetState inspect(const FilePath& target) = 0;
    // A new file in the target's folder, without a name where the system
    // allows and else under temporaryNameIn's pattern, that the system takes
    // away should the process end before it is placed. Replacing an old file,
    // it carries what is set on that file.
    virtual Opened openTemporary(const FilePath& target, bool replacing) = 0;
    // The target itself, for reading and writing, its content kept.
    virtual Opened openInPlace(const FilePath& target) = 0;
    // The temporary takes the target's place whole, in one step that leaves
    // the old file or the new one under the target's name; where a system
    // fault leaves neither there, the old one under keptOriginalName.
    virtual WriteResult replace(OpenFile& temporary, const FilePath& target) = 0;
    virtual std::vector<Leftover> leftovers(const FilePath& folder) = 0;
    virtual void remove(const FilePath& path) = 0;
    // The platform's own error for a refusal, which the user is told.
    virtual std::error_code refusal(Refusal reason) const = 0;
    // A device or a FIFO that stands under the target, written to as it is:
    // there is no file to replace. Where the platform has no such thing to
    // write to, refused as a read-only file is.
    virtual std::error_code writeThrough(const FilePath& target, Bytes data)
    {
        (void)target;
        (void)data;
        return refusal(Refusal::ReadOnly);
    }
};

// Whether a file that cannot be replaced whole may be rewritten in place.
enum class InPlace { Refused, Allowed };

// The file that a save to (name) changes: the end of a chain of links, so
// that the links keep pointing at the new picture, which need not exist yet.
// A link that the kernel's fs.protected_symlinks would not follow is refused.
struct FileToChange {
    FilePath path;
    std::error_code refused;
};
FileToChange fileToChange(FileSystem& system, const FilePath& name);

// Replaces the file under (name) with (data), whole; or, where the folder
// takes no new file or a new file cannot keep what was set on the old one
// and (inPlace) allows it, rewrites the old file in place once its content is
// read and the room for the data reserved, and puts that content back if the
// rewrite fails. A device or a FIFO under the name is written to, not
// replaced. Empty data, a folder and a read-only file are
// refused and leave everything as it was. Stale temporaries of earlier,
// killed saves in the target's folder go first. An empty name is refused
// before anything else.
WriteResult saveFile(FileSystem& system, const FilePath& name, Bytes data, InPlace inPlace);

// Temporaries are named ".qqam-" and eight hex digits.
FilePath temporaryNameIn(const FilePath& folder);
bool isTemporaryName(const FilePath& fileName);
// "*" in place of the digits, for a system's own search of a folder.
FilePath temporaryNameWildcard();
// A name for an old file that could go back under neither name, which no
// sweep takes: for "头像.bmp", "头像 (原来的).bmp", then "头像 (原来的 2).bmp"
// from (attempt) 2. Names alone, no folders.
FilePath keptOriginalName(const FilePath& fileName, int attempt);
// Old enough that no save still running can own it.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};

// What a box tells of a failed save to (fileName), in UTF-8: the reason in
// the policy's own words for its own errors, else in (systemWords), the
// platform's for the system's error; and where the old picture went.
std::string saveFailureMessage(std::string_view fileName, const WriteResult& result, std::string_view systemWords);

// Errors of the policy's own, which no system names; their messages are UTF-8.
const std::error_category& saveCategory();
// NoName is a cancelled dialog, which is never told.
enum class SaveError { NoPicture = 1, LinkOfAnotherUser, NoName };
std::error_code make_error_code(SaveError error);

} // namespace qqam

template <>
struct std::is_error_code_enum<qqam::SaveError> : std::true_type {};
