#include "runtime/core/file_saving.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace qqam {
namespace {

constexpr std::string_view kTemporaryPrefix = ".qqam-";
constexpr std::size_t kTemporaryDigits = 8;

class SaveCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "qqam-save"; }
    std::string message(int) const override { return "没有取到头像的图像，原来的文件没有改动"; }
};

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

// The old content stays until the room for the new one is there, and a
// shorter picture leaves no tail of the longer one behind. Only a crash in
// the middle of the writes can mix the two.
std::error_code rewriteInPlace(FileSystem& system, const FilePath& target, Bytes data)
{
    const Opened opened = system.openInPlace(target);
    if (!opened.file)
        return opened.error;
    OpenFile& file = *opened.file;
    const std::uint64_t oldSize = file.size();
    if (data.size() > oldSize) {
        if (const std::error_code failed = file.reserve(data.size()))
            return firstOf(file.cut(oldSize), failed);
    }
    if (const std::error_code failed = file.write(data, 0))
        return failed;
    return firstOf(file.cut(data.size()), file.flush());
}

std::error_code replaceWhole(Opened& temporary, FileSystem& system, const FilePath& target, Bytes data)
{
    OpenFile& file = *temporary.file;
    if (const std::error_code failed = firstOf(file.write(data, 0), file.flush()))
        return failed;
    return system.replace(file, target);
}

std::error_code save(FileSystem& system, const FilePath& target, Bytes data, InPlace inPlace)
{
    const TargetState state = system.inspect(target);
    if (state.error)
        return state.error;
    if (state.standing == Standing::Folder)
        return system.refusal(Refusal::Folder);
    const bool replacing = state.standing != Standing::Missing;
    // Checked by permission bits as well, since an administrator may write
    // anything and would otherwise replace a file its owner marked read-only.
    if (replacing && (state.standing == Standing::Other || !state.writable))
        return system.refusal(Refusal::ReadOnly);
    removeStaleTemporaries(system, target.parent_path());
    Opened temporary = system.openTemporary(target, replacing);
    if (temporary.file)
        return replaceWhole(temporary, system, target, data);
    const bool inPlaceServes = replacing && inPlace == InPlace::Allowed && temporary.obstacle != Obstacle::None;
    return inPlaceServes ? rewriteInPlace(system, target, data) : temporary.error;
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

WriteResult saveFile(FileSystem& system, const FilePath& name, Bytes data, InPlace inPlace)
{
    // A picture that could not be taken is never written over the old one.
    if (data.empty())
        return {SaveError::NoPicture};
    return {save(system, system.resolve(name), data, inPlace)};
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

} // namespace qqam
