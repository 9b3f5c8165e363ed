/*
 * Runs the save handlers of both editors against a file dialog whose answer the test sets
 * beforehand. The fixture records each dialog request, so the tests can compare what was asked
 * with the window's description and what was written with a snapshot of the source control. The
 * same three tests run for each editor in the table.
 */
#include "support/runtime_fixture.h"

#include "forms/bound_handlers.h"
#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/win32/snapshot.h"
#include "runtime/win32/wide_text.h"
#include "support/bitmap.h"

#include <algorithm>

namespace qqam::testing {
namespace {

struct EditorCase {
    const char* name;
    const WindowDescription* window;
    Identifier source;
    Handler save;
    std::wstring filter;
};

void PrintTo(const EditorCase& editor, std::ostream* out) { *out << editor.name; }

// The filters hold embedded nulls, so their lengths are given: without them the string would end
// at the first null. The first is 5 + 1 + 5 + 1 = 12 characters, the second 11 + 1 + 5 + 1 = 18.
const EditorCase kEditors[] = {
    {"heart", &中国心窗口::description, 中国心窗口::图片框1, OnHeartSaveClicked, std::wstring(L"*.bmp\0*.bmp\0", 12)},
    {"text", &纯文字窗口::description, 纯文字窗口::标签1, OnTextSaveClicked,
     std::wstring(L"图像文件(*.bmp)\0*.bmp\0", 18)},
};

const ControlDescription& dialogOf(const WindowDescription& window)
{
    // The window must describe a common dialog, as the search result is dereferenced directly.
    // With several, the first one counts.
    return *std::ranges::find(window.elements, ControlKind::CommonDialog, &ControlDescription::kind);
}

class SaveThroughTheDialog : public Win32RuntimeTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(SaveThroughTheDialog, WritesTheSnapshotUnderTheConfirmedName)
{
    const EditorCase& editor = GetParam();
    const LiveWindow& window = load(editor.window->id);
    const TemporaryFolder folder;
    dialogAnswer = (folder.path() / L"我的头像.bmp").wstring();
    editor.save();
    ASSERT_EQ(dialogRequests.size(), 1u);
    const DialogRequest& request = dialogRequests.front();
    EXPECT_EQ(request.owner, window.handle());
    EXPECT_EQ(request.kind, DialogKind::Save);
    EXPECT_EQ(request.title, toWide(std::get<CommonDialogFields>(dialogOf(*editor.window).own).title));
    EXPECT_EQ(request.filter, editor.filter);
    EXPECT_EQ(request.defaultExtension, L"bmp");
    const DWORD wanted = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // Masking first lets the request carry further flags without failing the test.
    EXPECT_EQ(request.flags & wanted, wanted);
    const std::string saved = readFile(*dialogAnswer);
    EXPECT_EQ(saved, snapshotBmp(handleOf(editor.window->id, editor.source)).value_or("none"));
    EXPECT_TRUE(Bitmap::parse(saved));
    EXPECT_EQ(runtime.outstandingValues(), 0) << "the save released what it read";
}

TEST_P(SaveThroughTheDialog, CancelWritesNothingAndLeavesNoName)
{
    const EditorCase& editor = GetParam();
    load(editor.window->id);
    const TemporaryFolder folder;
    const auto workingFolder = std::filesystem::current_path();
    // The working folder is moved into the temporary one so that a file written under a bare name
    // would be seen. It is moved back before the temporary folder goes, since Windows does not
    // remove a process's current folder.
    std::filesystem::current_path(folder.path());
    dialogAnswer.reset();
    editor.save();
    std::filesystem::current_path(workingFolder);
    EXPECT_TRUE(folder.files().empty());
    EXPECT_EQ(textOf(editor.window->id, dialogOf(*editor.window).id, 10), "");
}

TEST_P(SaveThroughTheDialog, ProposesTheDescribedNameThenTheLastChoice)
{
    const EditorCase& editor = GetParam();
    load(editor.window->id);
    const TemporaryFolder folder;
    dialogAnswer = (folder.path() / L"first.bmp").wstring();
    editor.save();
    // The answer stays set, so the second save confirms the same path, and its request shows what
    // the first one left in the dialog.
    editor.save();
    ASSERT_EQ(dialogRequests.size(), 2u);
    EXPECT_EQ(dialogRequests[0].proposedName,
              toWide(std::get<CommonDialogFields>(dialogOf(*editor.window).own).fileName));
    // The last choice again: its name, in its folder, where the dialog opens.
    EXPECT_EQ(dialogRequests[1].proposedName, L"first.bmp");
    EXPECT_EQ(dialogRequests[1].initialFolder, folder.path().wstring());
}

INSTANTIATE_TEST_SUITE_P(Editors, SaveThroughTheDialog, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam::testing
