#include "export/export_avatar.h"
#include "forms/avatars.h"
#include "forms/bound_handlers.h"
#include "handlers/forum_address.h"
#include "forms/heart_window.h"
#include "runtime/core/services.h"

namespace qqam {

using namespace 中国心窗口;

void OnHeartWindowCreated() { EnableXpStyle(1); }

void OnHeartColourChanged() { WriteProperty(window, 透明标签1, 11, ReadProperty(window, 颜色选择器1, 8)); }

void OnHeartContentChanged()
{
    std::optional<Value> content = ReadProperty(window, 编辑框1, 8);
    WriteProperty(window, 透明标签1, 8, content);
    if (content)
        ReleaseValue(std::move(*content));
}

void OnHeartSaveClicked() { ExportAvatar(kHeartAvatar); }

void OnHeartForumClicked() { OpenWebAddress(ForumAddress); }

} // namespace qqam
