/*
 * Renders an avatar for each stored reference and compares its measured ink with the stored
 * figures. referenceAvatar turns a reference into a render order, the renderer returns an encoded
 * PNG, and the decoded pixels reach measureInk through a callback. The share and the centre of the
 * ink must then agree within 0.001.
 */
#include "render/avatar_renderer.h"
#include "support/ink_reference.h"

#include <QImage>
#include <gtest/gtest.h>
#include <tuple>

namespace qqam {
namespace {

using testing::InkKind;
using testing::InkReference;
using testing::kInkReferences;

// This QColor constructor ignores the alpha byte and makes the colour opaque, so a plain 0xRRGGBB
// number is enough.
QColor colourOf(unsigned rgb) { return QColor(QRgb(rgb)); }

render::Avatar referenceAvatar(const InkReference& reference)
{
    const bool heart = reference.kind == InkKind::Heart;
    return {.kind = heart ? render::AvatarKind::Heart : render::AvatarKind::Text,
            .text = QString::fromUtf8(reference.text.data(), qsizetype(reference.text.size())),
            .colour = colourOf(heart ? testing::kHeartInkColour : testing::kTextInkColour),
            .background = colourOf(testing::kTextGroundColour),
            .size = testing::kInkSide};
}

// The figures the Windows program's enlargement is held to are still what
// the renderer draws.
TEST(InkReference, IsWhatTheRendererDrawsAt640)
{
    render::AvatarRenderer renderer;
    for (const InkReference& reference : kInkReferences) {
        SCOPED_TRACE(std::string(reference.text));
        const auto file = renderer.render(referenceAvatar(reference), render::ImageFormat::Png);
        ASSERT_TRUE(file);
        const QImage image =
            QImage::fromData(QByteArrayView(file->data(), qsizetype(file->size()))).convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(image.size(), QSize(testing::kInkSide, testing::kInkSide));
        const auto ink = testing::measureInk(reference.kind, image.width(), image.height(), [&](int x, int y) {
            // RGB888 packs three bytes to a pixel, so x = 2 starts at byte 6; constScanLine finds
            // the row whatever padding ends the one before.
            const uchar* pixel = image.constScanLine(y) + x * 3;
            return std::tuple{int(pixel[0]), int(pixel[1]), int(pixel[2])};
        });
        EXPECT_NEAR(ink.share, reference.ink.share, 0.001);
        EXPECT_NEAR(ink.centreX, reference.ink.centreX, 0.001);
        EXPECT_NEAR(ink.centreY, reference.ink.centreY, 0.001);
    }
}

} // namespace
} // namespace qqam
