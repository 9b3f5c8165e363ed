/*
 * Draws an avatar by one of two paths and encodes the result: the described size of its kind is
 * taken from the editors, any other size is prepared by scaled_.
 */
#include "render/avatar_renderer.h"

#include "forms/program.h"

namespace qqam::render {

AvatarRenderer::AvatarRenderer() : runtime_(programWindows()) {}

std::optional<Drawing> AvatarRenderer::draw(const Avatar& avatar)
{
    if (avatar.size != describedSize(avatar.kind))
        return scaled_.prepare(avatar);
    return editors_.take(avatar);
}

std::optional<std::string> AvatarRenderer::render(const Avatar& avatar, ImageFormat format)
{
    const std::optional<Drawing> drawing = draw(avatar);
    return drawing ? encode(*drawing, format) : std::nullopt;
}

} // namespace qqam::render
