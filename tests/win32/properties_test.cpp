/*
 * Writes and reads control properties through the runtime on real controls of the trial program.
 * One suite hands a table's cases to expectRoundTrip, one test per case; the fixed tests below
 * compare what readProperty returns with what the control itself holds or paints. Each test loads
 * the trial window first, because properties are read from and written to its live controls.
 */
#include "support/runtime_fixture.h"

#include "runtime/win32/wide_text.h"
#include "support/bitmap.h"
#include "support/property_cases.h"
#include "support/trial_window.h"

namespace qqam::testing {
namespace {

class PropertyRoundTrip : public Win32RuntimeTest, public ::testing::WithParamInterface<PropertyCase> {
protected:
    PropertyRoundTrip() : Win32RuntimeTest(trial::program()) {}
};

TEST_P(PropertyRoundTrip, ReadsBackWhatWasWritten)
{
    load(trial::window);
    expectRoundTrip(runtime, GetParam());
}

// The case's name becomes the end of the test's name, so names in the table must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Properties, PropertyRoundTrip, ::testing::ValuesIn(kPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LiveProperties : public Win32RuntimeTest {
protected:
    LiveProperties() : Win32RuntimeTest(trial::program()) {}
};

TEST_F(LiveProperties, DescribedValuesReadBackAndNumbersBelongToTheirKind)
{
    load(trial::window);
    EXPECT_EQ(textOf(trial::window, trial::edit, 8), "\xC4\xBE");
    // A number has meaning only together with the control's kind: 8 is a text on the edit box but
    // an integer here, and the button below has no 8 at all.
    EXPECT_EQ(integerOf(trial::window, trial::picker, 8), trial::pickerColour);
    EXPECT_EQ(integerOf(trial::window, trial::dialog, 8), 1);
    EXPECT_EQ(integerOf(trial::window, trial::overlay, 11), trial::overlayText);
    EXPECT_EQ(integerOf(trial::window, trial::label, 16), trial::labelText);
    EXPECT_FALSE(runtime.readProperty(trial::window, trial::overlay, 16)) << "16 is a label's";
    EXPECT_FALSE(runtime.readProperty(trial::window, trial::overlay, 17)) << "a transparent label has no background";
    EXPECT_FALSE(runtime.readProperty(trial::window, trial::button, 8));
}

TEST_F(LiveProperties, EditBoxContentIsWhatItShowsInAnyCharacter)
{
    load(trial::window);
    // The last character takes two wchar_t, so the text is 7 units long and fits the 16 below with
    // its ending zero.
    const std::wstring text = L"我的中国心\U0001F600"; // and a character beyond the basic plane
    runtime.writeProperty(trial::window, trial::edit, 8, ByteString(fromWide(text)));
    std::array<wchar_t, 16> shown{};
    GetWindowTextW(handleOf(trial::window, trial::edit), shown.data(), int(shown.size()));
    EXPECT_EQ(std::wstring(shown.data()), text);
}

TEST_F(LiveProperties, EditBoxTakesTextsLongerThanTheDefaultLimit)
{
    load(trial::window);
    // Far above the 32,767 characters an edit control takes by default.
    const std::string longText(100000, 'a');
    runtime.writeProperty(trial::window, trial::edit, 8, ByteString(longText));
    EXPECT_EQ(textOf(trial::window, trial::edit, 8), longText);
}

TEST_F(LiveProperties, WrittenColoursShowAtOnce)
{
    load(trial::window);
    // Colours are COLORREF values, 0x00BBGGRR, so this is pure blue and reads back as Rgb{0, 0,
    // 255}. The text is emptied next so that no glyph can cover the pixel looked at.
    runtime.writeProperty(trial::window, trial::label, 17, Integer{0x00FF0000});
    runtime.writeProperty(trial::window, trial::label, 8, ByteString{});
    const auto label = Bitmap::parse(snapshotOf(trial::window, trial::label));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->pixel(22, 22), (Rgb{0, 0, 255}));
}

TEST_F(LiveProperties, HandedOutTextsAreCountedUntilReleased)
{
    load(trial::window);
    auto first = runtime.readProperty(trial::window, trial::edit, 8);
    auto colour = runtime.readProperty(trial::window, trial::picker, 8);
    EXPECT_EQ(runtime.outstandingValues(), 1) << "a colour is an integer, nothing to release";
    runtime.releaseValue(std::move(*first));
    EXPECT_EQ(runtime.outstandingValues(), 0);
}

} // namespace
} // namespace qqam::testing
