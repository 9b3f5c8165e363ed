#include "render/avatar_renderer.h"

#include "forms/program.h"

namespace qqam::render {

AvatarRenderer::AvatarRenderer() : runtime_(programWindows()) {}

std::optional<std::string> AvatarRenderer::render(const Avatar& avatar, ImageFormat format)
{
    if (avatar.size != describedSize(avatar.kind))
        return encode(scaled_.draw(avatar), format);
    std::optional<std::string> bmp = editors_.take(avatar);
    if (!bmp || format == ImageFormat::Bmp)
        return bmp;
    return encode(QImage::fromData(QByteArrayView(bmp->data(), qsizetype(bmp->size())), "BMP"), format);
}

} // namespace qqam::render
