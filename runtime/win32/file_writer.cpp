#include "runtime/win32/file_writer.h"

#include "runtime/win32/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>

namespace qqam {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// A file that is deleted again unless it was moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring name) : name_(std::move(name)) {}
    ~TemporaryFile()
    {
        if (!name_.empty())
            DeleteFileW(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& name() const { return name_; }
    void keep() { name_.clear(); }

private:
    std::wstring name_;
};

std::wstring fullPath(const std::wstring& name)
{
    std::wstring path(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
    if (path.empty())
        return {};
    path.resize(GetFullPathNameW(name.c_str(), DWORD(path.size()), path.data(), nullptr));
    return path;
}

bool isWritableTarget(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

FileHandle createForWriting(const std::wstring& name)
{
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return FileHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool writeAll(const std::wstring& name, Bytes data)
{
    const FileHandle file = createForWriting(name);
    if (!file)
        return false;
    while (!data.empty()) {
        DWORD written = 0;
        const DWORD portion = DWORD(std::min<std::size_t>(data.size(), 1u << 30));
        if (!WriteFile(file.get(), data.data(), portion, &written, nullptr) || written == 0)
            return false;
        data.remove_prefix(written);
    }
    // On a full disk the data may fail only here; the old file stays whole.
    return FlushFileBuffers(file.get()) != FALSE;
}

} // namespace

bool writeFileAtomically(Text fileName, Bytes data)
{
    const std::wstring path = fileName.empty() ? std::wstring() : fullPath(toWide(fileName));
    if (path.empty() || !isWritableTarget(path))
        return false;
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    std::array<wchar_t, MAX_PATH> temporaryName{};
    if (folder.empty() || !GetTempFileNameW(folder.c_str(), L"qqa", 0, temporaryName.data()))
        return false;
    TemporaryFile temporary(temporaryName.data());
    if (!writeAll(temporary.name(), data) ||
        !MoveFileExW(temporary.name().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    temporary.keep();
    return true;
}

} // namespace qqam
