/*
 * Checks how command-line arguments, batch lines and typed colours become avatars and settings,
 * without drawing anything. The parsers return a Checked value that holds either the result or a
 * message, so each test first asserts which of the two it got and then reads the fields. Single
 * avatars and colours are driven by tables whose rows pair what is typed with what must come out,
 * so the defaults for options left out are pinned too.
 */
#include "render/batch_line.h"
#include "render/command_line.h"
#include "support/test_runtime.h"

#include <gmock/gmock.h>
#include <vector>

namespace qqam {
namespace {

using namespace testing;
using namespace render;
using ::testing::EndsWith;
using ::testing::StartsWith;

struct SingleCase {
    const char* name;
    std::vector<std::string> arguments;
    AvatarKind kind;
    const char* text;
    QColor colour;
    // Compared for text avatars only; heart rows carry white as a filler.
    QColor background;
    int size;
    const char* output;
    ImageFormat format;
};

// GoogleTest finds this through the type's namespace and prints the case name instead of the raw
// bytes.
void PrintTo(const SingleCase& value, std::ostream* out) { *out << value.name; }

const QColor kViolet(0x90, 0x00, 0xff);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Some rows fix a precedence. An option takes the next argument whatever it looks like, so "--text
// -o -o a.bmp" means text "-o" and output a.bmp. An empty --text= stays empty instead of falling
// back to 木. The extension is matched regardless of case, --format overrides it, and output "-",
// which has none, gives BMP unless told otherwise.
const SingleCase kSingles[] = {
    {"heart_defaults", {"heart", "-o", "my.bmp"}, AvatarKind::Heart, "木", kViolet, kWhite, 40, "my.bmp",
     ImageFormat::Bmp},
    {"text_defaults", {"text", "-o", "t.bmp"}, AvatarKind::Text, "木", kWhite, kRed, 45, "t.bmp", ImageFormat::Bmp},
    {"heart_as_filed", {"heart", "--text", "爱", "--colour", "#9000ff", "-o", "my.bmp"}, AvatarKind::Heart, "爱",
     kViolet, kWhite, 40, "my.bmp", ImageFormat::Bmp},
    {"text_names_and_png",
     {"text", "--text", "王", "--background", "navy", "--color", "yellow", "-o", "w.PNG"},
     AvatarKind::Text, "王", QColor(255, 255, 0), QColor(0, 0, 128), 45, "w.PNG", ImageFormat::Png},
    {"empty_text_and_size", {"text", "--text=", "--size", "640", "-o", "x.png"}, AvatarKind::Text, "", kWhite, kRed,
     640, "x.png", ImageFormat::Png},
    {"text_that_looks_like_an_option", {"heart", "--text", "-o", "-o", "a.bmp"}, AvatarKind::Heart, "-o", kViolet,
     kWhite, 40, "a.bmp", ImageFormat::Bmp},
    {"standard_output_bmp", {"heart", "--text", "😀𠀀", "-o", "-"}, AvatarKind::Heart, "😀𠀀", kViolet, kWhite, 40, "-",
     ImageFormat::Bmp},
    {"standard_output_png", {"text", "--format", "png", "-o", "-"}, AvatarKind::Text, "木", kWhite, kRed, 45, "-",
     ImageFormat::Png},
    {"format_over_extension", {"text", "--format", "bmp", "-o", "a.png"}, AvatarKind::Text, "木", kWhite, kRed, 45,
     "a.png", ImageFormat::Bmp},
};

class SingleCommandLine : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleCommandLine, GivesTheAvatarAskedFor)
{
    const SingleCase& c = GetParam();
    const Checked<Command> parsed = parseCommandLine(c.arguments);
    // The streamed std::get runs only when the assertion fails; on success it would throw, as no
    // message is held.
    ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << std::get<std::string>(parsed);
    // get_if gives null if the arguments were read as a batch, hence the assertion before any
    // field is used.
    const auto* single = std::get_if<SingleAvatar>(&std::get<Command>(parsed));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->avatar.kind, c.kind);
    EXPECT_EQ(single->avatar.text, qs(c.text));
    EXPECT_EQ(single->avatar.colour, c.colour);
    if (c.kind == AvatarKind::Text) {
        EXPECT_EQ(single->avatar.background, c.background);
    }
    EXPECT_EQ(single->avatar.size, c.size);
    EXPECT_EQ(single->output, c.output);
    EXPECT_EQ(single->format, c.format);
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Renderer, SingleCommandLine, ::testing::ValuesIn(kSingles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RendererBatchLine, KeepsTheTextWholeAndTakesSizeAndFormatFromTheCommand)
{
    const Batch settings{.source = "-", .size = 128, .format = std::nullopt};
    // Tabs separate kind, text, colour, background and output. The spaces around the text belong
    // to it, and the empty third field means the default colour. As the settings name no format,
    // .png decides it.
    const Checked<BatchLine> line = parseBatchLine("text\t 中 国 \t\t#00ff00\tout/a.png", settings);
    ASSERT_TRUE(std::holds_alternative<BatchLine>(line)) << std::get<std::string>(line);
    const BatchLine& avatar = std::get<BatchLine>(line);
    EXPECT_EQ(avatar.avatar.text, qs(" 中 国 "));
    EXPECT_EQ(avatar.avatar.colour, kWhite) << "an empty colour keeps the editor's";
    EXPECT_EQ(avatar.avatar.background, QColor(0, 255, 0));
    EXPECT_EQ(avatar.avatar.size, 128);
    EXPECT_EQ(avatar.output, "out/a.png");
    EXPECT_EQ(avatar.format, ImageFormat::Png);
}

struct ColourCase {
    const char* typed;
    std::optional<QColor> read; // else refused with `message`
    const char* message;
};

// Short forms double each digit: #f80 is ff, 88, 00, that is 255, 136, 0. Four or eight hex digits
// are refused for transparency, even with a full alpha as in #ff0000ff, while #ff00zz80 has the
// length but not the digits and so is no colour at all.
const ColourCase kColours[] = {
    {"#ff0000", QColor(255, 0, 0), ""},
    {"#f80", QColor(255, 136, 0), ""},
    {"navy", QColor(0, 0, 128), ""},
    {"#FF000080", std::nullopt, "--colour '#FF000080' has transparency, but an avatar is opaque"},
    {"#80ff0000", std::nullopt, "--colour '#80ff0000' has transparency, but an avatar is opaque"},
    {"#ff0000ff", std::nullopt, "--colour '#ff0000ff' has transparency, but an avatar is opaque"},
    {"#f008", std::nullopt, "--colour '#f008' has transparency, but an avatar is opaque"},
    {"transparent", std::nullopt, "--colour 'transparent' has transparency, but an avatar is opaque"},
    {"#ff00zz80", std::nullopt, "--colour '#ff00zz80' is not a colour"},
    {"blurple", std::nullopt, "--colour 'blurple' is not a colour"},
};

TEST(RendererColours, OpaqueOnesAreTakenAndAnyWithAnAlphaChannelIsRefusedAsSuch)
{
    for (const ColourCase& c : kColours) {
        // The same value goes in as colour and background, so both are tested at once; when it is
        // bad, the message names --colour.
        const Checked<Avatar> avatar =
            makeAvatar({.kind = "text", .colour = c.typed, .background = c.typed}, kOptionNames);
        if (c.read) {
            ASSERT_TRUE(std::holds_alternative<Avatar>(avatar)) << c.typed;
            EXPECT_EQ(std::get<Avatar>(avatar).colour, *c.read) << c.typed;
            EXPECT_EQ(std::get<Avatar>(avatar).background, *c.read) << c.typed;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(avatar)) << c.typed;
            EXPECT_THAT(std::get<std::string>(avatar), ::testing::StartsWith(c.message));
            EXPECT_THAT(std::get<std::string>(avatar), ::testing::EndsWith(": #rrggbb, #rgb or a name such as red"));
        }
    }
}

TEST(RendererCommandLine, BatchTakesNoAvatarOfItsOwn)
{
    const std::vector<std::string> arguments{"--batch", "list.tsv", "--size", "90", "--format", "png"};
    const Checked<Command> parsed = parseCommandLine(arguments);
    ASSERT_TRUE(std::holds_alternative<Command>(parsed));
    const auto* batch = std::get_if<Batch>(&std::get<Command>(parsed));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->source, "list.tsv");
    // size and format are optionals; an empty one compares unequal to any value, so this also
    // proves they were set.
    EXPECT_EQ(batch->size, 90);
    EXPECT_EQ(batch->format, ImageFormat::Png);
}

} // namespace
} // namespace qqam
