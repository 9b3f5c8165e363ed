#include "runtime/win32/file_writer.h"

#include "runtime/win32/save_failure_box.h"
#include "runtime/win32/wide_text.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

namespace qqam {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr DWORD kLongestPath = 32768;
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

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
        return {};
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

std::error_code refusal(DWORD attributes)
{
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
    return readOnly ? errorOf(ERROR_ACCESS_DENIED) : std::error_code{};
}

std::error_code writeAll(HANDLE file, Bytes data)
{
    while (!data.empty()) {
        DWORD written = 0;
        const DWORD portion = DWORD(std::min<std::size_t>(data.size(), 1u << 30));
        if (!WriteFile(file, data.data(), portion, &written, nullptr) || written == 0)
            return lastError();
        data.remove_prefix(written);
    }
    // On a full disk the data may fail only here.
    return FlushFileBuffers(file) ? std::error_code{} : lastError();
}

// A new file beside the one it replaces, under a name no other file has;
// deleted again unless moved into place. Named here rather than by
// GetTempFileNameW, which takes no folder deeper than MAX_PATH.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& path)
    {
        const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
        std::mt19937 random(std::random_device{}());
        for (int attempt = 0; attempt < kTemporaryNameTries && !file_; ++attempt) {
            std::array<wchar_t, 16> suffix{};
            std::swprintf(suffix.data(), suffix.size(), L"%08x", unsigned(random()));
            name_ = folder + L".qqam-" + suffix.data();
            file_ = owned(CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
            if (!file_ && GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        if (!file_) {
            error_ = lastError();
            name_.clear();
        }
    }
    ~TemporaryFile()
    {
        file_.reset();
        if (!name_.empty())
            DeleteFileW(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::error_code error() const { return error_; }
    std::error_code fill(Bytes data)
    {
        const std::error_code failed = writeAll(file_.get(), data);
        file_.reset();
        return failed;
    }
    std::error_code replace(const std::wstring& path, DWORD oldAttributes)
    {
        const bool exists = oldAttributes != INVALID_FILE_ATTRIBUTES;
        // ReplaceFileW carries them over itself on Windows, but not under Wine.
        if (exists)
            SetFileAttributesW(name_.c_str(), oldAttributes & kKeptAttributes);
        if (!exists || !ReplaceFileW(path.c_str(), name_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                     nullptr, nullptr)) {
            // Without a backup name this failure has taken the old file away
            // already; the new one is whole, and goes in its place.
            const bool moveInstead = !exists || GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
            if (!moveInstead)
                return lastError();
            if (!MoveFileExW(name_.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return lastError();
        }
        name_.clear();
        return {};
    }

private:
    std::wstring name_;
    FileHandle file_;
    std::error_code error_;
};

bool seekTo(HANDLE file, LONGLONG offset)
{
    LARGE_INTEGER position{};
    position.QuadPart = offset;
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN);
}

bool endAt(HANDLE file, LONGLONG size) { return seekTo(file, size) && SetEndOfFile(file); }

// The old content stays until the room for the new one is there: the part
// beyond the old end is written first, which takes that room on any file
// system. A shorter picture leaves no tail of the longer one behind.
std::error_code rewriteInPlace(const std::wstring& path, Bytes data)
{
    const FileHandle file =
        owned(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER old{};
    if (!file || !GetFileSizeEx(file.get(), &old))
        return lastError();
    const auto kept = std::size_t(std::min<LONGLONG>(old.QuadPart, LONGLONG(data.size())));
    if (data.size() > kept) {
        const std::error_code failed = seekTo(file.get(), old.QuadPart) ? writeAll(file.get(), data.substr(kept))
                                                                        : lastError();
        if (failed)
            return endAt(file.get(), old.QuadPart) ? failed : lastError();
    }
    if (!seekTo(file.get(), 0))
        return lastError();
    if (const std::error_code failed = writeAll(file.get(), data.substr(0, kept)))
        return failed;
    return endAt(file.get(), LONGLONG(data.size())) ? std::error_code{} : lastError();
}

} // namespace

WriteResult writeFileAtomically(Text fileName, Bytes data)
{
    const std::wstring full = fileName.empty() ? std::wstring() : fullPath(toWide(fileName));
    if (full.empty())
        return {errorOf(fileName.empty() || GetLastError() == ERROR_SUCCESS ? ERROR_INVALID_NAME : GetLastError())};
    const std::wstring path = followLinks(full);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (const std::error_code refused = refusal(attributes))
        return {refused};
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    TemporaryFile temporary(path);
    if (temporary.error())
        return {exists && temporary.error() == errorOf(ERROR_ACCESS_DENIED) ? rewriteInPlace(path, data)
                                                                           : temporary.error()};
    if (const std::error_code failed = temporary.fill(data))
        return {failed};
    return {temporary.replace(path, attributes)};
}

WriteResult writeFileTellingUser(Text fileName, Bytes data, HWND owner)
{
    const WriteResult result = writeFileAtomically(fileName, data);
    // No name is a dialog the user cancelled: nothing to tell.
    if (!result && !fileName.empty())
        tellSaveFailure(owner, toWide(fileName), result.error);
    return result;
}

} // namespace qqam
