// Draws the glossy heart with the five yellow stars and writes it as a JPEG.
// Usage: make-heart-picture <output.jpg>

#include "resources/heart/heart_drawing.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.jpg>\n", argv[0]);
        return 2;
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
    writer.setQuality(92); // keeps the flat red and star edges clean at about 8 KB
    if (!writer.write(drawPicture())) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
