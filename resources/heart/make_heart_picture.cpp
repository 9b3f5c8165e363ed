// Draws the glossy heart with the five yellow stars and writes it as a JPEG,
// or, with --ground, the heart filling a square of SIDE pixels as the
// enlarged avatars have it, as a PNG.
// Usage: make-heart-picture <output.jpg>
//        make-heart-picture --ground SIDE <output.png>

#include "resources/heart/heart_drawing.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 201;
constexpr int kHeight = 190;

QImage drawPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    qqam::drawHeart(painter, QSizeF(kWidth, kHeight));
    return image;
}

// As the renderer draws an enlarged heart's ground: sixteen bits a channel,
// so that the many faint layers of the glow and the gloss add up smoothly.
QImage drawGround(int side)
{
    QImage ground(side, side, QImage::Format_RGBX64);
    ground.fill(Qt::white);
    {
        QPainter painter(&ground);
        qqam::drawHeart(painter, QSizeF(side, side));
    }
    return ground.convertToFormat(QImage::Format_RGB32);
}

bool write(const QImage& image, const char* path, const char* format, int quality)
{
    QImageWriter writer(QString::fromLocal8Bit(path), format);
    writer.setQuality(quality);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", path, qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2) // quality 92 keeps the flat red and star edges clean at about 8 KB
        return write(drawPicture(), argv[1], "jpeg", 92) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--ground") == 0 && std::atoi(argv[2]) > 0)
        return write(drawGround(std::atoi(argv[2])), argv[3], "png", 0) ? 0 : 1;
    std::fprintf(stderr, "usage: %s <output.jpg>\n       %s --ground SIDE <output.png>\n", argv[0], argv[0]);
    return 2;
}
