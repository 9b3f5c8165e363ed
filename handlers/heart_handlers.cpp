/*
 * Carries the heart editor's inputs into the label over the picture, and its two buttons to the
 * export and the forum page.
 */
#include "export/export_avatar.h"
#include "forms/avatars.h"
#include "forms/bound_handlers.h"
#include "handlers/forum_address.h"
#include "forms/heart_window.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/services.h"

namespace qqam {

using namespace 中国心窗口;

void OnHeartWindowCreated() { EnableXpStyle(kXpStyle); }

void OnHeartColourChanged()
{
    WriteProperty(window, 透明标签1, kTransparentLabelTextColour, ReadProperty(window, 颜色选择器1, kColourPickerColour));
}

void OnHeartContentChanged()
{
    std::optional<Value> content = ReadProperty(window, 编辑框1, kEditBoxContent);
    WriteProperty(window, 透明标签1, kTransparentLabelCaption, content);
    // Released only after the write has used it; a read that gave nothing leaves nothing to
    // release.
    if (content)
        ReleaseValue(std::move(*content));
}

void OnHeartSaveClicked() { ExportAvatar(kHeartAvatar); }

void OnHeartForumClicked() { OpenWebAddress(ForumAddress); }

} // namespace qqam
