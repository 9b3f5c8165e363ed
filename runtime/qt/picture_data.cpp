/*
 * Turns images into complete BMP or PNG files in memory and back, and packs a picture held in both
 * forms into the mime data that the clipboard and a drag take.
 */
#include "runtime/qt/picture_data.h"

#include <QBuffer>
#include <QImageWriter>

namespace qqam {
namespace {

std::optional<std::string> encoded(const QImage& image, const char* format)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // Converting to RGB888 drops any alpha channel, which is what gives the BMP its 24 bits a
    // pixel. A null image or a failed write gives nothing.
    if (image.isNull() || !QImageWriter(&file, format).write(image.convertToFormat(QImage::Format_RGB888)))
        return std::nullopt;
    return std::string(file.data().constData(), std::size_t(file.data().size()));
}

QByteArray bytesOf(Bytes file) { return QByteArray(file.data(), qsizetype(file.size())); }

} // namespace

QImage decodePicture(Bytes file) { return QImage::fromData(QByteArrayView(file.data(), qsizetype(file.size()))); }

std::optional<std::string> bmpFile(const QImage& image) { return encoded(image, "bmp"); }

std::optional<std::string> pngFile(const QImage& image) { return encoded(image, "png"); }

std::unique_ptr<QMimeData> pictureData(const HandedPicture& picture)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(decodePicture(picture.bmp));
    data->setData(QStringLiteral("image/png"), bytesOf(picture.png));
    return data;
}

} // namespace qqam
