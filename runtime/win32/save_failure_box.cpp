#include "runtime/win32/save_failure_box.h"

#include "runtime/core/file_saving.h"
#include "runtime/core/save_failure.h"

#include <memory>

namespace qqam {
namespace {

std::string toUtf8(std::wstring_view text)
{
    std::string utf8(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                                     nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), int(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::wstring fromUtf8(std::string_view text)
{
    std::wstring wide(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    return wide;
}

// In the user's language, as the system words it; the save policy's own in its words.
std::wstring systemMessage(std::error_code reason)
{
    if (reason.category() == saveCategory())
        return fromUtf8(reason.message());
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(reason.value()), 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
    return length ? std::wstring(text, length) : L"错误 " + std::to_wstring(reason.value());
}

} // namespace

void tellSaveFailure(HWND owner, const std::wstring& fileName, std::error_code reason)
{
    const std::wstring text = fromUtf8(saveFailureText(toUtf8(fileName), toUtf8(systemMessage(reason))));
    MessageBoxW(owner, text.c_str(), fromUtf8(kSaveFailureTitle).c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace qqam
