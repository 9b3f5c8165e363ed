#include "render/avatar_renderer.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

#include <QPainter>
#include <cstdlib>

namespace qqam {
namespace {

using namespace testing;
using render::Avatar;
using render::AvatarKind;
using render::ImageFormat;

QImage decoded(const std::optional<std::string>& file)
{
    return file ? QImage::fromData(QByteArrayView(file->data(), qsizetype(file->size()))) : QImage();
}

// Mean of |a - b| over the red, green and blue of every pixel in `area`.
double meanDifference(const QImage& a, const QImage& b, QRect area = {})
{
    const QImage left = a.convertToFormat(QImage::Format_RGB888);
    const QImage right = b.convertToFormat(QImage::Format_RGB888);
    if (area.isNull())
        area = left.rect();
    long total = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left() * 3; x < (area.right() + 1) * 3; ++x)
            total += std::abs(int(left.constScanLine(y)[x]) - int(right.constScanLine(y)[x]));
    return double(total) / (area.width() * area.height() * 3);
}

// The heart's upper left quarter, where the five stars lie in a 40 × 40 avatar.
const QRect kStarArea(0, 0, 21, 21);

QImage shrunk(const QImage& image, int size)
{
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Faults that a drawing at scale could have, made on the 1× avatar instead.
QImage shifted(const QImage& image, int by)
{
    QImage result = image.copy();
    QPainter(&result).drawImage(by, by, image);
    return result;
}

QImage withoutStars(const QImage& image)
{
    QImage result = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (isYellow(result.pixelColor(x, y)))
                result.setPixelColor(x, y, QColor(255, 41, 41));
    return result;
}

struct ScaleCase {
    const char* name;
    AvatarKind kind;
    const char* text;
    int size;
};

void PrintTo(const ScaleCase& value, std::ostream* out) { *out << value.name; }

const ScaleCase kScales[] = {
    {"heart_640", AvatarKind::Heart, "爱", 640},  {"heart_80", AvatarKind::Heart, "木", 80},
    {"heart_333", AvatarKind::Heart, "中", 333},  {"text_640", AvatarKind::Text, "王", 640},
    {"text_90", AvatarKind::Text, "木", 90},      {"text_several_450", AvatarKind::Text, "中国加油", 450},
};

class ScaledAvatar : public ::testing::TestWithParam<ScaleCase> {
protected:
    Avatar avatar(int size) const
    {
        Avatar result = render::describedAvatar(GetParam().kind);
        result.text = qs(GetParam().text);
        result.size = size;
        return result;
    }

    render::AvatarRenderer renderer;
};

// Measured: a shrunk heart differs from the editor's by at most 7.0 on
// average, 2.5 among the stars; a text avatar by at most 29, since above 64
// pixels Qt draws glyphs as outlines without the synthetic bold that the
// face, which has no bold of its own, gets at the editor's size. A wrong
// colour, a shift by 3 pixels or missing stars go beyond the bounds.
double boundFor(AvatarKind kind) { return kind == AvatarKind::Heart ? 9.0 : 33.0; }
constexpr double kStarBound = 3.5;

TEST_P(ScaledAvatar, ShrunkToTheDescribedSizeIsCloseToTheEditorsAvatar)
{
    const int described = render::describedSize(GetParam().kind);
    const QImage large = decoded(renderer.render(avatar(GetParam().size), ImageFormat::Png));
    ASSERT_EQ(large.size(), QSize(GetParam().size, GetParam().size));
    const QImage small = shrunk(large, described);
    const QImage editors = decoded(renderer.render(avatar(described), ImageFormat::Bmp));
    Avatar otherColour = avatar(described);
    otherColour.colour = QColor(0, 160, 0);
    const double bound = boundFor(GetParam().kind);

    EXPECT_LT(meanDifference(small, editors), bound);
    EXPECT_GT(meanDifference(small, decoded(renderer.render(otherColour, ImageFormat::Bmp))), bound);
    EXPECT_GT(meanDifference(small, shifted(editors, 3)), bound);
    if (GetParam().kind == AvatarKind::Heart) {
        EXPECT_LT(meanDifference(small, editors, kStarArea), kStarBound);
        EXPECT_GT(meanDifference(small, withoutStars(editors), kStarArea), kStarBound);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, ScaledAvatar, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
