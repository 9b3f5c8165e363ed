/*
 * Checks what another process hears of the program's windows through Active Accessibility. Each
 * test loads its windows and passes their handles as decimal numbers to the probe program, whose
 * output comes back through a pipe, is split into lines and tab-separated fields, and is compared
 * with the expected texts. The windows that must answer belong to the testing thread, so it pumps
 * messages for as long as the probe runs. Answers are matched to windows by position alone, in the
 * order the handles were given.
 */
#include "support/runtime_fixture.h"
#include "support/script.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/colour_grid.h"

#include <oleacc.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace qqam::testing {
namespace {

// What the probe heard of one window.
struct Heard {
    // Stays -1 when the probe answers "-" or prints no line for the window. A role that did not
    // arrive as an integer is printed as 0, so the two can be told apart.
    long role = -1;
    std::string name;
    std::string value;
    std::string description;
    std::string shortcut;
};

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');)
        fields.push_back(field);
    // getline yields no field after a trailing tab, so a role and a name followed by three empty
    // fields split into four, and "-" into one. The padding lets callers index up to fields[4]
    // unchecked.
    fields.resize(5);
    return fields;
}

std::wstring probePath()
{
    std::array<wchar_t, MAX_PATH> path{};
    GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    std::wstring folder(path.data());
    // If the path held no separator, npos + 1 would wrap to 0 and leave the bare file name.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"qqam_accessible_probe.exe";
}

struct ProbeRun {
    std::string output;
    // Keeps this value when the pipe or the process cannot be created, so that runProbe counts the
    // run as failed.
    DWORD exitCode = DWORD(-1);
};

// The probe's output once it has ended, the windows answering its questions
// meanwhile; nothing after a minute.
ProbeRun runProbeOnce(const std::wstring& arguments)
{
    // CreateProcessW may write into its command line, so it gets this modifiable string. The
    // quotes keep a path with spaces together, and `arguments` brings its own leading space.
    std::wstring command = L"\"" + probePath() + L"\"" + arguments;
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    ProbeRun run;
    // The pipe is read only after the wait below, so its buffer of 65536 bytes has to hold all
    // that the probe prints; a probe blocked on a full pipe could not end.
    if (!CreatePipe(&reading, &writing, &inherited, 1 << 16))
        return run;
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdOutput = writing;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const bool started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child holds its own copy by now. With this one still open, the ReadFile loop would never
    // see the end of the pipe and would block.
    CloseHandle(writing);
    if (started) {
        const ULONGLONG deadline = GetTickCount64() + 60'000;
        // The probe's questions reach the windows as messages to this thread, so waiting for the
        // process alone would leave each side waiting for the other. The wait also wakes for
        // messages, with WAIT_OBJECT_0 + 1, and pumps them; WAIT_OBJECT_0 means that the probe has
        // ended.
        while (GetTickCount64() < deadline &&
               MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, DWORD(deadline - GetTickCount64()),
                                         QS_ALLINPUT) != WAIT_OBJECT_0)
            pumpMessages();
        std::array<char, 4096> chunk{};
        DWORD read = 0;
        while (ReadFile(reading, chunk.data(), DWORD(chunk.size()), &read, nullptr) && read > 0)
            run.output.append(chunk.data(), read);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(reading);
    return run;
}

// The probe is a Wine process of its own, and on a loaded machine one died
// in the system's loader before it printed a word ("Inconsistency detected by
// ld.so"): a fault of the harness, not of what it listens to. Such a run is
// tried again, and said; a probe that ends well is taken at its word.
std::string runProbe(const std::wstring& arguments)
{
    constexpr int kTries = 3;
    for (int tried = 1;; ++tried) {
        ProbeRun run = runProbeOnce(arguments);
        // An exit code of 0 without output also counts as a failure. The third run's output is
        // returned whatever it is, so the caller may get an empty string.
        if ((run.exitCode == 0 && !run.output.empty()) || tried == kTries)
            return std::move(run.output);
        std::fprintf(stderr, "The accessibility probe ended with code %lu after %zu bytes; it runs again.\n",
                     run.exitCode, run.output.size());
    }
}

std::wstring numberOf(HWND window) { return std::to_wstring(reinterpret_cast<INT_PTR>(window)); }

