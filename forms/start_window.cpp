/*
 * Describes the opening window as constant data: an explanatory text and two buttons, one for each
 * editor. The buttons reach OnStartHeartClicked and OnStartTextClicked through the binding tables
 * that their entries refer to. Those tables have static storage, so the description can refer to
 * them for the whole run.
 */
#include "forms/start_window.h"

#include "forms/bound_handlers.h"

namespace qqam::启动窗口 {
namespace {

constexpr EventBinding kCreated[] = {{0, OnStartWindowCreated}};
// Goes to 按钮2, the right-hand button at 128; 按钮1 at 20 opens the heart editor.
constexpr EventBinding kTextClicked[] = {{0, OnStartTextClicked}};
constexpr EventBinding kHeartClicked[] = {{0, OnStartHeartClicked}};

// 禾木QQ头像制作
constexpr Text kCaption = "\xBA\xCC\xC4\xBE\x51\x51\xCD\xB7\xCF\xF1\xD6\xC6\xD7\xF7";
// 可制作中国心头像与纯文字头像\r\n\r\n背景颜色与文字颜色可自行选择
constexpr Text kInformation = "\xBF\xC9\xD6\xC6\xD7\xF7\xD6\xD0\xB9\xFA\xD0\xC4\xCD\xB7\xCF\xF1\xD3\xEB\xB4\xBF"
                              "\xCE\xC4\xD7\xD6\xCD\xB7\xCF\xF1\x0D\x0A\x0D\x0A\xB1\xB3\xBE\xB0\xD1\xD5\xC9\xAB"
                              "\xD3\xEB\xCE\xC4\xD7\xD6\xD1\xD5\xC9\xAB\xBF\xC9\xD7\xD4\xD0\xD0\xD1\xA1\xD4\xF1";
constexpr Text kTextButton = "\xB4\xBF\xCE\xC4\xD7\xD6\xD6\xC6\xD7\xF7";  // 纯文字制作
constexpr Text kHeartButton = "\xD6\xD0\xB9\xFA\xD0\xC4\xD6\xC6\xD7\xF7"; // 中国心制作

// The digit ending a name is written as an escape too: after \xA5 a plain 2 would be read as part
// of the same escape, \xA52.
constexpr ControlDescription kElements[] = {
    {.id = own, .kind = ControlKind::WindowElement, .rect = {50, 50, 253, 139}, .flags = kVisible,
     .bindings = kCreated, .own = WindowFields{.caption = kCaption}},
    {.id = 标签1, .name = "\xB1\xEA\xC7\xA9\x31", .kind = ControlKind::Label, .rect = {16, 20, 216, 40},
     .flags = kVisible,
     .own = CaptionFields{.caption = kInformation, .text = 0x00000000, .horizontal = HorizontalAlignment::Centre,
                          .wordWrap = true}},
    {.id = 按钮2, .name = "\xB0\xB4\xC5\xA5\x32", .kind = ControlKind::Button, .rect = {128, 64, 100, 25},
     .flags = kVisible | kFocus, .bindings = kTextClicked, .own = ButtonFields{.caption = kTextButton}},
    {.id = 按钮1, .name = "\xB0\xB4\xC5\xA5\x31", .kind = ControlKind::Button, .rect = {20, 64, 100, 25},
     .flags = kVisible | kFocus, .bindings = kHeartClicked, .own = ButtonFields{.caption = kHeartButton}},
    {.id = 分组框1, .name = "\xB7\xD6\xD7\xE9\xBF\xF2\x31", .kind = ControlKind::GroupBox, .rect = {8, 3, 232, 96},
     .flags = kVisible},
};

} // namespace

// constinit makes the compiler refuse an initialiser that needs code at startup, so the
// description is ready before main() runs.
constinit const WindowDescription description{.id = window, .elements = kElements};

} // namespace qqam::启动窗口
