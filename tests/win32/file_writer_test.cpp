/*
 * Checks saving a file under a GB18030 name, from plain writes to failures the user must be told
 * about. The tests save into temporary or prepared folders, then compare both the file's contents
 * and the folder's listing, so a damaged old file and a forgotten temporary both show. Failures
 * that open a message box are watched by a second thread, which records the box and closes it so
 * that the blocked save can return. That watcher has to be running before the save starts.
 */
#include "support/runtime_fixture.h"

#include "export/export_avatar.h"
#include "forms/text_window.h"
#include "runtime/win32/file_writer.h"
#include "runtime/win32/wide_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cwctype>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace qqam::testing {
namespace {

using Files = std::vector<std::wstring>;

TEST(FileWriter, WritesTheWholeDataAndReplacesAnOldFile)
{
    const TemporaryFolder folder;
    const std::string name = folder.name(L"头像.bmp");
    // The first content is far longer than the second, so old bytes left behind a shorter new
    // picture would make the comparison below fail.
    const std::string first(70000, 'a');
    ASSERT_TRUE(saveUnderGb18030Name(name, first));
    EXPECT_EQ(readFile(folder.path() / L"头像.bmp"), first);
    ASSERT_TRUE(saveUnderGb18030Name(name, "second"));
    EXPECT_EQ(readFile(folder.path() / L"头像.bmp"), "second");
    EXPECT_EQ(folder.files(), Files{L"头像.bmp"}) << "no temporary file left beside it";
}

TEST(FileWriter, RefusesAReadOnlyFileAndLeavesItAsItWas)
{
    const TemporaryFolder folder;
    const std::string name = folder.name(L"kept.bmp");
    ASSERT_TRUE(saveUnderGb18030Name(name, "old"));
    SetFileAttributesW((folder.path() / L"kept.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(saveUnderGb18030Name(name, "new"));
    EXPECT_EQ(readFile(folder.path() / L"kept.bmp"), "old");
    EXPECT_EQ(folder.files(), Files{L"kept.bmp"});
}

struct RefusedTarget {
    const char* name;
    std::wstring relative; // to the test's folder; empty: no name at all
};

void PrintTo(const RefusedTarget& target, std::ostream* out) { *out << target.name; }

class RefusedTargets : public ::testing::TestWithParam<RefusedTarget> {};

TEST_P(RefusedTargets, FailWithoutLeavingAnythingBehind)
{
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / L"folder");
    const Files before = folder.files();
    // An empty entry is passed on as an empty name and is not joined to the folder, so the writer
    // really gets no name.
    const std::string name = GetParam().relative.empty() ? std::string() : folder.name(GetParam().relative);
    EXPECT_FALSE(saveUnderGb18030Name(name, "data"));
    EXPECT_EQ(folder.files(), before);
    // The existing folder is itself one of the targets, so its inside is checked as well as the
    // listing around it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / L"folder"));
}

INSTANTIATE_TEST_SUITE_P(Targets, RefusedTargets,
                         ::testing::Values(RefusedTarget{"no_name", L""},
                                           RefusedTarget{"a_folder", L"folder"},
                                           RefusedTarget{"missing_folder", L"missing\\a.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileWriter, ServiceWritesThroughTheSameWriter)
{
    const TemporaryFolder folder;
    Win32Runtime runtime(programWindows());
    EXPECT_TRUE(runtime.writeToFile(folder.name(L"a.bmp"), "BM"));
    EXPECT_EQ(readFile(folder.path() / L"a.bmp"), "BM");
}

TEST(FileWriter, ReplacingKeepsTheOldFilesAttributes)
{
    const TemporaryFolder folder;
    const std::string name = folder.name(L"hidden.bmp");
    ASSERT_TRUE(saveUnderGb18030Name(name, "old"));
    const std::wstring path = (folder.path() / L"hidden.bmp").wstring();
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(saveUnderGb18030Name(name, "new"));
    EXPECT_EQ(readFile(path), "new");
    // A new file simply renamed over the old one would bring its own attributes and lose the
    // hidden one.
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// A chain of folders whose path is longer than MAX_PATH, made and removed
// through \\?\ paths, which take any length.
class DeepFolder {
public:
    explicit DeepFolder(const std::filesystem::path& root) : path_(root)
    {
        // Each level adds a separator and 40 characters, and the loop ends once the path is longer
        // than MAX_PATH, which is 260. From a root of 60 characters the lengths are 101, 142, 183,
        // 224 and 265, so five levels are made. They are made one at a time because
        // CreateDirectoryW does not create missing parents.
        while (path_.native().size() <= MAX_PATH) {
            path_ /= std::wstring(40, L'深');
            EXPECT_TRUE(CreateDirectoryW(longForm(path_).c_str(), nullptr));
            levels_.push_back(path_);
        }
    }
    ~DeepFolder()
    {
        // RemoveDirectoryW takes only empty folders, so the files in the deepest level go first
        // and the levels follow from the innermost outwards. The root is not among the levels and
        // stays for its owner to remove.
        for (const std::wstring& file : files())
            DeleteFileW(longForm(path_ / file).c_str());
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
            RemoveDirectoryW(longForm(*level).c_str());
    }
    // A copy would remove the same folders a second time.
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // Needs a full path with backslashes, because the prefix turns off the system's usual tidying
    // of paths.
    static std::wstring longForm(const std::filesystem::path& path) { return L"\\\\?\\" + path.wstring(); }
    const std::filesystem::path& path() const { return path_; }
    std::vector<std::wstring> files() const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW((longForm(path_) + L"\\*").c_str(), &found);
        // FindFirstFileW already delivers the first entry, so the loop uses it before asking for
        // the next. A search that fails to open gives an empty list.
        for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
            if (std::wstring_view(found.cFileName) != L"." && std::wstring_view(found.cFileName) != L"..")
                names.emplace_back(found.cFileName);
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        return names;
    }
    // Returns at most the first 4096 bytes, enough for the short texts saved here. A file that
    // cannot be opened or read gives an empty string, just as an empty file does.
    std::string read(const std::wstring& file) const
    {
        const HANDLE handle = CreateFileW(longForm(path_ / file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        std::string data(4096, '\0');
        DWORD length = 0;
        if (handle == INVALID_HANDLE_VALUE || !ReadFile(handle, data.data(), DWORD(data.size()), &length, nullptr))
            length = 0;
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        data.resize(length);
        return data;
    }

private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> levels_;
};

TEST(FileWriter, WritesAndReplacesInAFolderDeeperThanMaxPath)
{
    const TemporaryFolder folder;
    // Declared after the temporary folder and so destroyed before it: the deep levels are gone
    // when the outer folder is cleaned up.
    const DeepFolder deep(folder.path());
    const std::string name = fromWide((deep.path() / L"头像.bmp").wstring());
    // Guards the premise: with a shorter path the test would pass without touching the long path
    // case.
    ASSERT_GT(toWide(name).size(), std::size_t(MAX_PATH));
    ASSERT_TRUE(saveUnderGb18030Name(name, "first"));
    // The first save creates the file and the second replaces it, so both ways are tried at this
    // depth.
    ASSERT_TRUE(saveUnderGb18030Name(name, "second"));
    EXPECT_EQ(deep.read(L"头像.bmp"), "second");
    EXPECT_EQ(deep.files(), Files{L"头像.bmp"}) << "no temporary file left beside it";
}

// What a message box shown by the program said; read, then closed as a user
// would, from a thread of its own while the program waits for the box.
struct ToldFailure {
    HWND owner;
    std::wstring title;
    std::wstring text;
};

// Polls the top-level windows every 10 ms from its own thread, since the thread that shows a box
// is held inside it until it closes. Create it before the call that may show a box. Each box is
// recorded before it is told to close, so told() is complete for that box as soon as the call
// returns.
class MessageBoxReader {
public:
    MessageBoxReader() : watcher_([this] { watch(); }) {}
    ~MessageBoxReader()
    {
        // The flag must be set before the join, or the loop would never end. The watcher finishes
        // its current pass and sleep first.
        stop_ = true;
        watcher_.join();
    }
    MessageBoxReader(const MessageBoxReader&) = delete;
    MessageBoxReader& operator=(const MessageBoxReader&) = delete;

    std::vector<ToldFailure> told() const
    {
        // The watcher may be appending at this moment, so the list is copied under the lock.
        const std::lock_guard lock(mutex_);
        return told_;
    }

private:
    static std::wstring textOf(HWND window)
    {
        // One extra place is kept for the terminating null. GetWindowTextW returns the count
        // without it, and the resize cuts it off again.
        std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
        return text;
    }
    static BOOL CALLBACK addStaticText(HWND child, LPARAM text)
    {
        std::array<wchar_t, 16> kind{};
        GetClassNameW(child, kind.data(), int(kind.size()));
        // The box's message sits in child controls of class Static. Their texts are joined in the
        // order the system lists them, and buttons are passed over.
        if (_wcsicmp(kind.data(), L"Static") == 0)
            reinterpret_cast<std::wstring*>(text)->append(textOf(child));
        return TRUE;
    }
    static BOOL CALLBACK readBox(HWND window, LPARAM self)
    {
        std::array<wchar_t, 16> kind{};
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        GetClassNameW(window, kind.data(), int(kind.size()));
        // Takes only visible windows of this process with class #32770, the system's dialog class.
        // Other programs' dialogs on the same desktop must be neither read nor closed.
        if (process == GetCurrentProcessId() && IsWindowVisible(window) && std::wstring_view(kind.data()) == L"#32770")
            reinterpret_cast<MessageBoxReader*>(self)->record(window);
        return TRUE;
    }
    void record(HWND box)
    {
        // A box can still be open on the next pass, because the closing message is only posted.
        // The set keeps it from being recorded twice; it needs no lock, as only the watcher thread
        // uses it.
        if (!closed_.insert(box).second)
            return;
        std::wstring text;
        EnumChildWindows(box, addStaticText, reinterpret_cast<LPARAM>(&text));
        {
            const std::lock_guard lock(mutex_);
            told_.push_back({GetWindow(box, GW_OWNER), textOf(box), text});
        }
        // Comes after the entry is stored: closing first could let the test read the list before
        // this box is in it.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    void watch()
    {
        while (!stop_) {
            EnumWindows(readBox, reinterpret_cast<LPARAM>(this));
            Sleep(10);
        }
    }

    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::vector<ToldFailure> told_;
    std::set<HWND> closed_;
    // Declared last because members are initialised in order: the thread starts using the flag,
    // the mutex and the lists at once, so they must exist by then.
    std::thread watcher_;
};

std::wstring systemWords(DWORD error)
{
    std::array<wchar_t, 512> text{};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text.data(), DWORD(text.size()), nullptr);
    // System messages end with a line break, which is cut here so the words can stand inside a
    // sentence. An error without a message gives length 0 and an empty string.
    while (length > 0 && iswspace(text[length - 1]))
        --length;
    return std::wstring(text.data(), length);
}

struct FailedSave {
    const char* name;
    std::wstring relative; // to the test's folder
    bool readOnly;         // a file there, marked read-only
    std::vector<DWORD> reasons; // each a reason the system may give
    std::wstring chinese;       // told before the system's words, for a common reason
};

void PrintTo(const FailedSave& save, std::ostream* out) { *out << save.name; }

class FailedSaves : public Win32RuntimeTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaves, AreToldInABoxOwnedByTheEditorAndLeaveEverythingAsItWas)
{
    using namespace 纯文字窗口;
    const TemporaryFolder folder;
    const std::wstring path = (folder.path() / GetParam().relative).wstring();
    if (GetParam().readOnly) {
        // The file has to be written before it is marked read-only, and both happen before the
        // listing that the save must leave unchanged.
        ASSERT_TRUE(saveUnderGb18030Name(fromWide(path), "old"));
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    // The editor is loaded before the save so that there is a window to own the box.
    const HWND editor = load(window).handle();
    const Files before = folder.files();
    std::vector<ToldFailure> told;
    {
        const MessageBoxReader reader;
        EXPECT_FALSE(runtime.writeToFile(fromWide(path), "new"));
        // Taken inside the block, because the reader and its list end with it.
        told = reader.told();
    }
    EXPECT_EQ(folder.files(), before);
    if (GetParam().readOnly) {
        EXPECT_EQ(readFile(path), "old");
    }
    // Exactly one box may appear, and the entries below are indexed only once that is certain.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].owner, editor);
    EXPECT_EQ(told[0].title, L"头像没有保存");
    const std::wstring start = L"无法把头像保存到“" + path + L"”。";
    EXPECT_EQ(told[0].text.substr(0, start.size()), start);
    // The reason begins after the marker, which is three characters long.
    const std::wstring reason = told[0].text.substr(told[0].text.find(L"原因：") + 3);
    const std::wstring& chinese = GetParam().chinese;
    // A common reason is told in Chinese with the system's words in full-width brackets after it.
    // Without a Chinese text the system's words stand alone.
    const auto toldAs = [&](DWORD error) {
        return chinese.empty() ? systemWords(error) : chinese + L"（" + systemWords(error) + L"）";
    };
    EXPECT_TRUE(std::ranges::any_of(GetParam().reasons, [&](DWORD error) { return reason == toldAs(error); }))
        << fromWide(reason);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSaves,
    ::testing::Values(FailedSave{"read_only_file", L"kept.bmp", true, {ERROR_ACCESS_DENIED}, L"没有在这里写入的权限"},
                      FailedSave{"vanished_folder", L"gone\\a.bmp", false, {ERROR_PATH_NOT_FOUND}, L"文件夹不存在"},
                      FailedSave{"forbidden_character", L"a<b.bmp", false, {ERROR_INVALID_NAME}, L""}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder prepared by tests/wine/locked_folders_test.sh, named in the variable.
std::optional<std::filesystem::path> preparedFolder(const wchar_t* variable)
{
    // The variable is set only for a prepared run. Without it the result is empty and the calling
    // test skips itself.
    const wchar_t* folder = _wgetenv(variable);
    return folder ? std::optional<std::filesystem::path>(folder) : std::nullopt;
}

std::vector<std::wstring> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().wstring());
    // The directory iterator promises no order, so the names are sorted to compare with fixed or
    // earlier lists.
    std::ranges::sort(names);
    return names;
}

TEST(PreparedFolder, ThatTakesNoNewFilesHasItsWritableFilesRewrittenInPlace)
{
    const auto folder = preparedFolder(L"QQAM_LOCKED_FOLDER");
    if (!folder)
        GTEST_SKIP() << "run by tests/wine/locked_folders_test.sh";
    const std::string picture(100, 'p');
    for (const wchar_t* file : {L"longer.bmp", L"shorter.bmp"}) {
        const WriteResult result = saveUnderGb18030Name(fromWide((*folder / file).wstring()), picture);
        EXPECT_TRUE(result) << fromWide(file) << ": error " << result.error.value();
        EXPECT_EQ(readFile(*folder / file), picture) << fromWide(file);
    }
    // A name not yet in the folder must fail, which also shows that the successes above did not
    // come from a folder that takes new files.
    EXPECT_FALSE(saveUnderGb18030Name(fromWide((*folder / L"new.bmp").wstring()), picture));
    EXPECT_EQ(filesIn(*folder), (Files{L"longer.bmp", L"shorter.bmp"}));
}

TEST(PreparedFolder, OnAFullDiskKeepsTheOldFileWhole)
{
    const auto folder = preparedFolder(L"QQAM_FULL_FOLDER");
    if (!folder)
        GTEST_SKIP() << "run by tests/wine/locked_folders_test.sh";
    const Files before = filesIn(*folder);
    // The picture is 1 << 17 = 131072 bytes, which the prepared disk must be too full to hold.
    const WriteResult result = saveUnderGb18030Name(fromWide((*folder / L"avatar.bmp").wstring()), std::string(1 << 17, 'p'));
    EXPECT_FALSE(result);
    // Windows has two error codes for a full disk, and either is accepted.
    EXPECT_TRUE(result.error == std::error_code(ERROR_DISK_FULL, std::system_category()) ||
                result.error == std::error_code(ERROR_HANDLE_DISK_FULL, std::system_category()))
        << result.error.value();
    EXPECT_EQ(readFile(*folder / L"avatar.bmp"), "old");
    EXPECT_EQ(filesIn(*folder), before) << "no temporary file is left behind";
}

TEST_F(Win32RuntimeTest, AnAvatarThatCouldNotBeTakenIsToldAndTheOldFileStays)
{
    using namespace 纯文字窗口;
    const TemporaryFolder folder;
    const std::wstring path = (folder.path() / L"头像.bmp").wstring();
    ASSERT_TRUE(saveUnderGb18030Name(fromWide(path), "old"));
    const HWND editor = load(window).handle();
    // The dialog confirms the name of the existing file, so an export that wrote before it had a
    // picture would spoil the old content.
    dialogAnswer = path;
    std::vector<ToldFailure> told;
    {
        const MessageBoxReader reader;
        // A preview that is not there gives no snapshot, as a failing one does.
        const Identifier noControl = 0x16010099;
        ExportAvatar({.window = window, .dialog = 通用对话框1, .source = noControl, .sourceKind = ControlKind::Label});
        told = reader.told();
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(folder.files(), Files{L"头像.bmp"});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].owner, editor);
    const std::wstring reason = told[0].text.substr(told[0].text.find(L"原因：") + 3);
    // The whole reason is compared: no system words follow it, unlike in the failed writes above.
    EXPECT_EQ(reason, L"没有取到头像的图像，原来的文件没有改动");
}

TEST_F(Win32RuntimeTest, ACancelledDialogTellsNothing)
{
    load(纯文字窗口::window);
    const MessageBoxReader reader;
    // An empty name is what a cancelled dialog leaves. The call still returns false, but a box
    // would have been recorded before it closed, so the empty list proves that none was shown.
    EXPECT_FALSE(runtime.writeToFile("", "data"));
    EXPECT_TRUE(reader.told().empty());
}

} // namespace
} // namespace qqam::testing
