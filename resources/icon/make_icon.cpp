// Draws the application icon and writes it as a Windows .ico plus the PNGs
// that a Linux install puts under share/icons/hicolor.
//
//     make-icon <output folder>
//
// The .ico is written by hand rather than through QImageWriter, which puts a
// single image in a file, whereas the icon group must carry several sizes,
// including the classic 4-bit and 8-bit palette images that 16- and
// 256-colour displays pick.

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace {

struct IconImage {
    int size;
    int bits;
};

// The customary order of an icon group: by colour depth, each depth from the
// largest size down.
constexpr std::array<IconImage, 7> kImages{{
    {32, 4}, {16, 4}, {32, 8}, {16, 8}, {48, 32}, {32, 32}, {16, 32},
}};

// The 1-bit AND mask keeps the pixels that the shaded heart covers at least
// this much. Half coverage is not enough: at 16 px the lobes' curve grazes
// one pixel at each end of the widest row (alpha 139), and the mask would
// grow a one-pixel spur there.
constexpr int kMaskAlpha = 160;

// The artwork lives on a 100 × 100 grid so every size is drawn from the same
// geometry instead of being scaled down from a bitmap, which keeps the edges
// sharp at 16 px.
QPainterPath heartPath()
{
    QPainterPath heart;
    heart.moveTo(50, 93);
    heart.cubicTo(22, 74, 4, 55, 4, 32);
    heart.cubicTo(4, 16, 15, 6, 28, 6);
    heart.cubicTo(39, 6, 46, 13, 50, 22);
    heart.cubicTo(54, 13, 61, 6, 72, 6);
    heart.cubicTo(85, 6, 96, 16, 96, 32);
    heart.cubicTo(96, 55, 78, 74, 50, 93);
    return heart;
}

// A five-pointed star with one point aimed along `angle` (radians, screen
// coordinates), as the small stars of the flag each point at the large one.
QPainterPath starPath(QPointF centre, double radius, double angle)
{
    const double inner = radius * 0.382;  // the regular pentagram's ratio
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : radius;
        const double a = angle + i * std::numbers::pi / 5;
        const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
        i ? star.lineTo(p) : star.moveTo(p);
    }
    star.closeSubpath();
    return star;
}

void drawStars(QPainter &p, int size)
{
    const QPointF bigCentre(30, 37);
    const double up = -std::numbers::pi / 2;
    const QColor yellow(255, 222, 0);
    // Below 48 px the small stars would be a pixel or two of mud, and a
    // bigger large star reads better on its own.
    if (size < 48) {
        p.fillPath(starPath(bigCentre, 19, up), yellow);
        return;
    }
    // The flag measures its stars in grid cells: the large star is three
    // cells in radius, the small ones one. Here the small ones sit a little
    // closer in, to stay inside the lobe, and are a little larger, to
    // survive at 48 px.
    const double bigRadius = 17, cell = 5;
    p.fillPath(starPath(bigCentre, bigRadius, up), yellow);
    const std::array<QPointF, 4> offsets{{{5, -3}, {7, -1}, {7, 2}, {5, 4}}};
    for (const QPointF &offset : offsets) {
        const QPointF centre = bigCentre + offset * cell;
        const QPointF towardBig = bigCentre - centre;
        p.fillPath(starPath(centre, cell * 1.25, std::atan2(towardBig.y(), towardBig.x())), yellow);
    }
}

// Sixteen colours cannot show a gradient or soft edges: quantised, they
// break into blotches and off-colour fringes. Such images are drawn flat and
// aliased instead, every colour then being close to one of the palette's.
QImage renderIcon(int size, bool shaded)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, shaded);
    p.scale(size / 100.0, size / 100.0);

    const QColor red(230, 16, 24);
    QRadialGradient body(QPointF(38, 34), 70, QPointF(32, 24));
    body.setColorAt(0.0, QColor(255, 96, 92));
    body.setColorAt(0.45, red);
    body.setColorAt(1.0, QColor(150, 4, 12));
    const QPainterPath heart = heartPath();
    p.fillPath(heart, shaded ? QBrush(body) : QBrush(red));

    // Everything else stays inside the outline, so the fill alone makes the
    // silhouette.
    p.setClipPath(heart);
    if (shaded) {
        // The gloss sits at the far right so it clears all of the stars.
        QRadialGradient gloss(QPointF(80, 24), 13);
        gloss.setColorAt(0.0, QColor(255, 255, 255, 190));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(50, 0, 50, 50), gloss);
    }
    drawStars(p, size);

    // A one-pixel dark rim keeps the heart distinct on red or busy desktops;
    // the clip cuts the stroke's outer half away.
    p.setPen(QPen(QColor(110, 0, 8), 200.0 / size));
    p.drawPath(heart);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The standard VGA colours, which every 16-colour display can show exactly.
