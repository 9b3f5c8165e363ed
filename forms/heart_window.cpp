/*
 * Describes the heart editor as constant data: its controls with their places, captions and fonts,
 * and the handlers their events call. A colour picker and an edit box feed a transparent label
 * laid over a picture, and one button saves that picture box through the dialog. The identifiers
 * tie the entries to the handlers, the export target and the accessible texts, so an entry and its
 * uses have to change together. Inputs and preview start from the same constants, because no
 * handler copies the values across when the window opens.
 */
#include "forms/heart_window.h"

#include "forms/bound_handlers.h"
#include "model/fonts.h"
#include "resources/heart_picture.h"

namespace qqam::中国心窗口 {
namespace {

// The number is 0 for window, buttons, picker and edit box alike, so it tells the event only
// together with the element's kind.
constexpr EventBinding kCreated[] = {{0, OnHeartWindowCreated}};
constexpr EventBinding kForumClicked[] = {{0, OnHeartForumClicked}};
constexpr EventBinding kColourChanged[] = {{0, OnHeartColourChanged}};
constexpr EventBinding kContentChanged[] = {{0, OnHeartContentChanged}};
constexpr EventBinding kSaveClicked[] = {{0, OnHeartSaveClicked}};
// The link is kept on both sides: 透明标签1 names 图片框1 as its parent, and this list names it as the
// child.
constexpr Identifier kPictureChildren[] = {透明标签1};

constexpr Text kCaption = "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xD0\xC4"; // 我的中国心
constexpr Text kCharacter = "\xC4\xBE";                             // 木
// Red is the low byte and blue the third, as in a Windows COLORREF: red 0x90, green 0, blue 0xFF.
constexpr Colour kViolet = 0x00FF0090;

constexpr CommonDialogFields kSaveDialog{
    .kind = DialogKind::Save,
    // 我的中国心:禾木网友俱乐部出品
    .title = "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xD0\xC4\x3A\xBA\xCC\xC4\xBE\xCD\xF8\xD3\xD1\xBE\xE3\xC0\xD6\xB2\xBF\xB3"
             "\xF6\xC6\xB7",
    .fileName = kCaption,
    .filter = "*.bmp",
    .defaultExtension = "bmp",
};

// Rects are left, top, width, height: 图片框1 spans 72 to 112 across, inside 分组框1 at 65 to 120. The
// 16, 18 of 透明标签1 fits the picture only when counted from its parent's corner.
constexpr ControlDescription kElements[] = {
    {.id = own, .kind = ControlKind::WindowElement, .rect = {50, 50, 214, 129}, .flags = kVisible,
     .bindings = kCreated, .own = WindowFields{.caption = kCaption}},
    {.id = 按钮2, .name = "\xB0\xB4\xC5\xA5\x32", .kind = ControlKind::Button, .rect = {125, 54, 64, 25},
     .flags = kVisible | kFocus, .bindings = kForumClicked,
     .own = ButtonFields{.caption = "\xBD\xBB\xC1\xF7\xC2\xDB\xCC\xB3"}}, // 交流论坛
    {.id = 通用对话框1, .name = "\xCD\xA8\xD3\xC3\xB6\xD4\xBB\xB0\xBF\xF2\x31", .kind = ControlKind::CommonDialog,
     .rect = {304, 160, 24, 32}, .flags = 0, .own = kSaveDialog},
    {.id = 颜色选择器1, .name = "\xD1\xD5\xC9\xAB\xD1\xA1\xD4\xF1\xC6\xF7\x31", .kind = ControlKind::ColourPicker,
     .rect = {20, 24, 40, 25}, .flags = kVisible | kFocus, .bindings = kColourChanged,
     .own = ColourPickerFields{.colour = kViolet}},
    {.id = 编辑框1, .name = "\xB1\xE0\xBC\xAD\xBF\xF2\x31", .kind = ControlKind::EditBox, .rect = {20, 54, 40, 25},
     .flags = kVisible | kFocus, .bindings = kContentChanged,
     .own = EditBoxFields{.content = kCharacter, .text = 0x00000000, .background = 0x00FFFFFF,
                          .font = fonts::kai(-19, fonts::kNormal)}},
    {.id = 按钮1, .name = "\xB0\xB4\xC5\xA5\x31", .kind = ControlKind::Button, .rect = {125, 22, 64, 25},
     .flags = kVisible | kFocus, .bindings = kSaveClicked,
     .own = ButtonFields{.caption = "\xB1\xA3\xB4\xE6\xCD\xBC\xC6\xAC"}}, // 保存图片
    {.id = 透明标签1, .name = "\xCD\xB8\xC3\xF7\xB1\xEA\xC7\xA9\x31", .kind = ControlKind::TransparentLabel,
     .rect = {16, 18, 26, 23}, .parent = 图片框1, .flags = kVisible,
     .own = CaptionFields{.caption = kCharacter, .text = kViolet, .horizontal = HorizontalAlignment::Centre,
                          .font = fonts::kai(-21, fonts::kBold)}},
    {.id = 图片框1, .name = "\xCD\xBC\xC6\xAC\xBF\xF2\x31", .kind = ControlKind::PictureBox, .rect = {72, 32, 40, 40},
     .children = kPictureChildren, .flags = kVisible, .own = PictureBoxFields{.picture = kHeartPicture}},
    {.id = 分组框1, .name = "\xB7\xD6\xD7\xE9\xBF\xF2\x31", .kind = ControlKind::GroupBox, .rect = {65, 18, 55, 62},
     .flags = kVisible, .own = GroupBoxFields{.caption = "\xD4\xA4\xC0\xC0", .text = 0x00000000}}, // 预览
    {.id = 分组框2, .name = "\xB7\xD6\xD7\xE9\xBF\xF2\x32", .kind = ControlKind::GroupBox, .rect = {8, 5, 192, 85},
     .flags = kVisible},
};

} // namespace

// The extern declaration in the header gives this const external linkage, which program.cpp needs
// to take its address.
constinit const WindowDescription description{.id = window, .elements = kElements};

} // namespace qqam::中国心窗口
