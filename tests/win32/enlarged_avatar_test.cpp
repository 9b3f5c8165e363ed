/*
 * Checks the snapshots a live window can draw of a preview control at a width other than its own.
 * The tests load the preview windows, ask for a snapshot at a given side, parse the returned bytes
 * as a bitmap and look at its size or its ink. The ink is compared with stored reference
 * measurements, after the editor has been given the same character and colours through its
 * properties.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/win32/live_window.h"
#include "runtime/win32/wide_text.h"
#include "support/avatar_previews.h"
#include "support/bitmap.h"
#include "support/ink_reference.h"

#include <cstdio>
#include <tuple>

namespace qqam::testing {
namespace {

using EnlargedAvatar = Win32RuntimeTest;

// A COLORREF keeps red in its lowest byte, the reverse of the 0xRRGGBB order taken here: 0xFF8000
// becomes 0x0080FF.
COLORREF colourRef(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

std::string gb18030FromUtf8(std::string_view text)
{
    // The byte count is enough room, since UTF-8 never needs fewer bytes than UTF-16 needs units:
    // a three-byte character gives one unit, a four-byte one gives two. The resize then cuts the
    // text to the units written.
    std::wstring wide(text.size(), L'\0');
    wide.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(),
                                                int(wide.size()))));
    return fromWide(wide);
}

// Relies on the order of kPreviews: the heart preview stands at index 1 and the other at index 0.
const Preview& previewOf(InkKind kind) { return kPreviews[kind == InkKind::Heart ? 1 : 0]; }

// The editor set as the reference avatar was drawn: its character, in the
// reference's colours.
void show(Win32Runtime& runtime, const InkReference& reference)
{
    const Preview& preview = previewOf(reference.kind);
    runtime.writeProperty(preview.window, preview.label, 8, ByteString{gb18030FromUtf8(reference.text)});
    // A heart takes one colour, through property 11. Text takes two, its ink through 16 and its
    // ground through 17.
    if (reference.kind == InkKind::Heart) {
        runtime.writeProperty(preview.window, preview.label, 11, Integer{colourRef(kHeartInkColour)});
        return;
    }
    runtime.writeProperty(preview.window, preview.label, 16, Integer{colourRef(kTextInkColour)});
    runtime.writeProperty(preview.window, preview.label, 17, Integer{colourRef(kTextGroundColour)});
}

Ink inkOf(InkKind kind, const Bitmap& picture)
{
    return measureInk(kind, picture.width(), picture.height(), [&](int x, int y) {
        const Rgb pixel = picture.pixel(x, y);
        return std::tuple{pixel.red, pixel.green, pixel.blue};
    });
}

TEST_F(EnlargedAvatar, EachPreviewIsDrawnAt640And140And100PixelsSquare)
{
    for (const Preview& preview : kPreviews) {
        LiveWindow& window = load(preview.window);
        for (const int side : {640, 140, 100}) {
            const auto file = window.snapshotAtWidth(preview.picture, side);
            ASSERT_TRUE(file) << side;
            const auto picture = Bitmap::parse(*file);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), side);
            EXPECT_EQ(picture->height(), side);
        }
    }
}

TEST_F(EnlargedAvatar, LeavesTheWindowAndItsOwnSnapshotAsTheyWere)
{
    for (const Preview& preview : kPreviews) {
        LiveWindow& window = load(preview.window);
        const std::string before = snapshotOf(preview.window, preview.picture);
        ASSERT_TRUE(window.snapshotAtWidth(preview.picture, 640));
        // The control's own snapshot is compared byte for byte with the one taken before, so a
        // changed size, text or colour left behind by the enlarging would show.
        EXPECT_EQ(snapshotOf(preview.window, preview.picture), before);
        RECT box{};
        GetClientRect(handleOf(preview.window, preview.picture), &box);
        EXPECT_LT(box.right, 100);
    }
}

// The character of the program's 640 avatar covers what the renderer's
// covers, within a tenth, around the same middle, within 0.025 of the side.
TEST_F(EnlargedAvatar, CharacterHasTheRenderersInkShareAndCentre)
{
    // Both windows are loaded first, because the loop below fetches either one with liveWindow and
    // uses the result at once.
    for (const Preview& preview : kPreviews)
        load(preview.window);
    for (const InkReference& reference : kInkReferences) {
        const Preview& preview = previewOf(reference.kind);
        show(runtime, reference);
        const auto file = runtime.liveWindow(preview.window)->snapshotAtWidth(preview.picture, kInkSide);
        ASSERT_TRUE(file);
        const auto picture = Bitmap::parse(*file);
        ASSERT_TRUE(picture);
        const Ink ink = inkOf(reference.kind, *picture);
        SCOPED_TRACE(std::string(reference.kind == InkKind::Heart ? "heart " : "text ") + std::string(reference.text));
        std::printf("%s %s: share %.4f (renderer %.4f), centre %.4f %.4f (renderer %.4f %.4f)\n",
                    reference.kind == InkKind::Heart ? "heart" : "text", std::string(reference.text).c_str(),
                    ink.share, reference.ink.share, ink.centreX, ink.centreY, reference.ink.centreX,
                    reference.ink.centreY);
        // The share's tolerance is relative, the centre's absolute: a share of 0.30 may lie
        // between 0.27 and 0.33, while 0.025 of a 640 pixel side is 16 pixels.
        EXPECT_NEAR(ink.share, reference.ink.share, reference.ink.share / 10);
        EXPECT_NEAR(ink.centreX, reference.ink.centreX, 0.025);
        EXPECT_NEAR(ink.centreY, reference.ink.centreY, 0.025);
    }
}

TEST_F(EnlargedAvatar, NothingForAControlThatIsNoneOrANoughtWidth)
{
    LiveWindow& window = load(中国心窗口::window);
    // Each call has just one bad argument, the width here and the control below, so each refusal
    // is shown on its own.
    EXPECT_FALSE(window.snapshotAtWidth(中国心窗口::图片框1, 0));
    EXPECT_FALSE(window.snapshotAtWidth(0, 640));
}

} // namespace
} // namespace qqam::testing
