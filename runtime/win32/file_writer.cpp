#include "runtime/win32/file_writer.h"

#include "runtime/win32/wide_text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

namespace qqam {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr DWORD kLongestPath = 32768;
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
constexpr std::size_t kZeros = 64 * 1024;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

std::error_code errorOf(DWORD code) { return {int(code), std::system_category()}; }
std::error_code lastError() { return errorOf(GetLastError()); }

FileHandle owned(HANDLE file) { return FileHandle(file == INVALID_HANDLE_VALUE ? nullptr : file); }

// The \\?\ form, which the API takes as it is and at any length.
std::wstring extendedPath(const std::wstring& full)
{
    if (full.starts_with(L"\\\\?\\"))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::wstring fullPath(const std::wstring& name)
{
    std::wstring path(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
    if (path.empty())
        return name;
    path.resize(GetFullPathNameW(name.c_str(), DWORD(path.size()), path.data(), nullptr));
    return extendedPath(path);
}

// The file at the end of a chain of links, so that the links keep pointing at
// the new picture; the path itself for a file that does not exist yet.
std::wstring followLinks(const std::wstring& path)
{
    const FileHandle file = owned(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return path;
    std::wstring final(kLongestPath, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file.get(), final.data(), DWORD(final.size()), VOLUME_NAME_DOS);
    if (length == 0 || length >= final.size())
        return path;
    final.resize(length);
    return final;
}

// Taken apart by hand: the \\?\ form is the system's, not the standard library's.
std::wstring folderOf(const FilePath& path)
{
    const std::wstring& name = path.native();
    return name.substr(0, name.find_last_of(L'\\'));
}

bool markForDeletion(HANDLE file, bool marked)
{
    FILE_DISPOSITION_INFO disposition{.DeleteFile = marked};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool seekTo(HANDLE file, std::uint64_t offset)
{
    LARGE_INTEGER position{};
    position.QuadPart = LONGLONG(offset);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN);
}

// A handle, and the name it was created under while it is not in place.
class Win32File final : public OpenFile {
public:
    Win32File(FileHandle handle, std::wstring name) : handle_(std::move(handle)), name_(std::move(name)) {}
    ~Win32File() override
    {
        handle_.reset();
        if (!name_.empty())
            DeleteFileW(name_.c_str());
    }
    Win32File(const Win32File&) = delete;
    Win32File& operator=(const Win32File&) = delete;

    std::error_code write(Bytes data, std::uint64_t offset) override
    {
        if (!seekTo(handle_.get(), offset))
            return lastError();
        while (!data.empty()) {
            DWORD written = 0;
            const DWORD portion = DWORD(std::min<std::size_t>(data.size(), 1u << 30));
            if (!WriteFile(handle_.get(), data.data(), portion, &written, nullptr) || written == 0)
                return lastError();
            data.remove_prefix(written);
        }
        return {};
    }
    std::error_code readAll(std::string& content) override
    {
        content.assign(std::size_t(size()), '\0');
        if (!seekTo(handle_.get(), 0))
            return lastError();
        for (std::size_t done = 0; done < content.size();) {
            DWORD read = 0;
            const DWORD portion = DWORD(std::min<std::size_t>(content.size() - done, 1u << 30));
            if (!ReadFile(handle_.get(), content.data() + done, portion, &read, nullptr))
                return lastError();
            if (read == 0)
                return errorOf(ERROR_HANDLE_EOF); // shorter than it said: another program is at it
            done += read;
        }
        return {};
    }
    std::error_code flush() override { return FlushFileBuffers(handle_.get()) ? std::error_code{} : lastError(); }
    // Writing is what takes room on any file system; the part beyond the old
    // end is the new data's to overwrite.
    std::error_code reserve(std::uint64_t size) override
    {
        const std::string zeros(kZeros, '\0');
        for (std::uint64_t end = this->size(); end < size;) {
            const auto portion = std::size_t(std::min<std::uint64_t>(size - end, zeros.size()));
            if (const std::error_code failed = write(std::string_view(zeros).substr(0, portion), end))
                return failed;
            end += portion;
        }
        return flush();
    }
    std::error_code cut(std::uint64_t size) override
    {
        return seekTo(handle_.get(), size) && SetEndOfFile(handle_.get()) ? std::error_code{} : lastError();
    }
    std::uint64_t size() override
    {
        LARGE_INTEGER size{};
        return GetFileSizeEx(handle_.get(), &size) ? std::uint64_t(size.QuadPart) : 0;
    }

    const std::wstring& name() const { return name_; }
    // The system stops guarding the file, which must now take its place or
    // be deleted by this program; closed, so that it can be moved.
    std::error_code release()
    {
        const bool unmarked = markForDeletion(handle_.get(), false);
        const std::error_code failed = unmarked ? std::error_code{} : lastError();
        handle_.reset();
        return failed;
    }
    // Under the target's name now, it is no longer this one's to delete.
    void keepOnClose() { name_.clear(); }

private:
    FileHandle handle_;
    std::wstring name_;
};

// Whether the token's user, or the owner it gives new files (the
// administrators for an elevated one), owns the file.
bool ownedByUs(const std::wstring& path)
{
    DWORD needed = 0;
    GetFileSecurityW(path.c_str(), OWNER_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::string descriptor(needed, '\0');
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (needed == 0 ||
        !GetFileSecurityW(path.c_str(), OWNER_SECURITY_INFORMATION, descriptor.data(), needed, &needed) ||
        !GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) || !owner)
        return false;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    const FileHandle tokenHandle(token);
    bool ours = false;
    for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
        DWORD size = 0;
        GetTokenInformation(token, kind, nullptr, 0, &size);
        std::string information(size, '\0');
        if (size && GetTokenInformation(token, kind, information.data(), size, &size)) {
            // Both records begin with the SID's address.
            const PSID sid = *reinterpret_cast<PSID*>(information.data());
            ours = ours || EqualSid(sid, owner);
        }
    }
    return ours;
}

std::chrono::seconds ageOf(const FILETIME& written)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    const std::uint64_t later = ticks(now);
    const std::uint64_t earlier = ticks(written);
    return std::chrono::seconds(later > earlier ? (later - earlier) / kTicksPerSecond : 0);
}

} // namespace

FilePath Win32FileSystem::resolve(const FilePath& name) { return followLinks(fullPath(name.native())); }

TargetState Win32FileSystem::inspect(const FilePath& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {}; // nothing there: where the name is wrong, making the file tells why
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {.standing = Standing::Folder};
    return {.standing = Standing::File, .writable = !(attributes & FILE_ATTRIBUTE_READONLY)};
}

Opened Win32FileSystem::openTemporary(const FilePath& target, bool)
{
    // Named here rather than by GetTempFileNameW, which takes no folder
    // deeper than MAX_PATH.
    const std::wstring folder = folderOf(target);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        std::wstring name = temporaryNameIn(folder).native();
        FileHandle file = owned(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) {
            // Where the mark cannot be set, the next save clears a leftover.
            markForDeletion(file.get(), true);
            return {std::make_unique<Win32File>(std::move(file), std::move(name))};
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    const DWORD error = GetLastError();
    return {nullptr, errorOf(error), error == ERROR_ACCESS_DENIED ? Obstacle::FolderTakesNoNewFiles : Obstacle::None};
}

Opened Win32FileSystem::openInPlace(const FilePath& target)
{
    FileHandle file = owned(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {nullptr, lastError()};
    return {std::make_unique<Win32File>(std::move(file), std::wstring())};
}

WriteResult Win32FileSystem::replace(OpenFile& temporary, const FilePath& target)
{
    auto& file = static_cast<Win32File&>(temporary);
    if (const std::error_code failed = file.release())
        return {failed};
    const wchar_t* name = file.name().c_str();
    const DWORD oldAttributes = GetFileAttributesW(target.c_str());
    if (oldAttributes == INVALID_FILE_ATTRIBUTES) {
        if (!calls_.moveFile(name, target.c_str(), kMoveFlags))
            return {lastError()};
        file.keepOnClose();
        return {};
    }
    // ReplaceFileW carries them over itself on Windows, but not under Wine.
    SetFileAttributesW(name, oldAttributes & kKeptAttributes);
    const std::wstring backup = temporaryNameIn(folderOf(target)).native();
    if (calls_.replaceFile(target.c_str(), name, backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        file.keepOnClose();
        DeleteFileW(backup.c_str());
        return {};
    }
    const DWORD error = GetLastError();
    // Every other outcome leaves both files under their own names.
    if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        return {errorOf(error)};
    // The old file has moved to the backup's name: the new one goes in its
    // place, or else the old one back.
    if (calls_.moveFile(name, target.c_str(), kMoveFlags)) {
        file.keepOnClose();
        DeleteFileW(backup.c_str());
        return {};
    }
    const DWORD moveError = GetLastError();
    if (calls_.moveFile(backup.c_str(), target.c_str(), kMoveFlags))
        return {errorOf(moveError)};
    return {errorOf(moveError), keepAside(backup, target)};
}

// The old picture, stranded under a temporary's name that the next save's
// sweep would take, moves to a name of its own; where even that fails it
// stays, and the user is told where.
FilePath Win32FileSystem::keepAside(const std::wstring& backup, const FilePath& target)
{
    const std::wstring folder = folderOf(target);
    const std::wstring fileName = target.native().substr(folder.size() + 1);
    for (int attempt = 1; attempt <= kTemporaryNameTries; ++attempt) {
        const FilePath kept = folder + L"\\" + keptOriginalName(fileName, attempt).native();
        if (calls_.moveFile(backup.c_str(), kept.c_str(), MOVEFILE_WRITE_THROUGH))
            return kept;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return backup;
}

std::vector<Leftover> Win32FileSystem::leftovers(const FilePath& folder)
{
    std::vector<Leftover> found;
    const std::wstring where = folder.native();
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileExW((where + L"\\" + temporaryNameWildcard().native()).c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const DWORD kind = entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
        if (kind != 0 || !isTemporaryName(entry.cFileName))
            continue;
        const std::wstring path = where + L"\\" + entry.cFileName;
        found.push_back({path, ownedByUs(path), ageOf(entry.ftLastWriteTime)});
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

void Win32FileSystem::remove(const FilePath& path) { DeleteFileW(path.c_str()); }

std::error_code Win32FileSystem::refusal(Refusal) const { return errorOf(ERROR_ACCESS_DENIED); }

Win32FileSystem& win32FileSystem()
{
    static Win32FileSystem system;
    return system;
}

WriteResult saveUnderGb18030Name(Text fileName, Bytes data)
{
    return saveFile(win32FileSystem(), toWide(fileName), data, InPlace::Allowed);
}

} // namespace qqam