QList<QRgb> vgaPalette()
{
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
            0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
}

// Black first, because masked pixels must be black in the colour bitmap to
// leave the screen untouched; then the picture's own most used colours.
QList<QRgb> frequentColours(const QImage &image, int count)
{
    std::map<QRgb, int> uses;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= kMaskAlpha)
                ++uses[image.pixel(x, y) & RGB_MASK];
    QList<std::pair<QRgb, int>> ranked(uses.begin(), uses.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<QRgb> palette{0};
    for (qsizetype i = 0; i < ranked.size() && palette.size() < count; ++i)
        palette << ranked[i].first;
    palette.resize(count, 0);
    return palette;
}

int nearestIndex(const QList<QRgb> &palette, QRgb colour)
{
    auto distance = [colour](QRgb c) {
        const int r = qRed(c) - qRed(colour), g = qGreen(c) - qGreen(colour), b = qBlue(c) - qBlue(colour);
        return r * r + g * g + b * b;
    };
    return int(std::min_element(palette.begin(), palette.end(),
                                [&](QRgb a, QRgb b) { return distance(a) < distance(b); })
               - palette.begin());
}

int rowBytes(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// Packs one scan line, most significant bits first for sub-byte depths and
// as little-endian BGRA words for 32-bit.
QByteArray packRow(const QList<quint32> &values, int bits)
{
    QByteArray row(rowBytes(int(values.size()), bits), '\0');
    for (int x = 0; x < values.size(); ++x) {
        if (bits == 32) {
            qToLittleEndian(values[x], row.data() + 4 * x);
        } else {
            const int bit = x * bits;
            row[bit / 8] = char(row[bit / 8] | values[x] << (8 - bits - bit % 8));
        }
    }
    return row;
}

QList<QRgb> paletteFor(const QImage &image, int bits)
{
    if (bits == 4)
        return vgaPalette();
    if (bits == 8)
        return frequentColours(image, 256);
    return {};
}

// Sixteen-colour images take the flat drawing. Its aliased edge and the
// shared mask's disagree by a pixel here and there; where the mask keeps a
// pixel that the flat drawing left empty, the shaded drawing's rim fills in.
QImage flatColours(const QImage &shaded)
{
    QImage image = shaded;
    QPainter p(&image);
    p.drawImage(0, 0, renderIcon(shaded.width(), false));
    return image;
}

// One icon image: BITMAPINFOHEADER, palette, colour rows and AND-mask rows,
// both bottom-up, the header's height counting both bitmaps. The mask comes
// from the shaded drawing at every depth, so that a display of any depth
// shows the same outline.
QByteArray dib(const QImage &image, const QImage &shaded, int bits)
{
    const int w = image.width(), h = image.height();
    const QList<QRgb> palette = paletteFor(image, bits);

    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(bits) << quint32(0)
      << quint32(h * (rowBytes(w, bits) + rowBytes(w, 1))) << qint32(0) << qint32(0)
      << quint32(0) << quint32(0);
    for (QRgb c : palette)
        s << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);

    QByteArray colourRows, maskRows;
    for (int y = h - 1; y >= 0; --y) {
        QList<quint32> colours, mask;
        for (int x = 0; x < w; ++x) {
            const QRgb px = image.pixel(x, y);
            const bool masked = qAlpha(shaded.pixel(x, y)) < kMaskAlpha;
            mask << quint32(masked);
            if (bits == 32)
                colours << px;
            else
                colours << quint32(masked ? 0 : nearestIndex(palette, px));
        }
        colourRows += packRow(colours, bits);
        maskRows += packRow(mask, 1);
    }
    return out + colourRows + maskRows;
}

QByteArray icoFile()
{
    QList<QByteArray> images;
    for (const IconImage &i : kImages) {
        const QImage shaded = renderIcon(i.size, true);
        images << dib(i.bits == 4 ? flatColours(shaded) : shaded, shaded, i.bits);
    }

    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(1) << quint16(kImages.size());
    quint32 offset = quint32(6 + 16 * kImages.size());
    for (std::size_t n = 0; n < kImages.size(); ++n) {
        const IconImage &i = kImages[n];
        s << quint8(i.size) << quint8(i.size) << quint8(i.bits == 4 ? 16 : 0) << quint8(0)
          << quint16(1) << quint16(i.bits) << quint32(images[n].size()) << quint32(offset);
        offset += quint32(images[n].size());
    }
    for (const QByteArray &image : images)
        out += image;
    return out;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool writePngs(const QDir &out)
{
    for (int size : {16, 32, 48}) {
        const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!out.mkpath(dir) || !renderIcon(size, true).save(out.filePath(dir + "/qq-avatar-maker.png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".") || !writeFile(out.filePath("qq-avatar-maker.ico"), icoFile()) || !writePngs(out)) {
        std::fprintf(stderr, "make-icon: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
