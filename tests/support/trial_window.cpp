/*
 * Builds a small window description as compile-time data, for tests that need controls without the
 * program's real forms. The header's identifiers and colours are used in the table, so tests can
 * compare a live control with what was described. The description points at the table, and
 * program() hands out a one-entry list pointing at the description.
 */
#include "support/trial_window.h"

#include "model/fonts.h"
#include "resources/heart_picture.h"

namespace qqam::trial {
namespace {

// The link is written twice: the picture lists the overlay here, and the overlay's parent names
// the picture, so both must change together.
constexpr Identifier kPictureChildren[] = {overlay};

constexpr ControlDescription kElements[] = {
    {.id = own, .kind = ControlKind::WindowElement, .rect = {50, 50, 206, 125}, .flags = kVisible,
     .own = WindowFields{.caption = "trial"}},
    {.id = label, .name = "label", .kind = ControlKind::Label, .rect = {10, 10, 45, 45}, .flags = kVisible,
     .own = CaptionFields{.caption = "\xC4\xBE", .text = labelText, .background = labelBackground,
                          .horizontal = HorizontalAlignment::Centre, .font = fonts::kai(-48, fonts::kBold)}},
    {.id = overlay, .name = "overlay", .kind = ControlKind::TransparentLabel, .rect = {16, 18, 26, 23},
     .parent = picture, .flags = kVisible,
     .own = CaptionFields{.caption = "\xC4\xBE", .text = overlayText, .horizontal = HorizontalAlignment::Centre,
                          .font = fonts::kai(-21, fonts::kBold)}},
    {.id = picture, .name = "picture", .kind = ControlKind::PictureBox, .rect = {70, 10, 40, 40},
     .children = kPictureChildren, .flags = kVisible, .own = PictureBoxFields{.picture = kHeartPicture}},
    {.id = edit, .name = "edit", .kind = ControlKind::EditBox, .rect = {120, 10, 60, 25}, .flags = kVisible | kFocus,
     .own = EditBoxFields{.content = "\xC4\xBE", .text = 0, .background = 0x00FFFFFF}},
    {.id = picker, .name = "picker", .kind = ControlKind::ColourPicker, .rect = {120, 40, 40, 22},
     .flags = kVisible | kFocus, .own = ColourPickerFields{.colour = pickerColour}},
    {.id = dialog, .name = "dialog", .kind = ControlKind::CommonDialog, .rect = {300, 300, 8, 8},
     .own = CommonDialogFields{.kind = DialogKind::Save, .title = "trial", .fileName = "trial",
                               .filter = "\xCD\xBC\xCF\xF1\xCE\xC4\xBC\xFE(*.bmp)", .defaultExtension = "bmp"}},
    {.id = button, .name = "button", .kind = ControlKind::Button, .rect = {10, 70, 60, 25}, .flags = kVisible | kFocus,
     .own = ButtonFields{.caption = "go"}},
};

constexpr const WindowDescription* kProgram[] = {&description};

} // namespace

// constinit makes the compiler fill this in before any dynamic initialisation runs, so tables
// built at start-up in other sources can refer to it.
constinit const WindowDescription description{.id = window, .elements = kElements};

Program program() { return kProgram; }

} // namespace qqam::trial
