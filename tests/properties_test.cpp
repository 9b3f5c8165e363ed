/*
 * Writes and reads control properties by number through the runtime, on a small trial window. The
 * parameterised suite repeats one round trip for each entry of kPropertyCases; the other tests
 * check that widgets show written values and that texts handed out are counted. Each test loads
 * the window itself before it touches a property.
 */
#include "runtime/qt/kinds/colour_picker.h"
#include "support/property_cases.h"
#include "support/test_runtime.h"
#include "support/trial_window.h"

#include <QLineEdit>

namespace qqam {
namespace {

using namespace testing;

class PropertyRoundTrip : public RuntimeTest, public ::testing::WithParamInterface<PropertyCase> {
protected:
    PropertyRoundTrip() : RuntimeTest(trial::program()) {}
};

TEST_P(PropertyRoundTrip, ReadsBackWhatWasWritten)
{
    load(trial::window);
    expectRoundTrip(runtime, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Properties, PropertyRoundTrip, ::testing::ValuesIn(kPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LiveProperties : public RuntimeTest {
protected:
    LiveProperties() : RuntimeTest(trial::program()) {}
};

TEST_F(LiveProperties, NumbersMeanDifferentPropertiesInDifferentKinds)
{
    // The same number 8 gives a text, a colour and a plain integer here, so a property number
    // means something only together with the kind of control.
    load(trial::window);
    EXPECT_EQ(textOf(trial::window, trial::edit, 8), "\xC4\xBE");
    EXPECT_EQ(integerOf(trial::window, trial::picker, 8), trial::pickerColour);
    EXPECT_EQ(integerOf(trial::window, trial::dialog, 8), 1);
    EXPECT_EQ(integerOf(trial::window, trial::overlay, 11), trial::overlayText);
    EXPECT_FALSE(runtime.readProperty(trial::window, trial::overlay, 16)) << "16 is a label's, not a transparent label's";
}

TEST_F(LiveProperties, WrittenColoursShowAtOnce)
{
    load(trial::window);
    QWidget& label = widget(trial::window, trial::label);
    // Colours keep blue in the high byte and red in the low one: 0x00FF0000 shows as blue, and
    // 0x000000FF below as red.
    runtime.writeProperty(trial::window, trial::label, 17, Integer{0x00FF0000});
    // Empties the caption so that the sampled pixel shows the background and not part of a letter.
    runtime.writeProperty(trial::window, trial::label, 8, ByteString{});
    EXPECT_EQ(snapshotOf(label).pixelColor(22, 22), QColor(0, 0, 255));

    runtime.writeProperty(trial::window, trial::picker, 8, Integer{0x000000FF});
    EXPECT_EQ(static_cast<ColourPicker&>(widget(trial::window, trial::picker)).colour(), QColor(255, 0, 0));
}

TEST_F(LiveProperties, WrittenContentShowsInTheEditBox)
{
    load(trial::window);
    // The emoji lies outside Unicode's basic plane, so it takes four bytes in GB18030 and tests
    // more than the two-byte characters do.
    runtime.writeProperty(trial::window, trial::edit, 8, ByteString(gb("我的中国心😀")));
    EXPECT_EQ(static_cast<QLineEdit&>(widget(trial::window, trial::edit)).text(), qs("我的中国心😀"));
}

TEST_F(LiveProperties, HandedOutTextsAreCountedUntilReleased)
{
    load(trial::window);
    auto first = runtime.readProperty(trial::window, trial::edit, 8);
    auto colour = runtime.readProperty(trial::window, trial::picker, 8);
    EXPECT_EQ(runtime.outstandingValues(), 1) << "a colour is an integer, nothing to release";
    // Releasing takes the value over, so first must not be used afterwards.
    runtime.releaseValue(std::move(*first));
    EXPECT_EQ(runtime.outstandingValues(), 0);
}

} // namespace
} // namespace qqam
