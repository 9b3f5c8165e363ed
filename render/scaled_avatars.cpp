#include "render/scaled_avatars.h"

#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"

namespace qqam::render {

EnlargedPreview& ScaledAvatars::previewFor(AvatarKind kind, int size)
{
    std::optional<EnlargedPreview>& preview = previews_[std::size_t(kind)];
    if (!preview || preview->size() != size)
        preview.emplace(descriptionOf(kind), layoutOf(kind).source, size);
    return *preview;
}

QImage ScaledAvatars::draw(const Avatar& avatar)
{
    const EditorLayout& layout = layoutOf(avatar.kind);
    EnlargedPreview& preview = previewFor(avatar.kind, avatar.size);
    LiveControl& label = *preview.control(layout.caption);
    label.write(layout.captionProperty, Value{toGb18030(avatar.text)});
    label.write(layout.colourProperty, Value{Integer(toColour(avatar.colour))});
    if (layout.backgroundProperty)
        label.write(*layout.backgroundProperty, Value{Integer(toColour(avatar.background))});
    return preview.draw();
}

} // namespace qqam::render
