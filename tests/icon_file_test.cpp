// Checks the committed Windows icon byte by byte, because the shell and
// rc.exe are far less forgiving than Qt's own reader: a wrong size field or
// a stray PNG entry breaks the icon on old systems without any error here.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

const char *const kIconPath = QQAM_SOURCE_DIR "/resources/icon/qq-avatar-maker.ico";

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kInfoHeaderSize = 40;

struct Expected {
    int size;
    int bits;
};

constexpr std::array<Expected, 7> kExpected{{
    {32, 4}, {16, 4}, {32, 8}, {16, 8}, {48, 32}, {32, 32}, {16, 32},
}};

constexpr quint32 kDirectoryEnd = quint32(kDirectorySize + kEntrySize * kExpected.size());

struct Entry {
    int width, height, colourCount, reserved, planes, bits;
    quint32 bytes, offset;
};

struct Outline {
    int side;
    std::vector<bool> shown;

    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < side && y < side && shown[std::size_t(y * side + x)];
    }
};

struct Pixel {
    QRgb colour;  // alpha is only meaningful in 32-bit images
    bool masked;
};

int rowBytes(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

int paletteSize(int bits)
{
    return bits <= 8 ? 1 << bits : 0;
}

class IconFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(kIconPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kIconPath;
        data = file.readAll();
        ASSERT_GE(data.size(), qsizetype(kDirectoryEnd));
    }

    quint32 read(qsizetype offset, int bytes) const
    {
        if (offset < 0 || offset + bytes > data.size()) {
            ADD_FAILURE() << "read past the end of the file at " << offset;
            return 0;
        }
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | quint8(data.at(offset + i));
        return value;
    }

    Entry entry(int index) const
    {
        const qsizetype at = kDirectorySize + kEntrySize * index;
        return {int(read(at, 1)), int(read(at + 1, 1)), int(read(at + 2, 1)), int(read(at + 3, 1)),
                int(read(at + 4, 2)), int(read(at + 6, 2)), read(at + 8, 4), read(at + 12, 4)};
    }

    bool insideFile(const Entry &e) const
    {
        return e.offset >= kDirectoryEnd && qsizetype(e.offset) + e.bytes <= data.size();
    }

    // Reads pixel (x, y), top-down, from the entry's colour and AND bitmaps.
    Pixel pixel(const Entry &e, int x, int y) const
    {
        const qsizetype palette = e.offset + kInfoHeaderSize;
        const qsizetype colours = palette + 4 * paletteSize(e.bits);
        const qsizetype mask = colours + qsizetype(rowBytes(e.width, e.bits)) * e.height;
        const int row = e.height - 1 - y;
        const bool masked = read(mask + row * rowBytes(e.width, 1) + x / 8, 1) >> (7 - x % 8) & 1;
        const qsizetype line = colours + qsizetype(row) * rowBytes(e.width, e.bits);
        if (e.bits == 32)
            return {read(line + 4 * x, 4), masked};
        const int bit = x * e.bits;
        const int index = int(read(line + bit / 8, 1) >> (8 - e.bits - bit % 8)) & ((1 << e.bits) - 1);
        return {read(palette + 4 * index, 4) & RGB_MASK, masked};
    }

    // The pixels that the entry's AND mask shows, top-down.
    Outline outline(const Entry &e) const
    {
        Outline o{e.width, std::vector<bool>(std::size_t(e.width * e.height))};
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                o.shown[std::size_t(y * e.width + x)] = !pixel(e, x, y).masked;
        return o;
    }

    // The 32-bit image of the entry's size.
    Entry alphaImage(const Entry &e) const
    {
        for (int i = 0; i < int(kExpected.size()); ++i)
            if (kExpected[i].bits == 32 && kExpected[i].size == e.width)
                return entry(i);
        ADD_FAILURE() << "no 32-bit image of " << e.width << " px";
        return e;
    }

    QByteArray data;
};

TEST_F(IconFile, DirectoryListsTheSevenImagesInOrder)
{
    EXPECT_EQ(read(0, 2), 0u);
    EXPECT_EQ(read(2, 2), 1u);
    ASSERT_EQ(read(4, 2), kExpected.size());
    for (int i = 0; i < int(kExpected.size()); ++i) {
        SCOPED_TRACE(i);
        const Entry e = entry(i);
        EXPECT_EQ(e.width, kExpected[i].size);
        EXPECT_EQ(e.height, kExpected[i].size);
        EXPECT_EQ(e.colourCount, kExpected[i].bits == 4 ? 16 : 0);
        EXPECT_EQ(e.reserved, 0);
        EXPECT_EQ(e.planes, 1);
        EXPECT_EQ(e.bits, kExpected[i].bits);
    }
}

TEST_F(IconFile, EveryImageIsAnUncompressedDibFillingItsEntry)
{
    const QByteArray png("\x89PNG\r\n\x1a\n");
    std::array<std::pair<quint32, quint32>, kExpected.size()> spans;
    for (int i = 0; i < int(kExpected.size()); ++i) {
        SCOPED_TRACE(i);
        const Entry e = entry(i);
        const int size = kExpected[i].size, bits = kExpected[i].bits;
        ASSERT_TRUE(insideFile(e)) << "offset " << e.offset << " bytes " << e.bytes;
        EXPECT_FALSE(data.sliced(e.offset).startsWith(png));
        EXPECT_EQ(read(e.offset, 4), quint32(kInfoHeaderSize));
        EXPECT_EQ(read(e.offset + 4, 4), quint32(size));
        EXPECT_EQ(read(e.offset + 8, 4), quint32(2 * size));
        EXPECT_EQ(read(e.offset + 12, 2), 1u);
        EXPECT_EQ(read(e.offset + 14, 2), quint32(bits));
        EXPECT_EQ(read(e.offset + 16, 4), 0u);
        const int expectedBytes = kInfoHeaderSize + 4 * paletteSize(bits)
            + size * (rowBytes(size, bits) + rowBytes(size, 1));
        EXPECT_EQ(e.bytes, quint32(expectedBytes));
        spans[i] = {e.offset, e.offset + e.bytes};
    }
    // No image may overlap the directory or another image.
    std::sort(spans.begin(), spans.end());
    quint32 end = kDirectoryEnd;
    for (const auto &[begin, finish] : spans) {
        EXPECT_GE(begin, end);
        end = finish;
    }
}

