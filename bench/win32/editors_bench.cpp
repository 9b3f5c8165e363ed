// The Windows program's editors under Wine. Keystroke to preview: a character
// sent to an editor's edit box until the window's paints are done; the
// reference is a bare EDIT whose changes a bare STATIC shows. Save: the
// preview's snapshot as BMP and its atomic write through the services, the
// file dialog left out; the reference writes as many bytes and moves them
// into place with the same calls. The 640 × 640 copy and PNG save are set
// against the save button's own path.
#include "stats.h"

#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/text_window.h"
#include "runtime/win32/kinds/live_control.h"
#include "runtime/win32/live_window.h"
#include "runtime/win32/picture_transfer.h"
#include "runtime/win32/png_encoder.h"
#include "runtime/win32/wide_text.h"
#include "runtime/win32/win32_runtime.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qqam::bench {
namespace {

constexpr int kKeystrokes = 1000;
constexpr int kSaves = 1000;
// Avatars hold a few characters: every fourth key starts the text anew.
constexpr int kLongestText = 4;
constexpr std::wstring_view kKeys = L"禾木头像qq字心";

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

struct Editor {
    const char* name;
    Identifier window;
    Identifier edit;
    // The control whose caption follows the edit box.
    Identifier caption;
    // The control that the user sees as the preview and that is saved.
    Identifier preview;
    ControlKind previewKind;
};

constexpr Editor kHeart{"heart", 中国心窗口::window, 中国心窗口::编辑框1, 中国心窗口::透明标签1,
                        中国心窗口::图片框1, ControlKind::PictureBox};
constexpr Editor kText{"text", 纯文字窗口::window, 纯文字窗口::编辑框1, 纯文字窗口::标签1, 纯文字窗口::标签1,
                       ControlKind::Label};

// Lets Wine map and paint the windows before any clock starts.
void settle()
{
    for (const auto start = Clock::now(); Clock::now() - start < std::chrono::milliseconds(300); Sleep(1)) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// The preview may be a label over a picture, so all of the window's pending
// paints count, and nothing more is invalidated.
double strike(HWND edit, HWND window, int index)
{
    if (index % kLongestText == 0)
        SendMessageW(edit, EM_SETSEL, 0, -1);
    const auto start = Clock::now();
    SendMessageW(edit, WM_CHAR, kKeys[index % kKeys.size()], 1);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return microsecondsSince(start);
}

// Microseconds per keystroke; one round of the keys first fills the glyph caches.
std::vector<double> typeInto(HWND edit)
{
    const HWND window = GetAncestor(edit, GA_ROOT);
    for (int i = 0; i < int(kKeys.size()); ++i)
        strike(edit, window, i);
    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i)
        times.push_back(strike(edit, window, i));
    return times;
}

std::wstring windowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return text;
}

LRESULT CALLBACK bareWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        const HWND label = GetDlgItem(window, 2);
        SetWindowTextW(label, windowText(reinterpret_cast<HWND>(lParam)).c_str());
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A top-level window that destroys itself with its children.
struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

OwnedWindow bareWindow(SIZE previewSize)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = bareWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"bare editor";
    RegisterClassW(&windowClass);
    OwnedWindow window(CreateWindowExW(0, L"bare editor", L"bare editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                       previewSize.cx + 40, previewSize.cy + 100, nullptr, nullptr, instance,
                                       nullptr));
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 24,
                    window.get(), reinterpret_cast<HMENU>(1), instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 30, previewSize.cx, previewSize.cy, window.get(),
                    reinterpret_cast<HMENU>(2), instance, nullptr);
    return window;
}

std::vector<double> typeIntoBareLabel(SIZE previewSize)
{
    const OwnedWindow window = bareWindow(previewSize);
    settle();
    const std::vector<double> times = typeInto(GetDlgItem(window.get(), 1));
    if (windowText(GetDlgItem(window.get(), 2)) != windowText(GetDlgItem(window.get(), 1)))
        fail("the bare label does not show the typed text");
    return times;
}

