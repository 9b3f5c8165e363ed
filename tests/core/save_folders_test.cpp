/*
 * Checks how the folder is cut from a saved path, and which folder the next save dialog proposes.
 * The second part runs RuntimeCore over a disk in memory, with a window and a picture platform
 * that give fixed answers. Each case passes its paths to writeToFile in order, counts the failures
 * the user should be told of, and then asks the start window's saveFolders for the proposal. A
 * failed save, a cancelled dialog or a bare file name must leave the folder of the last good save
 * in place.
 */
#include "core/memory_file_system.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "runtime/core/runtime_core.h"
#include "runtime/core/save_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace qqam {
namespace {

constexpr bool kBackslashSeparates = std::filesystem::path::preferred_separator == '\\';

struct FolderCase {
    const char* path;
    const char* posixFolder;
    const char* windowsFolder;
};

// GB18030: 东 is B6 AB; 乗 is 81 5C, its second byte a backslash's.
const FolderCase kFolders[] = {
    {"/home/u/Pictures/a.png", "/home/u/Pictures", "/home/u/Pictures"},
    {"/a.png", "/", "/"},
    {"a.png", "", ""},
    {"/d/\xB6\xAB/a.png", "/d/\xB6\xAB", "/d/\xB6\xAB"},
    {"C:\\users\\me\\a.png", "", "C:\\users\\me"},
    {"D:\\a.bmp", "", "D:\\"},
    {"C:/mixed\\b/a.png", "C:/mixed\\b", "C:/mixed\\b"},
    {"C:\\d\\x\x81\x5C.png", "", "C:\\d"},
    {"C:\\x\x81\x5C\\a.png", "", "C:\\x\x81\x5C"},
    {"C:\\x\x81\x5C", "", "C:\\"},
};

class FolderOf : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOf, IsThePathUpToItsLastSeparator)
{
    const FolderCase& c = GetParam();
    // On Windows the search has to go by whole GB18030 characters. In C:\d\x乗.png the last 5C byte
    // is the second half of 乗; cutting there would give a folder ending in a lone 81 instead of
    // C:\d.
    EXPECT_EQ(folderOf(c.path), kBackslashSeparates ? c.windowsFolder : c.posixFolder);
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderOf, ::testing::ValuesIn(kFolders));

// Only the window and the pictures folder matter to what is proposed.
class PlainWindow final : public RuntimeWindow {
public:
    using RuntimeWindow::RuntimeWindow;
    bool isOpen() const override { return true; }
    RuntimeControl* control(Identifier) const override { return nullptr; }
    bool runDialog(Identifier) override { return false; }
    bool isShown() const override { return true; }
    Rect frame() const override { return {}; }
    Rect workArea() const override { return {0, 0, 1000, 1000}; }
    void moveTo(ScreenPoint) override {}
    void show() override {}
    void close() override {}
};

class PicturesOnly final : public PicturePlatform {
public:
    std::optional<PreviewAction> choosePreviewAction(RuntimeWindow&, Identifier, MenuPlace) override { return {}; }
    std::optional<ByteString> enlargedPreview(RuntimeWindow&, const ExportTarget&, int) override { return {}; }
    std::optional<ByteString> pngFile(Bytes) override { return {}; }
    std::error_code copyPicture(const HandedPicture&) override { return {}; }
    std::optional<SaveAsAnswer> askSaveAs(RuntimeWindow&, const SaveAsQuestion&) override { return {}; }
    void dragPicture(RuntimeWindow&, const DraggedPicture&) override {}
    // Proposed while no save has succeeded, as in NothingSavedYet and OnlyFailures.
    std::string picturesFolder() override { return "/pictures"; }
    std::string dragFilePath(Text) override { return {}; }
    void tellFailure(RuntimeWindow&, std::string_view, std::string_view) override {}
    bool fileExists(Text) override { return false; }
    bool confirm(RuntimeWindow&, std::string_view, std::string_view) override { return false; }
};

