/*
 * Describes the text editor as constant data: an edit box and two colour pickers drive one label,
 * which is both the preview and the source of the saved picture. Each input has its own handler in
 * the binding tables, and that handler updates one property of the label. No creation handler is
 * bound, so the preview matches the inputs at first only because its entry repeats their starting
 * values. The save button reaches the dialog entry through kTextAvatar.
 */
#include "forms/text_window.h"

#include "forms/bound_handlers.h"
#include "model/fonts.h"

namespace qqam::纯文字窗口 {
namespace {

constexpr EventBinding kForumClicked[] = {{0, OnTextForumClicked}};
constexpr EventBinding kContentChanged[] = {{0, OnTextContentChanged}};
// The numbering runs against the layout: 颜色选择器2, the lower picker at 64, sets the text colour, and
// 颜色选择器1 above it at 40 sets the background.
constexpr EventBinding kForeColourChanged[] = {{0, OnTextForeColourChanged}};
constexpr EventBinding kBackColourChanged[] = {{0, OnTextBackColourChanged}};
constexpr EventBinding kSaveClicked[] = {{0, OnTextSaveClicked}};

constexpr Text kCharacter = "\xC4\xBE"; // 木
constexpr Colour kBlack = 0x00000000;
constexpr Colour kWhite = 0x00FFFFFF;
// Red sits in the low byte, so 0x000000FF is pure red; 0x00FF0000 would be blue.
constexpr Colour kRed = 0x000000FF;

constexpr LogFont kFontA = fonts::song(-16, fonts::kNormal);
// For the preview label. A save captures that control, so this font and the label's 45 by 45 rect
// shape the picture written.
constexpr LogFont kFontB = fonts::kai(-48, fonts::kBold);

// kTextAvatar sets no dialogKind, so ExportAvatar leaves the kind given here in force.
constexpr CommonDialogFields kSaveDialog{
    .kind = DialogKind::Save,
    .title = "\xBA\xCC\xC4\xBE\xD7\xF7\xC6\xB7\x3A\x51\x51\xCD\xB7\xCF\xF1\xCE\xC4\xD7\xD6\xD6\xC6\xD7\xF7", // 禾木作品:QQ头像文字制作
    .fileName = "\xCE\xD2\xB5\xC4\x51\xD7\xD6",                                                      // 我的Q字
    .filter = "\xCD\xBC\xCF\xF1\xCE\xC4\xBC\xFE\x28\x2A\x2E\x62\x6D\x70\x29", // 图像文件(*.bmp)
    .defaultExtension = "bmp",
};

// Three starting values have to match 标签1: kCharacter in the edit box, kRed in 颜色选择器1 and kWhite
// in 颜色选择器2.
constexpr ControlDescription kElements[] = {
    {.id = own, .kind = ControlKind::WindowElement, .rect = {50, 50, 124, 157}, .flags = kVisible,
     .own = WindowFields{.caption = "\xBA\xCC\xC4\xBE\x51\xD7\xD6"}}, // 禾木Q字
    {.id = 通用对话框1, .name = "\xCD\xA8\xD3\xC3\xB6\xD4\xBB\xB0\xBF\xF2\x31", .kind = ControlKind::CommonDialog,
     .rect = {112, 112, 8, 16}, .flags = 0, .own = kSaveDialog},
    {.id = 按钮2, .name = "\xB0\xB4\xC5\xA5\x32", .kind = ControlKind::Button, .rect = {60, 96, 50, 24},
     .flags = kVisible | kFocus, .bindings = kForumClicked, .own = ButtonFields{.caption = "\xC2\xDB\xCC\xB3"}}, // 论坛
    {.id = 标签2, .name = "\xB1\xEA\xC7\xA9\x32", .kind = ControlKind::Label, .rect = {18, 16, 46, 22},
     .flags = kVisible, .own = CaptionFields{.caption = "\xC7\xEB\xCA\xE4\xC8\xEB\x3A", .text = kBlack}}, // 请输入:
    {.id = 编辑框1, .name = "\xB1\xE0\xBC\xAD\xBF\xF2\x31", .kind = ControlKind::EditBox, .rect = {64, 16, 40, 22},
     .flags = kVisible | kFocus, .bindings = kContentChanged,
     .own = EditBoxFields{.content = kCharacter, .text = kBlack, .background = kWhite, .font = kFontA}},
    {.id = 颜色选择器2, .name = "\xD1\xD5\xC9\xAB\xD1\xA1\xD4\xF1\xC6\xF7\x32", .kind = ControlKind::ColourPicker,
     .rect = {64, 64, 40, 22}, .flags = kVisible | kFocus, .bindings = kForeColourChanged,
     .own = ColourPickerFields{.colour = kWhite}},
    {.id = 颜色选择器1, .name = "\xD1\xD5\xC9\xAB\xD1\xA1\xD4\xF1\xC6\xF7\x31", .kind = ControlKind::ColourPicker,
     .rect = {64, 40, 40, 22}, .flags = kVisible | kFocus, .bindings = kBackColourChanged,
     .own = ColourPickerFields{.colour = kRed}},
    {.id = 按钮1, .name = "\xB0\xB4\xC5\xA5\x31", .kind = ControlKind::Button, .rect = {8, 96, 50, 24},
     .flags = kVisible | kFocus, .bindings = kSaveClicked, .own = ButtonFields{.caption = "\xB1\xA3\xB4\xE6"}}, // 保存
    {.id = 标签1, .name = "\xB1\xEA\xC7\xA9\x31", .kind = ControlKind::Label, .rect = {16, 40, 45, 45},
     .flags = kVisible,
     .own = CaptionFields{.caption = kCharacter, .text = kWhite, .background = kRed,
                          .horizontal = HorizontalAlignment::Centre, .font = kFontB}},
    {.id = 分组框1, .name = "\xB7\xD6\xD7\xE9\xBF\xF2\x31", .kind = ControlKind::GroupBox, .rect = {7, 0, 105, 95},
     .flags = kVisible},
};

} // namespace

constinit const WindowDescription description{.id = window, .elements = kElements};

} // namespace qqam::纯文字窗口