std::vector<std::string> linesOf(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        // The probe's standard output is a text stream: each line ends in CR LF.
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<Heard> hear(const std::vector<HWND>& windows)
{
    std::wstring arguments;
    for (HWND window : windows)
        arguments += L" " + numberOf(window);
    std::vector<Heard> heard;
    for (const std::string& line : linesOf(runProbe(arguments))) {
        const auto fields = fieldsOf(line);
        // "-" is caught before stol, which throws on text without a number.
        heard.push_back({fields[0] == "-" ? -1 : std::stol(fields[0]), fields[1], fields[2], fields[3], fields[4]});
    }
    // If the probe printed fewer lines than there are windows, the rest become default entries
    // with role -1, so a test fails on a comparison instead of reading past the end.
    heard.resize(windows.size());
    return heard;
}

struct Expected {
    Identifier window;
    Identifier element; // the window's own element for the window itself
    long role;
    const char* name;
};

// Line breaks in a name reach the probe's output as spaces.
const char* const kInformation = "可制作中国心头像与纯文字头像    背景颜色与文字颜色可自行选择";

// Every element a screen reader meets, as Active Accessibility tells it to
// another process. The windows themselves are the system's client areas.
const Expected kTable[] = {
    {启动窗口::window, 启动窗口::own, ROLE_SYSTEM_CLIENT, "禾木QQ头像制作"},
    {启动窗口::window, 启动窗口::标签1, ROLE_SYSTEM_STATICTEXT, kInformation},
    {启动窗口::window, 启动窗口::按钮1, ROLE_SYSTEM_PUSHBUTTON, "中国心制作"},
    {启动窗口::window, 启动窗口::按钮2, ROLE_SYSTEM_PUSHBUTTON, "纯文字制作"},
    {启动窗口::window, 启动窗口::分组框1, ROLE_SYSTEM_GROUPING, "制作头像"},
    {中国心窗口::window, 中国心窗口::own, ROLE_SYSTEM_CLIENT, "我的中国心"},
    {中国心窗口::window, 中国心窗口::颜色选择器1, ROLE_SYSTEM_COMBOBOX, "文字颜色"},
    {中国心窗口::window, 中国心窗口::编辑框1, ROLE_SYSTEM_TEXT, "头像文字"},
    {中国心窗口::window, 中国心窗口::按钮1, ROLE_SYSTEM_PUSHBUTTON, "保存图片"},
    {中国心窗口::window, 中国心窗口::按钮2, ROLE_SYSTEM_PUSHBUTTON, "交流论坛"},
    {中国心窗口::window, 中国心窗口::图片框1, ROLE_SYSTEM_GRAPHIC, "头像预览"},
    {中国心窗口::window, 中国心窗口::透明标签1, ROLE_SYSTEM_STATICTEXT, "木"},
    {中国心窗口::window, 中国心窗口::分组框1, ROLE_SYSTEM_GROUPING, "预览"},
    {中国心窗口::window, 中国心窗口::分组框2, ROLE_SYSTEM_GROUPING, "中国心头像"},
    {纯文字窗口::window, 纯文字窗口::own, ROLE_SYSTEM_CLIENT, "禾木Q字"},
    {纯文字窗口::window, 纯文字窗口::标签2, ROLE_SYSTEM_STATICTEXT, "请输入:"},
    {纯文字窗口::window, 纯文字窗口::编辑框1, ROLE_SYSTEM_TEXT, "请输入"},
    {纯文字窗口::window, 纯文字窗口::颜色选择器1, ROLE_SYSTEM_COMBOBOX, "背景颜色"},
    {纯文字窗口::window, 纯文字窗口::颜色选择器2, ROLE_SYSTEM_COMBOBOX, "文字颜色"},
    {纯文字窗口::window, 纯文字窗口::标签1, ROLE_SYSTEM_GRAPHIC, "头像预览"},
    {纯文字窗口::window, 纯文字窗口::按钮1, ROLE_SYSTEM_PUSHBUTTON, "保存"},
    {纯文字窗口::window, 纯文字窗口::按钮2, ROLE_SYSTEM_PUSHBUTTON, "论坛"},
    {纯文字窗口::window, 纯文字窗口::分组框1, ROLE_SYSTEM_GROUPING, "纯文字头像"},
};

class ScreenReader : public Win32RuntimeTest {
protected:
    HWND windowOf(const Expected& row)
    {
        const LiveWindow& window = load(row.window);
        return row.element == window.description().ownElement().id ? window.handle()
                                                                    : handleOf(row.window, row.element);
    }

    Heard hearOne(HWND window) { return hear({window}).front(); }
};

TEST_F(ScreenReader, HearsEveryElementWithItsRoleAndName)
{
    std::vector<HWND> windows;
    for (const Expected& row : kTable) {
        // All handles are gathered first and asked about in one probe run, so heard[i] belongs to
        // kTable[i]. A missing handle ends the test before the probe starts.
        windows.push_back(windowOf(row));
        ASSERT_TRUE(windows.back()) << row.name;
    }
    const std::vector<Heard> heard = hear(windows);
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        EXPECT_EQ(heard[i].role, kTable[i].role) << kTable[i].name;
        EXPECT_EQ(heard[i].name, kTable[i].name) << "role " << kTable[i].role;
        const bool saves = kTable[i].window != 启动窗口::window && (kTable[i].element == 中国心窗口::按钮1 ||
                                                                    kTable[i].element == 纯文字窗口::按钮1);
        EXPECT_EQ(heard[i].shortcut, saves ? "Ctrl+S" : "") << kTable[i].name;
    }
}