HWND handleOf(Win32Runtime& runtime, Identifier window, Identifier control)
{
    const LiveControl* live = runtime.liveControl(window, control);
    if (!live || !live->handle())
        fail("control " + std::to_string(control) + " of window " + std::to_string(window) + " is missing");
    return live->handle();
}

SIZE sizeOf(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return {area.right - area.left, area.bottom - area.top};
}

std::string summary(const std::vector<double>& times)
{
    return "median " + fixed(median(times), 0) + " µs, p99 " + fixed(percentile(times, 0.99), 0) + " µs";
}

void checkCaption(const Editor& editor, HWND edit)
{
    std::optional<Value> caption = ReadProperty(editor.window, editor.caption, 8);
    if (!caption || asText(*caption) != fromWide(windowText(edit)))
        fail(std::string("the ") + editor.name + " preview does not show the typed text");
    ReleaseValue(std::move(*caption));
}

void measureKeystrokes(Win32Runtime& runtime, const Editor& editor)
{
    const HWND edit = handleOf(runtime, editor.window, editor.edit);
    const std::vector<double> times = typeInto(edit);
    checkCaption(editor, edit);
    const std::vector<double> reference =
        typeIntoBareLabel(sizeOf(handleOf(runtime, editor.window, editor.preview)));
    const double ratio = median(times) / median(reference);
    printRow({.figure = std::string("Keystroke to preview under Wine, ") + editor.name + " editor (" +
                        std::to_string(kKeystrokes) + " keys)",
              .measured = summary(times),
              .reference = "bare EDIT → STATIC: " + summary(reference),
              .result = fixed(median(times) / 1000, 3) + " ms median (" + fixed(ratio, 2) + "×)",
              .goal = "< 1 ms median",
              .met = median(times) < 1000});
}