TEST_F(IconFile, EveryImageIsAnOpaqueHeartOnAMaskedGround)
{
    for (int i = 0; i < int(kExpected.size()); ++i) {
        SCOPED_TRACE(i);
        const Entry e = entry(i);
        ASSERT_TRUE(insideFile(e));
        int masked = 0, clear = 0, solid = 0, redNearCentre = 0, topHalf = 0, bottomHalf = 0;
        for (int y = 0; y < e.height; ++y) {
            for (int x = 0; x < e.width; ++x) {
                const Pixel p = pixel(e, x, y);
                masked += p.masked;
                if (e.bits == 32) {
                    clear += qAlpha(p.colour) == 0;
                    solid += qAlpha(p.colour) == 255;
                    // Windows falls back to the mask where alpha is unsupported.
                    if (qAlpha(p.colour) == 0 || qAlpha(p.colour) == 255) {
                        EXPECT_EQ(p.masked, qAlpha(p.colour) == 0) << x << "," << y;
                    }
                } else if (p.masked) {
                    // Masked pixels are XORed onto the screen, so only black leaves it unchanged.
                    EXPECT_EQ(p.colour, 0u) << x << "," << y;
                }
                const bool opaque = e.bits == 32 ? qAlpha(p.colour) == 255 : !p.masked;
                (2 * y < e.height ? topHalf : bottomHalf) += opaque;
                const bool central = std::abs(2 * x + 1 - e.width) <= e.width / 4
                    && std::abs(2 * y + 1 - e.height) <= e.height / 4;
                redNearCentre += central && opaque && qRed(p.colour) >= 128
                    && qRed(p.colour) > 2 * qGreen(p.colour) && qRed(p.colour) > 2 * qBlue(p.colour);
            }
        }
        EXPECT_GT(masked, 0);
        EXPECT_LT(masked, e.width * e.height);
        if (e.bits == 32) {
            EXPECT_GT(clear, 0);
            EXPECT_GT(solid, 0);
        }
        EXPECT_GT(redNearCentre, 0);
        // The heart's lobes are up and its point down, which rows stored top-down would invert.
        EXPECT_GT(topHalf, bottomHalf);
    }
}

TEST_F(IconFile, QtReadsEveryImage)
{
    EXPECT_FALSE(QImage(kIconPath).isNull());
    QImageReader reader(kIconPath);
    ASSERT_EQ(reader.imageCount(), int(kExpected.size())) << qPrintable(reader.errorString());
    for (int i = 0; i < int(kExpected.size()); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
        EXPECT_EQ(image.size(), QSize(kExpected[i].size, kExpected[i].size));
    }
}

// A shown pixel with fewer than two shown 4-neighbours is a spur sticking
// out of the outline or a stray dot; at 16 px either reads as dirt beside
// the heart.
TEST_F(IconFile, NoMaskHasASpurOrAStrayPixel)
{
    for (int i = 0; i < int(kExpected.size()); ++i) {
        SCOPED_TRACE(i);
        const Entry e = entry(i);
        ASSERT_TRUE(insideFile(e));
        const Outline o = outline(e);
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                if (o.at(x, y)) {
                    const int neighbours = o.at(x - 1, y) + o.at(x + 1, y) + o.at(x, y - 1) + o.at(x, y + 1);
                    EXPECT_GE(neighbours, 2) << "shown pixel " << x << "," << y;
                }
    }
}

// Where Windows cannot blend, it draws a 32-bit image through its mask; that
// mask must keep exactly the pixels above one alpha, or the outline would
// have holes or bumps that the blended image lacks.
TEST_F(IconFile, EachAlphaImagesMaskCutsAtOneAlpha)
{
    for (int i = 0; i < int(kExpected.size()); ++i) {
        if (kExpected[i].bits != 32)
            continue;
        SCOPED_TRACE(i);
        const Entry e = entry(i);
        ASSERT_TRUE(insideFile(e));
        int mostOpaqueMasked = -1, leastOpaqueShown = 256;
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x) {
                const Pixel p = pixel(e, x, y);
                if (p.masked)
                    mostOpaqueMasked = std::max(mostOpaqueMasked, qAlpha(p.colour));
                else
                    leastOpaqueShown = std::min(leastOpaqueShown, qAlpha(p.colour));
            }
        EXPECT_LT(mostOpaqueMasked, leastOpaqueShown);
    }
}

// A display of any colour depth shows the heart with the same outline.
TEST_F(IconFile, EveryDepthOfASizeHasTheAlphaImagesMask)
{
    for (int i = 0; i < int(kExpected.size()); ++i) {
        SCOPED_TRACE(i);
        const Entry e = entry(i);
        const Entry reference = alphaImage(e);
        ASSERT_TRUE(insideFile(e) && insideFile(reference));
        const Outline shown = outline(e), expected = outline(reference);
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                EXPECT_EQ(shown.at(x, y), expected.at(x, y)) << x << "," << y;
    }
}

} // namespace