// Chosen in the drop-down with the keyboard: Home, then down to the row and along it.
void chooseWithKeys(HWND picker, int index)
{
    // With five colours to a row, index 15 becomes Home, 15 / 5 = 3 times Down, 15 % 5 = 0 times
    // Right, then Return.
    std::vector<WPARAM> keys{VK_HOME};
    keys.insert(keys.end(), std::size_t(index / colour_grid::kColumns), VK_DOWN);
    keys.insert(keys.end(), std::size_t(index % colour_grid::kColumns), VK_RIGHT);
    keys.push_back(VK_RETURN);
    // Queued before the space is sent, so that the keys are already waiting when the space opens
    // the drop-down.
    for (const WPARAM key : keys)
        PostMessageW(picker, WM_KEYDOWN, key, 1);
    SendMessageW(picker, WM_KEYDOWN, VK_SPACE, 1);
    pumpMessages();
}

TEST_F(ScreenReader, HearsThePickersColourAndThePreviewBeforeAndAfterAChoice)
{
    SetForegroundWindow(load(中国心窗口::window).handle());
    const HWND picker = handleOf(中国心窗口::window, 中国心窗口::颜色选择器1);
    const HWND preview = handleOf(中国心窗口::window, 中国心窗口::图片框1);
    SetFocus(picker);
    const std::vector<Heard> before = hear({picker, preview});
    EXPECT_EQ(before[0].value, "紫罗兰色 #9000ff");
    EXPECT_EQ(before[0].description, "紫罗兰色 #9000ff");
    EXPECT_EQ(before[1].description, "红心上有五颗黄星，文字“木”，文字颜色 紫罗兰色 #9000ff");
    chooseWithKeys(picker, 15);
    const std::vector<Heard> after = hear({picker, preview});
    EXPECT_EQ(after[0].value, "蓝色 #0000ff");
    EXPECT_EQ(after[1].description, "红心上有五颗黄星，文字“木”，文字颜色 蓝色 #0000ff");
}

TEST_F(ScreenReader, HearsTheDropDownAsAListOfColoursWithTheHighlightFocused)
{
    SetForegroundWindow(load(中国心窗口::window).handle());
    const HWND picker = handleOf(中国心窗口::window, 中国心窗口::颜色选择器1);
    SetFocus(picker);
    std::vector<std::string> lines;
    Script::start({[&] { PostMessageW(picker, WM_KEYDOWN, VK_DOWN, 1); },
                   [&] {
                       // Runs inside a script step because the drop-down has to stay open while
                       // the probe questions it. Escape is posted only once the lines are in.
                       lines = linesOf(runProbe(L" +" + numberOf(shownDropDown())));
                       PostMessageW(picker, WM_KEYDOWN, VK_ESCAPE, 1);
                   }});
    SendMessageW(picker, WM_KEYDOWN, VK_SPACE, 1);
    pumpMessages();
    Script::stop();
    // One line for the list itself, one for each colour and one for the entry after them. A part's
    // line is therefore at its index + 1, and stopping here on a wrong count protects that
    // indexing.
    ASSERT_EQ(lines.size(), std::size_t(1 + colour_grid::kCount + 1));
    EXPECT_EQ(fieldsOf(lines[0])[0], std::to_string(ROLE_SYSTEM_LIST));
    const std::string listItem = std::to_string(ROLE_SYSTEM_LISTITEM);
    // Violet opens highlighted, top right; Down moves to olive below it.
    const struct {
        int item;
        const char* name;
        bool focused;
    } parts[] = {{0, "黑色 #000000", false}, {4, "紫罗兰色 #9000ff", false}, {9, "橄榄色 #808000", true},
                 {19, "棕色 #804000", false}, {colour_grid::kOtherColours, "其他颜色…", false}};
    for (const auto& part : parts) {
        const auto fields = fieldsOf(lines[std::size_t(part.item + 1)]);
        EXPECT_EQ(fields[0], listItem) << part.name;
        EXPECT_EQ(fields[1], part.name);
        // In a part's line the third field is the state, where a window's line has its value.
        // Other state bits may be set as well, so the focused bit is tested alone.
        EXPECT_EQ((std::stol(fields[2]) & STATE_SYSTEM_FOCUSED) != 0, part.focused) << part.name;
    }
}

TEST_F(ScreenReader, HearsTheEditBoxsTextAsItsValue)
{
    load(纯文字窗口::window);
    EXPECT_EQ(hearOne(handleOf(纯文字窗口::window, 纯文字窗口::编辑框1)).value, "木");
}

} // namespace
} // namespace qqam::testing
