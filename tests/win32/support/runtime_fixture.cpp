/*
 * Gives each test a runtime whose file dialog and browser are replaced by functions that record
 * what they are asked. A test sets dialogAnswer before the runtime opens a dialog, and reads
 * dialogRequests and openedAddresses afterwards. load comes before the other helpers, which work
 * on the live controls of a loaded window. TemporaryFolder and readFile serve tests that work with
 * files.
 */
#include "support/runtime_fixture.h"

#include "forms/accessible_texts.h"
#include "runtime/win32/snapshot.h"
#include "runtime/win32/wide_text.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <random>

namespace qqam::testing {
namespace {

// Up to the empty string that ends the list.
std::wstring filterList(const wchar_t* filter)
{
    std::wstring list;
    // A null filter gives an empty list.
    for (const wchar_t* pair = filter; pair && *pair; pair += std::wcslen(pair) + 1)
        list.append(pair).push_back(L'\0');
    return list;
}

std::wstring orEmpty(const wchar_t* text) { return text ? text : L""; }

} // namespace

// Both functions use this fixture's members, which are declared before owned and so outlive the
// runtime. runtime refers to what owned holds, so owned must stay declared before it.
Win32RuntimeTest::Win32RuntimeTest(Program program, Avatars avatars)
    : owned(std::make_unique<Win32Runtime>(
          program,
          [this](OPENFILENAMEW& settings, DialogKind kind) {
              // Recorded before the answer overwrites lpstrFile, which still holds the proposed
              // name here.
              dialogRequests.push_back({settings.hwndOwner, orEmpty(settings.lpstrTitle),
                                        filterList(settings.lpstrFilter), settings.lpstrFile,
                                        orEmpty(settings.lpstrDefExt), settings.Flags, kind,
                                        orEmpty(settings.lpstrInitialDir)});
              if (!dialogAnswer)
                  return false;
              dialogAnswer->copy(settings.lpstrFile, settings.nMaxFile - 1);
              // A longer answer is cut: with nMaxFile 10, nine characters stay and the zero goes
              // to index 9.
              settings.lpstrFile[std::min<std::size_t>(dialogAnswer->size(), settings.nMaxFile - 1)] = L'\0';
              return true;
          },
          [this](const std::wstring& address) {
              openedAddresses.push_back(address);
              return true;
          },
          accessibleTexts(), avatars)),
      runtime(*owned)
{
}

Win32RuntimeTest::~Win32RuntimeTest()
{
    // The runtime goes first, and the messages it leaves behind are handled here instead of in the
    // next test. From here on runtime refers to nothing.
    owned.reset();
    pump();
}

LiveWindow& Win32RuntimeTest::load(Identifier window)
{
    EXPECT_TRUE(runtime.loadWindow(window));
    pump();
    LiveWindow* live = runtime.liveWindow(window);
    // EXPECT_TRUE only records a failure; the exception ends the test, as there is no window to
    // refer to.
    if (!live)
        throw std::runtime_error("window not loaded");
    return *live;
}

HWND Win32RuntimeTest::handleOf(Identifier window, Identifier control)
{
    const LiveControl* live = runtime.liveControl(window, control);
    return live ? live->handle() : nullptr;
}

void pumpMessages()
{
    MSG message;
    // Takes messages for all windows of this thread and returns once none is waiting; it does not
    // wait for later ones.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::string Win32RuntimeTest::snapshotOf(Identifier window, Identifier control)
{
    // Asks snapshotBmp directly, so there is no runtime value to release. A failure gives an empty
    // string.
    return snapshotBmp(handleOf(window, control)).value_or(std::string());
}

std::optional<std::string> Win32RuntimeTest::textOf(Identifier window, Identifier control, int number)
{
    auto value = runtime.readProperty(window, control, number);
    if (!value || !std::holds_alternative<ByteString>(*value))
        return std::nullopt;
    // Copied before the value goes back to the runtime.
    std::string text = asText(*value).data();
    runtime.releaseValue(std::move(*value));
    return text;
}

std::optional<Integer> Win32RuntimeTest::integerOf(Identifier window, Identifier control, int number)
{
    const auto value = runtime.readProperty(window, control, number);
    return value ? asInteger(*value) : std::nullopt;
}

TemporaryFolder::TemporaryFolder()
{
    std::random_device random;
    // The random number keeps folders of different runs apart.
    path_ = std::filesystem::temp_directory_path() / (L"qqam-test-" + std::to_wstring(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // Windows refuses to delete read-only files, so the attribute is cleared first, for the
    // entries directly in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::name(const std::wstring& file) const { return fromWide((path_ / file).wstring()); }

std::vector<std::wstring> TemporaryFolder::files() const
{
    std::vector<std::wstring> names;
    // The order of the names is unspecified, so callers must not rely on it.
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().wstring());
    return names;
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary keeps line ends as they are; a file that can't be opened reads as empty.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace qqam::testing
