// planting_probe load NAME...: loads each library by its bare name the way a
// program does before it limits the search, so that the test can show a file
// planted beside a program is found under these names.
// planting_probe accessible TITLE: asks the window of that title for its
// accessible object, as a screen reader does, which makes the program load
// its accessibility library. Exits with 0 once the window answered.
#include <windows.h>

#include <string_view>

namespace {

int loadAll(int count, wchar_t** names)
{
    for (int index = 0; index < count; ++index)
        LoadLibraryW(names[index]);
    return 0;
}

int askAccessible(const wchar_t* title)
{
    const HWND window = FindWindowW(nullptr, title);
    DWORD_PTR answer = 0;
    if (!window || !SendMessageTimeoutW(window, WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT), SMTO_ABORTIFHUNG, 20000, &answer))
        return 1;
    return 0;
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    if (count >= 2 && std::wstring_view(arguments[1]) == L"load")
        return loadAll(count - 2, arguments + 2);
    if (count == 3 && std::wstring_view(arguments[1]) == L"accessible")
        return askAccessible(arguments[2]);
    return 2;
}
