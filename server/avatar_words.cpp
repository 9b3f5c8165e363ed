#include "server/avatar_words.h"

#include "forms/accessible_texts.h"
#include "model/lookup.h"
#include "render/editor_layout.h"
#include "runtime/core/accessibility.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"

namespace qqam::server {
namespace {

using render::Avatar;
using render::EditorLayout;

// The preview's caption as the editor's handlers would have left it, read
// through the same property numbers the live label answers to.
class CaptionAsWritten final : public RuntimeControl {
public:
    // Keeps references, so the layout and the avatar must outlive it; in avatarInWords they do.
    CaptionAsWritten(const EditorLayout& layout, const Avatar& avatar) : layout_(layout), avatar_(avatar) {}

    // Values take the form a control's properties have: text as GB18030 bytes, colours as
    // integers. Other property numbers get nothing.
    std::optional<Value> read(int number) const override
    {
        if (number == layout_.captionProperty)
            return Value{toGb18030(avatar_.text)};
        if (number == layout_.colourProperty)
            return Value{Integer(toColour(avatar_.colour))};
        if (number == layout_.backgroundProperty)
            return Value{Integer(toColour(avatar_.background))};
        return std::nullopt;
    }
    Integer nativeHandle() override { return 0; }
    std::optional<ByteString> snapshot() override { return std::nullopt; }

private:
    const EditorLayout& layout_;
    const Avatar& avatar_;
};

} // namespace

std::string avatarInWords(const Avatar& avatar)
{
    const EditorLayout& layout = render::layoutOf(avatar.kind);
    const WindowDescription& window = render::descriptionOf(avatar.kind);
    const CaptionAsWritten caption(layout, avatar);
    // The caption is the one control that exists here; other identifiers get null.
    const WindowAccessibility accessibility(window, accessibleTexts(), [&](Identifier id) -> const RuntimeControl* {
        return id == layout.caption ? &caption : nullptr;
    });
    // The layout's source has to be an element of the same kind's window, as the result of the
    // lookup is dereferenced.
    return fromGb18030(accessibility.description(*findElement(window, layout.source))).toStdString();
}

} // namespace qqam::server
