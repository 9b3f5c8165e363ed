#include "render/avatar_renderer.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

#include <QPainter>
#include <cmath>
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

// What a person sees of the text: how much of the square its ink covers, the
// box around it and where its weight lies, each as a share of the side.
struct Ink {
    double share = 0;
    QRectF box;
    QPointF centre;
};

void PrintTo(const Ink& ink, std::ostream* out)
{
    *out << "share " << ink.share << ", box " << ink.box.left() << "," << ink.box.top() << " " << ink.box.width()
         << " x " << ink.box.height() << ", centre " << ink.centre.x() << "," << ink.centre.y();
}

// Coverage of each pixel by the text colour over what lies beneath the text.
Ink inkOf(const QImage& avatar, const QImage& ground, QColor colour)
{
    const QImage image = avatar.convertToFormat(QImage::Format_RGB888);
    const QImage under = ground.convertToFormat(QImage::Format_RGB888);
    const auto distance = [](QColor a, QColor b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    double total = 0, sumX = 0, sumY = 0;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor beneath = under.pixelColor(x, y);
            const double full = distance(colour, beneath);
            const double cover = full < 1 ? 0 : std::min(1.0, distance(image.pixelColor(x, y), beneath) / full);
            total += cover;
            sumX += cover * (x + 0.5);
            sumY += cover * (y + 0.5);
            if (cover > 0.5)
                box |= QRect(x, y, 1, 1);
        }
    const double side = image.width();
    return {total / (side * side), QRectF(box.x() / side, box.y() / side, box.width() / side, box.height() / side),
            total > 0 ? QPointF(sumX / total / side, sumY / total / side) : QPointF()};
}

struct FaithfulCase {
    const char* name;
    AvatarKind kind;
    int size;
};

void PrintTo(const FaithfulCase& value, std::ostream* out) { *out << value.name; }

const FaithfulCase kFaithful[] = {
    {"text_90", AvatarKind::Text, 90},     {"text_180", AvatarKind::Text, 180},
    {"text_640", AvatarKind::Text, 640},   {"heart_80", AvatarKind::Heart, 80},
    {"heart_180", AvatarKind::Heart, 180}, {"heart_640", AvatarKind::Heart, 640},
};

class FaithfulAvatar : public ::testing::TestWithParam<FaithfulCase> {
protected:
    Ink inkAt(int size)
    {
        Avatar avatar = render::describedAvatar(GetParam().kind);
        avatar.size = size;
        avatar.text = qs("口");
        const QImage drawn = decoded(renderer.render(avatar, ImageFormat::Bmp));
        avatar.text.clear();
        const QImage ground = decoded(renderer.render(avatar, ImageFormat::Bmp));
        return inkOf(drawn, ground, avatar.colour);
    }

    render::AvatarRenderer renderer;
};

// Bounds: the ink's share within a tenth of itself; box and centre within
// 0.025 of the side, a little more than a pixel of the 40 or 45 pixel
// avatar, whose edges fall on whole pixels.
constexpr double kShareBound = 0.10;
constexpr double kPlaceBound = 0.025;

TEST_P(FaithfulAvatar, TextKeepsItsShareBoxAndCentreOfTheEditorsAvatar)
{
    const Ink editors = inkAt(render::describedSize(GetParam().kind));
    const Ink scaled = inkAt(GetParam().size);
    const std::string figures = ::testing::PrintToString(editors) + " at 1x, " + ::testing::PrintToString(scaled);
    RecordProperty("ink", figures);
    SCOPED_TRACE(figures);
    EXPECT_NEAR(scaled.share, editors.share, kShareBound * editors.share);
    EXPECT_NEAR(scaled.box.left(), editors.box.left(), kPlaceBound);
    EXPECT_NEAR(scaled.box.top(), editors.box.top(), kPlaceBound);
    EXPECT_NEAR(scaled.box.width(), editors.box.width(), kPlaceBound);
    EXPECT_NEAR(scaled.box.height(), editors.box.height(), kPlaceBound);
    EXPECT_NEAR(scaled.centre.x(), editors.centre.x(), kPlaceBound);
    EXPECT_NEAR(scaled.centre.y(), editors.centre.y(), kPlaceBound);
}

INSTANTIATE_TEST_SUITE_P(Renderer, FaithfulAvatar, ::testing::ValuesIn(kFaithful),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