class MemoryRuntime final : public RuntimeCore {
public:
    explicit MemoryRuntime(testing::Disk& disk) : RuntimeCore(programWindows()), files_(disk) {}
    // Closes the windows while this object is still whole. By the time the base destructor runs,
    // files_ and pictures_ are destroyed and the overrides here can no longer be reached.
    ~MemoryRuntime() override { closeAllWindows(); }

    int failuresTold = 0;

protected:
    std::unique_ptr<RuntimeWindow> createWindow(const WindowDescription& description, RuntimeWindow*, bool,
                                                WindowEvents& events) override
    {
        return std::make_unique<PlainWindow>(description, events);
    }
    FileSystem& fileSystem() override { return files_; }
    FilePath nativeFileName(Text fileName) const override { return std::string(fileName); }
    void tellSaveFailure(RuntimeWindow*, Text, const WriteResult&) override { ++failuresTold; }
    bool openWebPage(Text) override { return false; }
    void tellFailure(RuntimeWindow*, std::string_view, std::string_view) override {}
    void deliverMessages() override {}
    void endMessageLoop() override {}
    PicturePlatform* picturePlatform() override { return &pictures_; }

private:
    testing::MemoryFileSystem files_;
    PicturesOnly pictures_;
};

struct SavesCase {
    const char* name;
    std::vector<const char*> saves; // in order; "" is a dialog the user cancelled
    const char* proposed;
};

// On the disk: /locked/a.png is read-only and /full takes no bytes, so
// saves there fail; /a/shelf.png is a folder, which no save replaces.
const SavesCase kSaves[] = {
    {"NothingSavedYet", {}, "/pictures"},
    {"OneSave", {"/a/x.png"}, "/a"},
    {"TheLastOfTwo", {"/a/x.png", "/b/y.bmp"}, "/b"},
    {"AReadOnlyFileAfterASave", {"/a/x.png", "/locked/a.png"}, "/a"},
    {"AFullDiskAfterASave", {"/a/x.png", "/full/x.png"}, "/a"},
    {"AFolderInTheFilesPlace", {"/b/y.png", "/a/shelf.png"}, "/b"},
    {"OnlyFailures", {"/locked/a.png", "/full/x.png"}, "/pictures"},
    {"ACancelledDialog", {"/a/x.png", ""}, "/a"},
    {"ABareName", {"/a/x.png", "x.png"}, "/a"},
};

class SaveFoldersAfter : public ::testing::TestWithParam<SavesCase> {};

TEST_P(SaveFoldersAfter, ProposeTheFolderLastSavedIntoWithSuccess)
{
    // Declared before the runtime so that it outlives it. The loop below changes writeFails after
    // the runtime is built, and the saves must see that change.
    testing::Disk disk;
    disk.files["/locked/a.png"] = "old";
    disk.readOnly.insert("/locked/a.png");
    disk.folders.insert("/a/shelf.png");
    MemoryRuntime runtime(disk);
    ASSERT_TRUE(runtime.loadWindow(启动窗口::window));
    int failures = 0;
    for (const char* save : GetParam().saves) {
        // Set anew before each save, so a full disk fails the paths under /full/ and the fault
        // does not carry over to the next path.
        disk.writeFails = std::string_view(save).starts_with("/full/") ? testing::kWriteFailed : std::error_code();
        // An empty path stands for a cancelled dialog. Nobody is told of that, so it stays out of
        // the count that failuresTold must match.
        if (!runtime.writeToFile(save, "picture") && *save != '\0')
            ++failures;
    }
    EXPECT_EQ(runtime.failuresTold, failures);
    // Asked once, after all the saves, so the answer shows what the whole sequence left behind and
    // not the effect of a single call.
    EXPECT_EQ(runtime.runtimeWindow(启动窗口::window)->saveFolders().toPropose(), GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFoldersAfter, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