struct FileCloser {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileCloser>;

// The least an atomic save does: write beside the target, flush, move over it.
bool writeBare(const std::filesystem::path& target, const std::string& bytes)
{
    const std::filesystem::path temporary = target.wstring() + L".tmp";
    {
        const FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (file.get() == INVALID_HANDLE_VALUE ||
            !::WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !FlushFileBuffers(file.get()))
            return false;
    }
    return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

struct SaveTimes {
    std::vector<double> snapshot;
    std::vector<double> save;
    std::vector<double> reference;
};

// The editor's save and the reference take turns, so that the disk's busy
// moments fall on both alike. Milliseconds.
SaveTimes timeSaves(const Editor& editor, const std::filesystem::path& folder)
{
    const Integer handle = GetWindowHandle({editor.window, editor.preview, editor.previewKind});
    const std::string fileName = fromWide((folder / (std::string(editor.name) + ".bmp")).wstring());
    const std::filesystem::path referenceName = folder / "reference.bmp";
    SaveTimes times;
    for (int i = 0; i < kSaves; ++i) {
        const auto start = Clock::now();
        std::optional<ByteString> picture = TakeSnapshot(handle);
        if (!picture)
            fail("a snapshot failed");
        times.snapshot.push_back(microsecondsSince(start) / 1000);
        if (!WriteToFile(fileName, *picture))
            fail("a write failed");
        times.save.push_back(microsecondsSince(start) / 1000);
        const std::string bytes(picture->size(), 'b');
        ReleaseValue(std::move(*picture));
        const auto referenceStart = Clock::now();
        if (!writeBare(referenceName, bytes))
            fail("a reference save failed");
        times.reference.push_back(microsecondsSince(referenceStart) / 1000);
    }
    return times;
}

// The save button's median, in milliseconds, for the larger pictures' rows.
double measureSaves(const Editor& editor, const std::filesystem::path& folder)
{
    const SaveTimes times = timeSaves(editor, folder);
    const double saved = median(times.save);
    const double ratio = saved / median(times.reference);
    printRow({.figure = std::string("Save under Wine, ") + editor.name + " editor (" + std::to_string(kSaves) +
                        " saves)",
              .measured = "median " + fixed(saved, 3) + " ms, of which snapshot and BMP " +
                          fixed(median(times.snapshot), 3) + " ms",
              .reference = "CreateFileW, WriteFile, FlushFileBuffers, MoveFileExW: median " +
                           fixed(median(times.reference), 3) + " ms",
              .result = fixed(saved, 3) + " ms median (" + fixed(ratio, 2) + "×)",
              .goal = "< 1 ms median",
              .met = saved < 1});
    return saved;
}

constexpr int kLargePictures = 100;

// 复制 640 × 640 and a 640 × 640 PNG through 另存为…, without the menu and the
// dialog: drawn anew at 640, encoded by WIC, then on the clipboard or written
// through the runtime's file writing. Milliseconds.
std::pair<std::vector<double>, std::vector<double>> timeLargePictures(LiveWindow& window, Identifier preview,
                                                                         const std::string& fileName)
{
    std::vector<double> copies;
    std::vector<double> saves;
    for (int i = 0; i < kLargePictures; ++i) {
        auto start = Clock::now();
        const auto bmp = window.snapshotAtWidth(preview, 640);
        const auto png = bmp ? pngFromBmp(*bmp) : std::nullopt;
        if (!png || copyToClipboard(nullptr, PictureFiles{*bmp, *png}))
            fail("a 640 copy failed");
        copies.push_back(microsecondsSince(start) / 1000);
        start = Clock::now();
        const auto saved = window.snapshotAtWidth(preview, 640);
        const auto encoded = saved ? pngFromBmp(*saved) : std::nullopt;
        if (!encoded || !WriteToFile(fileName, *encoded))
            fail("a 640 PNG save failed");
        saves.push_back(microsecondsSince(start) / 1000);
    }
    return {copies, saves};
}

void measureLargePictures(Win32Runtime& runtime, const Editor& editor, const std::filesystem::path& folder,
                          double buttonSave)
{
    const std::string fileName = fromWide((folder / (std::string(editor.name) + " 640.png")).wstring());
    LiveWindow* window = runtime.liveWindow(editor.window);
    if (!window)
        fail("the editor is not open");
    const auto [copies, saves] = timeLargePictures(*window, editor.preview, fileName);
    const std::string reference = "the save button's snapshot and write: median " + fixed(buttonSave, 3) + " ms";
    for (const auto& [what, times] : {std::pair{"复制 640 × 640", &copies}, std::pair{"640 × 640 PNG saved", &saves}})
        printRow({.figure = std::string(what) + " under Wine, " + editor.name + " editor (" +
                            std::to_string(kLargePictures) + " times)",
                  .measured = "median " + fixed(median(*times), 1) + " ms, p99 " + fixed(percentile(*times, 0.99), 1) +
                              " ms",
                  .reference = reference,
                  .result = fixed(median(*times), 1) + " ms median (" + fixed(median(*times) / buttonSave, 1) + "×)",
                  .goal = "< 100 ms",
                  .met = percentile(*times, 0.99) < 100});
}

// A fresh folder for the saved files, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() : path_(std::filesystem::temp_directory_path() / ("qqam-bench-" + std::to_string(GetCurrentProcessId())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace
} // namespace qqam::bench

int main()
{
    using namespace qqam;
    using namespace qqam::bench;
    Win32Runtime runtime(programWindows());
    for (const Editor* editor : {&kHeart, &kText})
        if (!runtime.loadWindow(editor->window))
            fail(std::string("the ") + editor->name + " editor did not open");
    settle();
    const TemporaryFolder folder;
    for (const Editor* editor : {&kHeart, &kText}) {
        measureKeystrokes(runtime, *editor);
        const double buttonSave = measureSaves(*editor, folder.path());
        measureLargePictures(runtime, *editor, folder.path(), buttonSave);
    }
    return 0;
}
