/*
 * Checks which key chords give which preview command under which focus, what the preview's menu
 * lists, and which elements of an editor window count as lying on its preview. It also checks that
 * findAvatar leads from an editor window to the element its picture is taken from. The functions
 * are called directly on the program's own tables, with no window open.
 */
#include "forms/avatars.h"
#include "forms/start_window.h"
#include "runtime/core/preview_menu.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qqam {
namespace {

// focus is nullopt when no control has it; command is nullopt when the preview leaves the key
// alone.
struct KeyCase {
    const char* name;
    KeyChord chord;
    std::optional<ControlKind> focus;
    std::optional<PreviewCommand> command;
};

void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

// Chord flags go by position: Shift, Ctrl, Alt. The menu chords work in the edit box too, but
// Ctrl+C there is left to the box.
const KeyCase kKeys[] = {
    {"menu key", {Key::Menu}, ControlKind::Button, PreviewCommand::OpenMenu},
    {"menu key in the edit box", {Key::Menu}, ControlKind::EditBox, PreviewCommand::OpenMenu},
    {"Shift+F10", {Key::F10, true}, ControlKind::ColourPicker, PreviewCommand::OpenMenu},
    {"Shift+F10 in the edit box", {Key::F10, true}, ControlKind::EditBox, PreviewCommand::OpenMenu},
    {"F10 alone", {Key::F10}, ControlKind::Button, std::nullopt},
    {"Ctrl+Shift+F10", {Key::F10, true, true}, ControlKind::Button, std::nullopt},
    {"Ctrl+C on a button", {Key::C, false, true}, ControlKind::Button, PreviewCommand::CopyAsShown},
    {"Ctrl+C with no focus", {Key::C, false, true}, std::nullopt, PreviewCommand::CopyAsShown},
    {"Ctrl+C in the edit box", {Key::C, false, true}, ControlKind::EditBox, std::nullopt},
    {"Ctrl+Alt+C", {Key::C, false, true, true}, ControlKind::Button, std::nullopt},
    {"C alone", {Key::C}, ControlKind::Button, std::nullopt},
    {"Alt+menu key", {Key::Menu, false, false, true}, ControlKind::Button, std::nullopt},
    {"another key", {Key::Other, false, true}, ControlKind::Button, std::nullopt},
};

class PreviewKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PreviewKeys, DoWhatThePreviewsKeysDo)
{
    EXPECT_EQ(previewCommandFor(GetParam().chord, GetParam().focus), GetParam().command);
}

// The names hold spaces and plus signs, which a test name cannot, so PrintTo shows them instead.
INSTANTIATE_TEST_SUITE_P(Chords, PreviewKeys, ::testing::ValuesIn(kKeys));

TEST(PreviewMenu, ListsCopyThenCopyLargeThenSaveAs)
{
    ASSERT_EQ(kPreviewMenu.size(), 3u);
    EXPECT_EQ(kPreviewMenu[0].action, PreviewAction::Copy);
    EXPECT_EQ(kPreviewMenu[0].text, "复制");
    EXPECT_EQ(kPreviewMenu[1].action, PreviewAction::CopyLarge);
    EXPECT_EQ(kPreviewMenu[1].text, "复制 640 × 640");
    EXPECT_EQ(kPreviewMenu[2].action, PreviewAction::SaveAs);
    EXPECT_EQ(kPreviewMenu[2].text, "另存为…");
}

TEST(PreviewMenu, OpensOnThePreviewAndWhatLiesOnItOnly)
{
    using namespace 中国心窗口;
    // The preview counts as lying on itself. Zero and an identifier the window lacks must give
    // false.
    EXPECT_TRUE(liesOnPreview(description, 图片框1, 图片框1));
    EXPECT_TRUE(liesOnPreview(description, 图片框1, 透明标签1));
    for (const Identifier elsewhere : {分组框1, 按钮1, 编辑框1, own, Identifier{0}, Identifier{0x16FFFFFF}})
        EXPECT_FALSE(liesOnPreview(description, 图片框1, elsewhere)) << std::hex << elsewhere;
    EXPECT_TRUE(liesOnPreview(纯文字窗口::description, 纯文字窗口::标签1, 纯文字窗口::标签1));
    EXPECT_FALSE(liesOnPreview(纯文字窗口::description, 纯文字窗口::标签1, 纯文字窗口::标签2));
}

TEST(PreviewMenu, FindsEachEditorsPreviewAsItsSaveButtonSavesIt)
{
    // Compares addresses: the result points into the list and is no copy.
    EXPECT_EQ(findAvatar(programAvatars(), 中国心窗口::window), &programAvatars()[0]);
    EXPECT_EQ(findAvatar(programAvatars(), 中国心窗口::window)->source, 中国心窗口::图片框1);
    EXPECT_EQ(findAvatar(programAvatars(), 纯文字窗口::window)->source, 纯文字窗口::标签1);
    EXPECT_EQ(findAvatar(programAvatars(), 启动窗口::window), nullptr);
}

} // namespace
} // namespace qqam
