#include "forms/program.h"
#include "runtime/qt/gb18030.h"
#include "support/avatar_previews.h"
#include "support/test_runtime.h"

namespace qqam {
namespace {

using namespace testing;

// A middle between equal sides: centred, it sits at one place whatever the
// length of the sides, so a caption of thousands of characters must show
// just what one of a few shows. (Qt itself breaks this for characters that
// no installed font has, long captions of which it draws differently.)
struct Middle {
    const char* name;
    const char* side;
    const char* middle;
};

// Names the case in test listings.
void PrintTo(const Middle& value, std::ostream* out) { *out << value.name; }

const Middle kMiddles[] = {
    {"chinese", "木", "中"},
    {"latin", "ab", "W"},
    {"narrow_and_wide", "iW", "m"},
    {"spaces", " x", "中"},
    {"digits_and_signs", "1,-", "3"},
    {"accented_letters", "é", "中"},
    {"combining_marks", "e\u0301", "中"},
    {"right_to_left", "שלום", "中"},
    {"mixed_directions", "aש", "b"},
};

class LongCaption : public RuntimeTest, public ::testing::WithParamInterface<Middle> {
protected:
    LongCaption() : RuntimeTest(programWindows())
    {
        for (const Preview& preview : kPreviews)
            load(preview.window);
    }

    QImage showing(const Preview& preview, int sides)
    {
        const QString side = qs(GetParam().side).repeated(sides);
        runtime.writeProperty(preview.window, preview.label, 8, ByteString(toGb18030(side + qs(GetParam().middle) + side)));
        return snapshotOf(widget(preview.window, preview.picture));
    }
};

TEST_P(LongCaption, ShowsWhatAShortCaptionWithTheSameMiddleShows)
{
    for (const Preview& preview : kPreviews) {
        const QImage few = showing(preview, 3);
        EXPECT_EQ(showing(preview, 2000), few) << "window " << std::hex << preview.window;
        EXPECT_EQ(showing(preview, 3), few) << "the long caption leaves nothing behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, LongCaption, ::testing::ValuesIn(kMiddles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
