/*
 * Checks that font descriptions become GDI fonts with the described height, weight and character
 * set, and that the store gives one font per description, scaled to the DPI.
 */
#include "runtime/win32/fonts.h"

#include "model/fonts.h"

#include <gtest/gtest.h>

namespace qqam {
namespace {

TEST(Fonts, SongAndKaiTextsGetDifferentFacesThatShowChinese)
{
    const UniqueFont song = createNearestFont(fonts::song(-12, fonts::kNormal));
    const UniqueFont kai = createNearestFont(fonts::kai(-21, fonts::kBold));
    ASSERT_TRUE(song && kai);
    EXPECT_NE(selectedFace(song.get()), selectedFace(kai.get()));
    ScreenDc screen;
    // Glyphs are looked up in the font selected into the device context, so the selection must
    // last until the call below.
    const Selection selected(screen.get(), song.get());
    WORD glyph = 0;
    // The flag turns a missing character into 0xFFFF; the call still returns 1, the number of
    // characters converted.
    ASSERT_EQ(GetGlyphIndicesW(screen.get(), L"木", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS), 1u);
    EXPECT_NE(glyph, 0xFFFF) << "the Song face has the character";
}

TEST(Fonts, DescribedHeightAndWeightReachTheFont)
{
    const UniqueFont kai = createNearestFont(fonts::kai(-21, fonts::kBold));
    LOGFONTW record{};
    GetObjectW(kai.get(), sizeof record, &record);
    EXPECT_EQ(record.lfHeight, -21);
    EXPECT_EQ(record.lfWeight, fonts::kBold);
    EXPECT_EQ(record.lfCharSet, fonts::kGb2312Charset);
}

TEST(Fonts, StoreMakesOneFontPerDescriptionAndTheSongDefault)
{
    FontStore store;
    // Equal handles mean the very same font object, not just one that looks alike.
    EXPECT_EQ(store.font(std::nullopt, 96), store.font(fonts::song(-12, fonts::kNormal), 96));
    EXPECT_NE(store.font(fonts::kai(-21, fonts::kBold), 96), store.font(fonts::kai(-48, fonts::kBold), 96));
    EXPECT_EQ(store.font(fonts::kai(-21, fonts::kBold), 96), store.font(fonts::kai(-21, fonts::kBold), 96));
}

TEST(Fonts, StoreScalesThePixelHeightToTheDpi)
{
    FontStore store;
    const struct {
        UINT dpi;
        LONG height;
    } cases[] = {{96, -12}, {120, -15}, {144, -18}, {192, -24}};
    // The described height of -12 holds at 96 DPI, so 120 DPI gives -12 * 120 / 96 = -15.
    for (const auto& [dpi, height] : cases) {
        LOGFONTW record{};
        GetObjectW(store.font(std::nullopt, dpi), sizeof record, &record);
        EXPECT_EQ(record.lfHeight, height) << dpi << " DPI";
    }
}

} // namespace
} // namespace qqam
