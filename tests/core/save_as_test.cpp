/*
 * Checks the save dialog's three steps: the file types it offers, the name it proposes, and how
 * the path and type that come back are turned into the file to write. The offered list is ordered,
 * and the index of the chosen type carries both a size and a format. Resolving takes the size from
 * the type, but lets a .png or .bmp at the end of the name overrule the type's format.
 */
#include "runtime/core/save_as.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qqam {
namespace {

std::vector<std::string> labelsOf(const std::vector<SaveAsFileType>& types)
{
    std::vector<std::string> labels;
    std::ranges::transform(types, std::back_inserter(labels), &SaveAsFileType::label);
    return labels;
}

TEST(SaveAs, OffersPngThenBmpAt640And140And100AndTheDescribedSize)
{
    const std::vector<std::string> expected{
        "PNG 640 × 640 (*.png)", "PNG 140 × 140 (*.png)", "PNG 100 × 100 (*.png)", "PNG 40 × 40 (*.png)",
        "BMP 640 × 640 (*.bmp)", "BMP 140 × 140 (*.bmp)", "BMP 100 × 100 (*.bmp)", "BMP 40 × 40 (*.bmp)",
    };
    const auto types = saveAsFileTypes(40);
    EXPECT_EQ(labelsOf(types), expected);
    EXPECT_EQ(types.front().format, PictureFormat::Png);
    EXPECT_EQ(types.front().size, 640);
    EXPECT_EQ(types.back().format, PictureFormat::Bmp);
    EXPECT_EQ(types.back().size, 40);
    EXPECT_EQ(types.back().pattern, "*.bmp");
    EXPECT_EQ(types.back().extension, "bmp");
}

TEST(SaveAs, OffersADescribedSizeThatIsOneOfTheOthersOnce)
{
    // 100 is already one of the fixed sizes, so three sizes in two formats make six types. 45 is a
    // fourth size and follows 640, 140 and 100, which puts its PNG type at index 3.
    EXPECT_EQ(saveAsFileTypes(100).size(), 6u);
    EXPECT_EQ(saveAsFileTypes(45)[3].label, "PNG 45 × 45 (*.png)");
}

TEST(SaveAs, ProposesTheEditorsOwnNameAsPng)
{
    // GB18030 for 我的中国心.
    EXPECT_EQ(proposedPngName("\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xD0\xC4"),
              "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xD0\xC4.png");
}

struct AnswerCase {
    const char* path;
    std::size_t type; // into saveAsFileTypes(40)
    const char* written;
    PictureFormat format;
    int size;
    bool extended; // a name the dialog never asked about
};

const AnswerCase kAnswers[] = {
    {"/p/a.png", 0, "/p/a.png", PictureFormat::Png, 640, false},
    {"/p/a", 0, "/p/a.png", PictureFormat::Png, 640, true},
    {"/p/a", 6, "/p/a.bmp", PictureFormat::Bmp, 100, true},
    // The name's own extension says what the file holds, whatever its case.
    {"/p/a.BMP", 1, "/p/a.BMP", PictureFormat::Bmp, 140, false},
    {"/p/a.Png", 7, "/p/a.Png", PictureFormat::Png, 40, false},
    // Another extension, or none after a dot, gets the type's.
    {"/p/a.jpg", 0, "/p/a.jpg.png", PictureFormat::Png, 640, true},
    {"/p/x.2024", 0, "/p/x.2024.png", PictureFormat::Png, 640, true},
    {"/p/a.", 4, "/p/a..bmp", PictureFormat::Bmp, 640, true},
    {"/p/png", 0, "/p/png.png", PictureFormat::Png, 640, true},
    // GB18030 for 头像 before the extension.
    {"/p/\xCD\xB7\xCF\xF1.bmp", 0, "/p/\xCD\xB7\xCF\xF1.bmp", PictureFormat::Bmp, 640, false},
};

class SaveAsAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SaveAsAnswers, WriteTheFileTheNameAndTypeSay)
{
    const AnswerCase& answer = GetParam();
    // With a described size of 40 the types 0 to 3 are PNG and 4 to 7 are BMP, so type 6 is BMP at
    // 100. For /p/a.BMP with type 1, the type gives the size 140 and the name gives BMP.
    const SaveAsFile file = resolveSaveAs(answer.path, saveAsFileTypes(40)[answer.type]);
    EXPECT_EQ(file.path, answer.written);
    EXPECT_EQ(file.format, answer.format);
    EXPECT_EQ(file.size, answer.size);
    EXPECT_EQ(file.extended, answer.extended);
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveAsAnswers, ::testing::ValuesIn(kAnswers));

} // namespace
} // namespace qqam
