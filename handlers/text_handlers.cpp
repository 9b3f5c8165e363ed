/*
 * Copies each input of the text editor into one property of 标签1, the label that a save also
 * captures. The handlers are given no value, so they read the control that changed.
 */
#include "export/export_avatar.h"
#include "forms/avatars.h"
#include "forms/bound_handlers.h"
#include "handlers/forum_address.h"
#include "forms/text_window.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/services.h"

namespace qqam {

using namespace 纯文字窗口;

void OnTextContentChanged()
{
    std::optional<Value> content = ReadProperty(window, 编辑框1, kEditBoxContent);
    WriteProperty(window, 标签1, kLabelCaption, content);
    // The text is given back once the label has been written.
    if (content)
        ReleaseValue(std::move(*content));
}

void OnTextBackColourChanged()
{
    // 颜色选择器1 sets the background here, while in the heart editor the control of that name sets the
    // text colour.
    WriteProperty(window, 标签1, kLabelBackground, ReadProperty(window, 颜色选择器1, kColourPickerColour));
}

void OnTextForeColourChanged()
{
    WriteProperty(window, 标签1, kLabelTextColour, ReadProperty(window, 颜色选择器2, kColourPickerColour));
}

void OnTextSaveClicked() { ExportAvatar(kTextAvatar); }

void OnTextForumClicked() { OpenWebAddress(ForumAddress); }

} // namespace qqam
