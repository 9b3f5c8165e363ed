#include "support/avatar_previews.h"
#include "support/runtime_fixture.h"

#include "runtime/win32/wide_text.h"

namespace qqam::testing {
namespace {

// A middle between equal sides: centred, it sits at one place whatever the
// length of the sides, so a caption of thousands of characters must show
// just what one of a few shows.
struct Middle {
    const char* name;
    std::wstring_view side;
    std::wstring_view middle;
};

void PrintTo(const Middle& value, std::ostream* out) { *out << value.name; }

const Middle kMiddles[] = {
    {"chinese", L"木", L"中"},
    {"latin", L"ab", L"W"},
    {"narrow_and_wide", L"iW", L"m"},
    {"spaces", L" x", L"中"},
    {"beyond_the_basic_plane", L"𠀀", L"中"},
};

class LongCaption : public Win32RuntimeTest, public ::testing::WithParamInterface<Middle> {
protected:
    LongCaption()
    {
        for (const Preview& preview : kPreviews)
            load(preview.window);
    }

    std::string showing(const Preview& preview, int sides)
    {
        std::wstring side;
        for (int i = 0; i < sides; ++i)
            side += GetParam().side;
        runtime.writeProperty(preview.window, preview.label, 8, ByteString(fromWide(side + std::wstring(GetParam().middle) + side)));
        return snapshotOf(preview.window, preview.picture);
    }
};

TEST_P(LongCaption, ShowsWhatAShortCaptionWithTheSameMiddleShows)
{
    for (const Preview& preview : kPreviews) {
        const std::string few = showing(preview, 3);
        EXPECT_TRUE(showing(preview, 2000) == few) << "window " << std::hex << preview.window;
        EXPECT_TRUE(showing(preview, 3) == few) << "the long caption leaves nothing behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, LongCaption, ::testing::ValuesIn(kMiddles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam::testing
