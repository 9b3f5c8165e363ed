// accessible_probe HWND...: what a screen reader in another process hears of
// each window's client area through Active Accessibility, one line each,
// "role<TAB>name<TAB>value<TAB>description" in UTF-8; "-" where the window
// answers nothing.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// mingw-w64's liboleacc holds no IID_IAccessible that the system accepts.
constexpr GUID kAccessibleId{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::string utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    // Tabs and line breaks inside a text would break the line's fields.
    for (char& byte : bytes)
        if (byte == '\t' || byte == '\n' || byte == '\r')
            byte = ' ';
    return bytes;
}

template <typename Read>
std::string text(Read read)
{
    BSTR value = nullptr;
    if (FAILED(read(&value)) || !value)
        return "";
    std::string result = utf8(value, int(SysStringLen(value)));
    SysFreeString(value);
    return result;
}

std::string describe(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), kAccessibleId,
                                          reinterpret_cast<void**>(&object))))
        return "-";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    object->get_accRole(self, &role);
    std::string line = std::to_string(role.vt == VT_I4 ? role.lVal : 0);
    line += '\t' + text([&](BSTR* out) { return object->get_accName(self, out); });
    line += '\t' + text([&](BSTR* out) { return object->get_accValue(self, out); });
    line += '\t' + text([&](BSTR* out) { return object->get_accDescription(self, out); });
    object->Release();
    return line;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (int i = 1; i < argc; ++i) {
        const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[i], nullptr, 10)));
        std::printf("%s\n", describe(window).c_str());
    }
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
