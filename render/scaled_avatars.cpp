/*
 * Turns an avatar into a scaled one through a caption cached per kind, the text going in as
 * GB18030.
 */
#include "render/scaled_avatars.h"

#include "runtime/qt/gb18030.h"

namespace qqam::render {

ScaledCaption& ScaledAvatars::captionFor(AvatarKind kind, int size)
{
    std::optional<ScaledCaption>& caption = captions_[std::size_t(kind)];
    // A kind holds one size at a time: 640, 100, then 640 again builds its caption three times.
    if (!caption || caption->size() != size)
        caption.emplace(descriptionOf(kind), layoutOf(kind).source, layoutOf(kind).caption, size);
    return *caption;
}

ScaledAvatar ScaledAvatars::prepare(const Avatar& avatar)
{
    return captionFor(avatar.kind, avatar.size).prepare(toGb18030(avatar.text), avatar.colour, avatar.background);
}

} // namespace qqam::render
