/*
 * Loads a trial window, takes pictures of its controls through the runtime and checks the BMP that
 * comes back, first as bytes and then as decoded pixels. snapshot() turns a control into a window
 * handle and the handle into a picture, so the window must be loaded before it is called.
 */
#include "support/test_runtime.h"
#include "support/trial_window.h"

#include <cstring>

namespace qqam {
namespace {

using namespace testing;

template <typename T>
T field(const std::string& bytes, std::size_t offset)
{
    T value{};
    // Copied rather than cast, since BMP fields such as the width at offset 18 are not aligned for
    // their type. Nothing checks the bounds here; the caller does.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class Snapshot : public RuntimeTest {
protected:
    Snapshot() : RuntimeTest(trial::program()) {}

    std::string snapshot(Identifier control, ControlKind kind)
    {
        const Integer handle = runtime.windowHandle({trial::window, control, kind});
        auto picture = runtime.takeSnapshot(handle);
        EXPECT_TRUE(picture);
        // A copy, so it outlives the release of the runtime's value; it is empty when no picture
        // came.
        std::string bytes = picture.value_or(std::string{});
        if (picture)
            runtime.releaseValue(std::move(*picture));
        return bytes;
    }
};

TEST_F(Snapshot, IsACompleteTwentyFourBitBmpFile)
{
    load(trial::window);
    const std::string bmp = snapshot(trial::label, ControlKind::Label);
    // 54 bytes are the two headers, 14 and 40, and cover each offset read below.
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(field<std::uint32_t>(bmp, 2), bmp.size());
    const auto pixels = field<std::uint32_t>(bmp, 10);
    EXPECT_EQ(field<std::int32_t>(bmp, 18), 45);
    // A negative height marks rows stored from the top down; either order is accepted.
    EXPECT_EQ(std::abs(field<std::int32_t>(bmp, 22)), 45);
    EXPECT_EQ(field<std::uint16_t>(bmp, 26), 1);
    EXPECT_EQ(field<std::uint16_t>(bmp, 28), 24);
    EXPECT_EQ(field<std::uint32_t>(bmp, 30), 0u) << "uncompressed";
    // Rows are padded to a multiple of four: 135 bytes become 138 / 4 * 4 = 136, so the pixels
    // take 6120.
    const std::size_t rowBytes = (45 * 3 + 3) / 4 * 4;
    EXPECT_EQ(bmp.size(), pixels + rowBytes * 45);
}

TEST_F(Snapshot, ShowsTheLabelsColours)
{
    load(trial::window);
    const QImage picture = decodeBmp(snapshot(trial::label, ControlKind::Label));
    ASSERT_EQ(picture.size(), QSize(45, 45));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0)) << "background 0x000000FF is red";
    bool white = false;
    for (int y = 0; y < 45 && !white; ++y)
        for (int x = 0; x < 45 && !white; ++x)
            white = picture.pixelColor(x, y) == QColor(255, 255, 255);
    EXPECT_TRUE(white) << "no pixel of the white character";
}

TEST_F(Snapshot, ShowsAChildLyingOnItsParentAtOneToOneScale)
{
    const LiveWindow& window = load(trial::window);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_EQ(window.devicePixelRatio(), qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    }
    const QImage picture = decodeBmp(snapshot(trial::picture, ControlKind::PictureBox));
    ASSERT_EQ(picture.size(), QSize(40, 40));
    EXPECT_EQ(picture.devicePixelRatio(), 1.0);
    int violet = 0;
    for (int y = 18; y < 40; ++y)
        for (int x = 16; x < 40; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // A range instead of one exact colour, as glyph edges can blend with the ground; white
            // fails it on green.
            violet += pixel.blue() > 200 && pixel.green() < 80 && pixel.red() < 200;
        }
    EXPECT_GT(violet, 20) << "the violet character of the child label is missing";
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 255, 255)) << "the heart picture's white corner";
}

TEST_F(Snapshot, UnknownHandleGivesNothing)
{
    load(trial::window);
    // 0 is also what windowHandle() returns for a control without a window, as the last check
    // shows.
    EXPECT_FALSE(runtime.takeSnapshot(0));
    EXPECT_FALSE(runtime.takeSnapshot(12345));
    EXPECT_EQ(runtime.windowHandle({trial::window, trial::dialog, ControlKind::CommonDialog}), 0)
        << "a component has no window";
}

} // namespace
} // namespace qqam
