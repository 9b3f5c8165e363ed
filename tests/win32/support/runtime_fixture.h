#pragma once

#include "forms/avatars.h"
#include "forms/program.h"
#include "runtime/win32/win32_runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qqam::testing {

// What the runtime asked of the file dialog.
struct DialogRequest {
    HWND owner;
    std::wstring title;
    std::wstring filter; // pairs with their zeros, as handed over
    std::wstring proposedName;
    std::wstring defaultExtension;
    DWORD flags;
    DialogKind kind;
    std::wstring initialFolder;
};

// Handles what is waiting, as the message loop would.
void pumpMessages();

// A runtime of its own for each test, whose file dialog answers as the test
// says and whose browser only records what it is asked to open.
class Win32RuntimeTest : public ::testing::Test {
protected:
    explicit Win32RuntimeTest(Program program = programWindows(), Avatars avatars = programAvatars());
    ~Win32RuntimeTest() override;

    LiveWindow& load(Identifier window);
    HWND handleOf(Identifier window, Identifier control);
    static void pump() { pumpMessages(); }
    std::string snapshotOf(Identifier window, Identifier control);
    std::optional<std::string> textOf(Identifier window, Identifier control, int number);
    std::optional<Integer> integerOf(Identifier window, Identifier control, int number);

    // The name the next file dialog confirms; nothing cancels it.
    std::optional<std::wstring> dialogAnswer;
    std::vector<DialogRequest> dialogRequests;
    std::vector<std::wstring> openedAddresses;
    std::unique_ptr<Win32Runtime> owned;
    Win32Runtime& runtime;
};

// A fresh folder for the test's files, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A file name in the folder as the handlers hand it over: GB18030 bytes.
    std::string name(const std::wstring& file) const;
    std::vector<std::wstring> files() const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);

} // namespace qqam::testing
