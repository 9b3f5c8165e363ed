/*
 * Holds render::encode() against Qt's own image code. PNG files are read back with QImage and must
 * give the pixels that went in, and a smooth drawing must not take more bytes than QImageWriter
 * needs. An image without pixels must give no file.
 */
#include "render/image_format.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace qqam {
namespace {

using render::ImageFormat;

// Noise where each filter wins on some rows, over a smooth ramp and text.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    // Seeded from the size, so a shape gets the same noise on each run: 45 x 45 gives 45 * 7919 +
    // 45 = 356400.
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, y % 3 == 0 ? QColor::fromRgb(random.generate())
                                                 : QColor((x * 255) / width, (y * 255) / height, (x + y) % 256));
    // The temporary painter ends at the semicolon, before the image is returned.
    QPainter(&image).drawText(image.rect(), Qt::AlignCenter, QStringLiteral("口爱"));
    return image;
}

std::size_t qtPngSize(const QImage& image)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QImageWriter(&file, "png").write(image);
    return std::size_t(file.size());
}

TEST(RendererPng, DecodesToTheSamePixelsAtEveryShape)
{
    // QImage pads rows to four bytes: 45 pixels take 135 bytes in a row of 136, while 640 need no
    // padding. An encoder that took padding for pixels would fail here.
    for (const QSize size : {QSize(1, 1), QSize(1, 9), QSize(9, 1), QSize(45, 45), QSize(640, 17)}) {
        const QImage image = picture(size.width(), size.height());
        const std::optional<std::string> file = render::encode(image, ImageFormat::Png);
        ASSERT_TRUE(file);
        const QImage decoded = QImage::fromData(QByteArrayView(file->data(), qsizetype(file->size())), "PNG");
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB888), image) << size.width() << " x " << size.height();
    }
}

// What a picture that could not be drawn for want of memory comes out as.
TEST(RendererPng, NoPictureGivesNoFileInEitherFormat)
{
    for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Bmp})
        EXPECT_EQ(render::encode(QImage(), format), std::nullopt) << int(format);
}

TEST(RendererPng, IsNoLargerThanQtsOnASmoothPicture)
{
    QImage image(640, 640, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(320, 320), 300);
        glow.setColorAt(0, Qt::red);
        glow.setColorAt(1, Qt::yellow);
        painter.setBrush(glow);
        // The block closes after this, ending the painter before the image is encoded.
        painter.drawEllipse(QPointF(320, 320), 300, 280);
    }
    const std::optional<std::string> file = render::encode(image, ImageFormat::Png);
    ASSERT_TRUE(file);
    EXPECT_LE(file->size(), qtPngSize(image));
}

} // namespace
} // namespace qqam
