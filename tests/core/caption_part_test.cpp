/*
 * Checks which stretch of a long caption is drawn and where it is placed in its box. The code
 * under test takes the start position of each code unit, with the caption's full width as a last
 * entry. startsOf makes these positions without a font, so the expected numbers can be worked out
 * by hand. wholeCaption has to agree with visiblePart on placement.
 */
#include "runtime/core/caption_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qqam {
namespace {

// Every code unit 10 wide, but a surrogate pair, whose units start together.
std::vector<double> startsOf(const std::u16string& caption)
{
    std::vector<double> starts;
    double x = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const bool low = caption[i] >= 0xDC00 && caption[i] <= 0xDFFF;
        // A low unit takes the start of the unit before it, so a caption must not begin with one.
        starts.push_back(low ? starts.back() : x);
        x += low ? 0 : 10;
    }
    // The closing entry is the full width, which makes starts one longer than the caption.
    starts.push_back(x);
    return starts;
}

struct PartCase {
    const char* name;
    std::u16string caption;
    double width;
    bool centred;
    CaptionPart expected;
};

void PrintTo(const PartCase& value, std::ostream* out) { *out << value.name; }

// Expected values are first unit, count and left. For 1,001 units, 10,010 wide, in a box of 101,
// the caption starts at -4954.5; unit 491 starts 4910 further on, at -44.5.
const PartCase kCases[] = {
    // 1,000 units, 10,000 wide, in a box 100 wide.
    {"left_aligned_from_the_start", std::u16string(1000, u'a'), 100, false, {0, 15, 0}},
    // Centred: the caption starts at -4950; unit 495 starts at the box's left edge.
    {"centred_shows_the_middle", std::u16string(1000, u'a'), 100, true, {491, 19, -40}},
    {"odd_widths_keep_half_pixels", std::u16string(1001, u'a'), 101, true, {491, 19, -44.5}},
    // The part would start at the pair's low unit, 492: it starts with its high one.
    {"surrogate_pair_stays_whole", std::u16string(491, u'a') + u"\xD840\xDC00" + std::u16string(508, u'a'), 100,
     true, {491, 20, -40}},
};

class VisiblePart : public ::testing::TestWithParam<PartCase> {};

TEST_P(VisiblePart, ReachesIntoTheBoxWithCharactersToSpare)
{
    const PartCase& c = GetParam();
    const std::vector<double> starts = startsOf(c.caption);
    const CaptionPart part = visiblePart(c.caption, starts, c.width, c.centred);
    EXPECT_EQ(part.first, c.expected.first);
    EXPECT_EQ(part.count, c.expected.count);
    EXPECT_DOUBLE_EQ(part.left, c.expected.left);
}

INSTANTIATE_TEST_SUITE_P(Captions, VisiblePart, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeCaption, StartsWhereAPartOfItWouldBePlaced)
{
    const std::u16string caption(300, u'a');
    const std::vector<double> starts = startsOf(caption);
    const CaptionPart whole = wholeCaption(starts, 51, true);
    EXPECT_EQ(whole.first, 0u);
    EXPECT_EQ(whole.count, caption.size());
    const CaptionPart part = visiblePart(caption, starts, 51, true);
    // Drawing the whole or a part must put a character at the same place, or text would jump when
    // its length passes the limit.
    EXPECT_DOUBLE_EQ(whole.left + starts[part.first], part.left);
    EXPECT_DOUBLE_EQ(wholeCaption(starts, 51, false).left, 0);
}

TEST(LongCaption, OnlyLongOneLineCaptionsAreDrawnInPart)
{
    EXPECT_FALSE(drawnInPart(kLongCaption, false));
    // The limit itself still counts as short; one unit more is drawn in part.
    EXPECT_TRUE(drawnInPart(kLongCaption + 1, false));
    EXPECT_FALSE(drawnInPart(kLongCaption + 1, true)) << "a wrapped caption is laid out whole";
}

} // namespace
} // namespace qqam
