#include "export/export_avatar.h"
#include "forms/avatars.h"
#include "forms/bound_handlers.h"
#include "handlers/forum_address.h"
#include "forms/text_window.h"
#include "runtime/core/services.h"

namespace qqam {

using namespace 纯文字窗口;

void OnTextContentChanged()
{
    std::optional<Value> content = ReadProperty(window, 编辑框1, 8);
    WriteProperty(window, 标签1, 8, content);
    if (content)
        ReleaseValue(std::move(*content));
}

void OnTextBackColourChanged() { WriteProperty(window, 标签1, 17, ReadProperty(window, 颜色选择器1, 8)); }

void OnTextForeColourChanged() { WriteProperty(window, 标签1, 16, ReadProperty(window, 颜色选择器2, 8)); }

void OnTextSaveClicked() { ExportAvatar(kTextAvatar); }

void OnTextForumClicked() { OpenWebAddress(ForumAddress); }

} // namespace qqam
