/*
 * Chooses between BMP and PNG by name or path and turns pictures into complete files in memory. A
 * Drawing arrives either as a scaled avatar still to be painted or as a finished BMP, and both end
 * in the same encoder unless the BMP can be passed on as it is. Failure travels as a null image or
 * an empty optional.
 */
#include "render/image_format.h"

#include "render/png_file.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cctype>

namespace qqam::render {
namespace {

// end must be in lower case, since text alone is lowered. The cast is needed because tolower is
// undefined for negative values, which bytes above 0x7F can be.
bool endsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           std::ranges::equal(text.substr(text.size() - end.size()), end,
                              [](char a, char b) { return std::tolower((unsigned char)a) == b; });
}

} // namespace

std::optional<ImageFormat> formatNamed(std::string_view name)
{
    if (name == "bmp")
        return ImageFormat::Bmp;
    if (name == "png")
        return ImageFormat::Png;
    return std::nullopt;
}

std::optional<ImageFormat> formatOfPath(std::string_view path)
{
    if (endsWithNoCase(path, ".bmp"))
        return ImageFormat::Bmp;
    if (endsWithNoCase(path, ".png"))
        return ImageFormat::Png;
    return std::nullopt;
}

std::optional<std::string> encode(const QImage& image, ImageFormat format)
{
    // A picture that could not be drawn, or converted for want of memory, is
    // null: no file at all rather than an empty one over a good one.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return std::nullopt;
    if (format == ImageFormat::Png)
        return pngFile(rgb);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!QImageWriter(&file, "bmp").write(rgb))
        return std::nullopt;
    return std::string(file.data().constData(), std::size_t(file.data().size()));
}

QImage picture(const Drawing& drawing)
{
    if (const auto* scaled = std::get_if<ScaledAvatar>(&drawing))
        return paint(*scaled);
    const std::string& bmp = std::get<std::string>(drawing);
    // Data that cannot be decoded gives a null image, which encode turns into no file.
    return QImage::fromData(QByteArrayView(bmp.data(), qsizetype(bmp.size())), "BMP");
}

std::optional<std::string> encode(const Drawing& drawing, ImageFormat format)
{
    // Returned untouched, which keeps the editor's file byte for byte; for PNG it is decoded and
    // encoded anew.
    if (const auto* bmp = std::get_if<std::string>(&drawing); bmp && format == ImageFormat::Bmp)
        return *bmp;
    return encode(picture(drawing), format);
}

} // namespace qqam::render
