#include "runtime/core/file_saving.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace qqam {
namespace {

constexpr std::string_view kTemporaryPrefix = ".qqam-";
constexpr std::size_t kTemporaryDigits = 8;
constexpr int kMostLinksFollowed = 40; // as many as the kernel follows

class SaveCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "qqam-save"; }
    std::string message(int error) const override
    {
        switch (SaveError(error)) {
        case SaveError::LinkOfAnotherUser: return "这是别人放在共用文件夹里的链接，头像不经它保存，它指向的文件没有改动";
        case SaveError::NoName: return "没有文件名";
        case SaveError::NoPicture: break;
        }
        return "没有取到头像的图像，原来的文件没有改动";
    }
};

// As the kernel does with fs.protected_symlinks: in a sticky folder that
// anyone may write to, another user could have planted the link to have a
// save replace a file of the saver's that the planter cannot touch.
bool mayFollow(const Link& link) { return !link.inSharedFolder || link.ownedBySaver || link.ownedByFolderOwner; }

// Only names made by temporaryNameIn, compared in the platform's own characters.
bool matchesPattern(const FilePath::string_type& name)
{
    const FilePath::string_type prefix = FilePath(kTemporaryPrefix).native();
    if (name.size() != prefix.size() + kTemporaryDigits || !name.starts_with(prefix))
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(), [](auto c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

void removeStaleTemporaries(FileSystem& system, const FilePath& folder)
{
    if (!system.sweeps.due(folder, LeftoverSweeps::Clock::now()))
        return;
    for (const Leftover& leftover : system.leftovers(folder))
        if (isTemporaryName(leftover.path.filename()) && leftover.ours && leftover.age >= kStaleTemporaryAge)
            system.remove(leftover.path);
}

std::error_code firstOf(std::error_code a, std::error_code b) { return a ? a : b; }

// Exactly (content), on the disk.
std::error_code writeWhole(OpenFile& file, Bytes content)
{
    if (const std::error_code failed = file.write(content, 0))
        return failed;
    return firstOf(file.cut(content.size()), file.flush());
}

// Whole or not at all, as an editor that cannot replace a file does: the old
// content, small as an avatar is, is held in memory and put back should the
// rewrite fail half way, and the room for the new one is there before it
// starts. Only a crash in the middle of the writes can mix the two.
std::error_code rewriteInPlace(FileSystem& system, const FilePath& target, Bytes data)
{
    const Opened opened = system.openInPlace(target);
    if (!opened.file)
        return opened.error;
    OpenFile& file = *opened.file;
    std::string old;
    if (const std::error_code failed = file.readAll(old))
        return failed;
    if (data.size() > old.size()) {
        if (const std::error_code failed = file.reserve(data.size()))
            return firstOf(file.cut(old.size()), failed);
    }
    const std::error_code failed = writeWhole(file, data);
    if (failed)
        writeWhole(file, old); // what the user is told is why the picture was not saved
    return failed;
}

WriteResult replaceWhole(Opened& temporary, FileSystem& system, const FilePath& target, Bytes data)
{
    OpenFile& file = *temporary.file;
    if (const std::error_code failed = firstOf(file.write(data, 0), file.flush()))
        return {failed};
    return system.replace(file, target);
}

WriteResult save(FileSystem& system, const FilePath& target, Bytes data, InPlace inPlace)
{
    const TargetState state = system.inspect(target);
    if (state.error)
        return {state.error};
    if (state.standing == Standing::Folder)
        return {system.refusal(Refusal::Folder)};
    const bool replacing = state.standing != Standing::Missing;
    // Checked by permission bits as well, since an administrator may write
    // anything and would otherwise replace a file its owner marked read-only.
    if (replacing && !state.writable)
        return {system.refusal(Refusal::ReadOnly)};
    if (state.standing == Standing::Other)
        return {system.writeThrough(target, data)};
    removeStaleTemporaries(system, target.parent_path());
    Opened temporary = system.openTemporary(target, replacing);
    if (temporary.file)
        return replaceWhole(temporary, system, target, data);
    const bool inPlaceServes = replacing && inPlace == InPlace::Allowed && temporary.obstacle != Obstacle::None;
    return {inPlaceServes ? rewriteInPlace(system, target, data) : temporary.error};
}

} // namespace

bool LeftoverSweeps::due(const FilePath& folder, Clock::time_point now)
{
    const std::lock_guard lock(mutex_);
    const auto [last, first] = lastSwept_.try_emplace(folder, now);
    if (first || now - last->second >= kInterval) {
        last->second = now;
        return true;
    }
    return false;
}

const std::error_category& saveCategory()
{
    static const SaveCategory category;
    return category;
}

std::error_code make_error_code(SaveError error) { return {int(error), saveCategory()}; }

std::string saveFailureMessage(std::string_view fileName, const WriteResult& result, std::string_view systemWords)
{
    const bool ours = result.error.category() == saveCategory();
    const std::string ownWords = ours ? result.error.message() : std::string();
    return saveFailureText(fileName, ours ? std::string_view(ownWords) : systemWords, result.keptOriginal.utf8());
}

FileToChange fileToChange(FileSystem& system, const FilePath& name)
{
    FilePath path = system.resolve(name);
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        const std::optional<Link> link = system.readLink(path);
        if (!link)
            return {path};
        if (!mayFollow(*link))
            return {path, SaveError::LinkOfAnotherUser};
        path = link->leadsTo;
    }
    return {path}; // the system names the loop once the file is opened
}

WriteResult saveFile(FileSystem& system, const FilePath& name, Bytes data, InPlace inPlace)
{
    if (name.empty())
        return {SaveError::NoName};
    // A picture that could not be taken is never written over the old one.
    if (data.empty())
        return {SaveError::NoPicture};
    const FileToChange target = fileToChange(system, name);
    if (target.refused)
        return {target.refused};
    return save(system, target.path, data, inPlace);
}

FilePath temporaryNameIn(const FilePath& folder)
{
    thread_local std::mt19937 random(std::random_device{}());
    constexpr std::string_view digits = "0123456789abcdef";
    std::string name(kTemporaryPrefix);
    std::uint32_t value = random();
    for (std::size_t digit = 0; digit < kTemporaryDigits; ++digit, value >>= 4)
        name += digits[value & 0xF];
    return folder / name;
}

bool isTemporaryName(const FilePath& fileName) { return matchesPattern(fileName.native()); }

FilePath temporaryNameWildcard() { return std::string(kTemporaryPrefix) + "*"; }

FilePath keptOriginalName(const FilePath& fileName, int attempt)
{
    FilePath name = fileName.stem();
    name += FilePath(u8" (原来的");
    if (attempt > 1)
        name += std::string(" ").append(std::to_string(attempt));
    name += ")";
    name += fileName.extension();
    return name;
}

} // namespace qqam
