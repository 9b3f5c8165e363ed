// drop_target FOLDER: a window titled "drop target" that takes drops through
// OLE, as a chat window or Explorer does, and leaves in FOLDER what it saw:
// "entered" once a drag comes over it; on the drop, "image.png" with the
// bytes of the "PNG" format, "dropped.png" a copy of the first file of
// CF_HDROP and "files" its name (UTF-8). It ends after the drop.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <string>

namespace {

// Set once in wmain before the window accepts drops, since every file is written below it.
std::wstring folder;

void writeFile(const wchar_t* name, const void* bytes, std::size_t size)
{
    // CREATE_ALWAYS empties a file left from an earlier run. If it cannot be opened nothing is
    // written, and the absent file is the only sign.
    const HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes, DWORD(size), &written, nullptr);
    CloseHandle(file);
}

// After true the caller owns the medium and has to pass it to ReleaseStgMedium.
bool readFormat(IDataObject* data, CLIPFORMAT format, STGMEDIUM& medium)
{
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return SUCCEEDED(data->GetData(&wanted, &medium)) && medium.tymed == TYMED_HGLOBAL;
}

void keepPng(IDataObject* data)
{
    STGMEDIUM medium{};
    // Registering a name that is already known returns the same number in every process of the
    // session, so this matches the drag source's format.
    if (!readFormat(data, CLIPFORMAT(RegisterClipboardFormatW(L"PNG")), medium))
        return;
    if (const void* bytes = GlobalLock(medium.hGlobal)) {
        writeFile(L"image.png", bytes, GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
}

void keepFile(IDataObject* data)
{
    STGMEDIUM medium{};
    if (!readFormat(data, CF_HDROP, medium))
        return;
    const auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    std::wstring name(MAX_PATH * 4, L'\0');
    // DragQueryFileW returns the length without the terminating zero, so the buffer of 1040
    // characters shrinks to the name itself, or to nothing if the lock failed.
    name.resize(drop ? DragQueryFileW(drop, 0, name.data(), UINT(name.size())) : 0);
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    if (name.empty())
        return;
    CopyFileW(name.c_str(), (folder + L"\\dropped.png").c_str(), FALSE);
    // A length of -1 makes the count include the terminating zero, whose place the newline takes
    // below: "a.png" gives 6 bytes, ending in a line break.
    std::string utf8(std::size_t(WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, utf8.data(), int(utf8.size()), nullptr, nullptr);
    utf8.back() = '\n';
    writeFile(L"files", utf8.data(), utf8.size());
}

// The only instance lives on wmain's stack, so the reference count is a constant and Release never
// deletes. It must outlive the registration, which RevokeDragDrop ends.
class Target final : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        *object = IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        // An empty file is enough, as its existence is the message.
        writeFile(L"entered", "", 0);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        keepPng(data);
        keepFile(data);
        *effect = DROPEFFECT_COPY;
        // Ends the loop in wmain, but only after both formats have been saved.
        PostQuitMessage(0);
        return S_OK;
    }
};

} // namespace

int wmain(int count, wchar_t** arguments)
{
    if (count != 2)
        return 2;
    folder = arguments[1];
    // RegisterDragDrop fails on a thread where OLE has not been initialised, so this has to come
    // first.
    OleInitialize(nullptr);
    // STATIC is a predefined class, which spares registering one with its own window procedure.
    const HWND window = CreateWindowExW(0, L"STATIC", L"drop target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 300,
                                        200, nullptr, nullptr, nullptr, nullptr);
    Target target;
    if (!window || FAILED(RegisterDragDrop(window, &target)))
        return 1;
    MSG message;
    // Comparing with 0 ends the loop on WM_QUIT and also on an error, which GetMessageW reports as
    // -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    RevokeDragDrop(window);
    OleUninitialize();
    return 0;
}
