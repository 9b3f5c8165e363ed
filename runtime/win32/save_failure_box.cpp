/*
 * Puts a failure into words and shows it in a warning box. The category of the error code decides
 * who words it: the category itself for save policy and errno codes, the system for the rest.
 * tellSaveFailure adds a common reason where the code maps to one and passes both on to the
 * message text.
 */
#include "runtime/win32/save_failure_box.h"

#include "runtime/core/failure_reasons.h"
#include "runtime/core/file_saving.h"
#include "runtime/core/save_failure.h"
#include "runtime/win32/wide_text.h"

#include <memory>

namespace qqam {
namespace {

// In the user's language, as the system words it; the save policy's own in
// its words, and an errno number's as the C library words it.
std::wstring systemMessage(std::error_code reason)
{
    // The Windows category must stay out of this branch: its message() calls this function and
    // would recurse without end.
    if (reason.category() == saveCategory() || reason.category() == std::generic_category())
        return wideFromUtf8(reason.message());
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer to fill
    // in, hence the cast; the text then has to be freed with LocalFree.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(reason.value()), 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
    return length ? std::wstring(text, length) : L"错误 " + std::to_wstring(reason.value());
}

class WindowsErrors final : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }
    std::string message(int code) const override
    {
        std::wstring words = systemMessage(std::error_code(code, *this));
        // Trims the line break that ends system messages. If nothing but blanks is found, npos + 1
        // wraps to 0 and the whole text is erased.
        words.erase(words.find_last_not_of(L" \r\n") + 1);
        return utf8FromWide(words);
    }
};

} // namespace

const std::error_category& windowsErrors()
{
    // Error categories compare by address, so there has to be exactly one instance.
    static const WindowsErrors category;
    return category;
}

std::error_code lastWindowsError(DWORD fallback)
{
    // Has to be read before any other call can overwrite it. Zero gives way to the fallback, since
    // a code of 0 would read as success.
    const DWORD error = GetLastError();
    return {int(error ? error : fallback), windowsErrors()};
}

void tellFailure(HWND owner, std::string_view title, std::string_view text)
{
    MessageBoxW(owner, wideFromUtf8(text).c_str(), wideFromUtf8(title).c_str(), MB_OK | MB_ICONWARNING);
}

void tellSaveFailure(HWND owner, const std::wstring& fileName, const WriteResult& result)
{
    const std::error_code reason = result.error;
    const std::string words = utf8FromWide(systemMessage(reason));
    std::optional<FailureReason> common;
    // The same number means different things in the two sets: 13 is EACCES as an errno but
    // ERROR_INVALID_DATA in Windows. A save policy code maps to neither and leaves the common
    // reason empty.
    if (reason.category() == std::generic_category())
        common = reasonOfErrno(reason.value());
    else if (reason.category() != saveCategory())
        common = reasonOfWindowsError(DWORD(reason.value()));
    tellFailure(owner, kSaveFailureTitle, saveFailureMessage(utf8FromWide(fileName), result, reasonText(common, words)));
}

} // namespace qqam
