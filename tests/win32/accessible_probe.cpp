// accessible_probe HWND...: what a screen reader in another process hears of
// each window's client area through Active Accessibility, one line each,
// "role<TAB>name<TAB>value<TAB>description<TAB>shortcut" in UTF-8; "-" where the window
// answers nothing. "+HWND" adds a line for each of its children without a
// window of their own: "role<TAB>name<TAB>state".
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

VARIANT childId(long id)
{
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

long integer(const VARIANT& value) { return value.vt == VT_I4 ? value.lVal : 0; }

std::string describe(IAccessible& object)
{
    const VARIANT self = childId(CHILDID_SELF);
    VARIANT role{};
    object.get_accRole(self, &role);
    std::string line = std::to_string(integer(role));
    line += '\t' + text([&](BSTR* out) { return object.get_accName(self, out); });
    line += '\t' + text([&](BSTR* out) { return object.get_accValue(self, out); });
    line += '\t' + text([&](BSTR* out) { return object.get_accDescription(self, out); });
    line += '\t' + text([&](BSTR* out) { return object.get_accKeyboardShortcut(self, out); });
    return line;
}

std::string describeParts(IAccessible& object)
{
    long count = 0;
    object.get_accChildCount(&count);
    std::string lines;
    for (long id = 1; id <= count; ++id) {
        const VARIANT child = childId(id);
        VARIANT role{};
        VARIANT state{};
        object.get_accRole(child, &role);
        object.get_accState(child, &state);
        lines += std::to_string(integer(role)) + '\t' +
                 text([&](BSTR* out) { return object.get_accName(child, out); }) + '\t' +
                 std::to_string(integer(state)) + '\n';
    }
    return lines;
}

std::string describe(HWND window, bool withParts)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), kAccessibleId,
                                          reinterpret_cast<void**>(&object))))
        return "-";
    std::string lines = describe(*object);
    if (withParts)
        lines += '\n' + describeParts(*object);
    object->Release();
    if (lines.ends_with('\n'))
        lines.pop_back();
    return lines;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (int i = 1; i < argc; ++i) {
        const bool withParts = argv[i][0] == L'+';
        const auto window =
            reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[i] + (withParts ? 1 : 0), nullptr, 10)));
        std::printf("%s\n", describe(window, withParts).c_str());
    }
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
