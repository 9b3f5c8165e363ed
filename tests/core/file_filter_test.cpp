#include "runtime/core/file_filter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qqam {
namespace {

struct FilterCase {
    const char* filter;
    const char* text;
    const char* name;
    const char* pattern;
};

void PrintTo(const FilterCase& filter, std::ostream* out) { *out << '"' << filter.filter << '"'; }

// GB18030 for the file type's name: 图像文件.
#define IMAGE_FILES "\xCD\xBC\xCF\xF1\xCE\xC4\xBC\xFE"

const FilterCase kFilters[] = {
    {IMAGE_FILES "(*.bmp)", IMAGE_FILES "(*.bmp)", IMAGE_FILES, "*.bmp"},
    {"*.bmp", "*.bmp", "", "*.bmp"},
    {"  Bitmaps (*.bmp;*.dib) ", "Bitmaps (*.bmp;*.dib)", "Bitmaps", "*.bmp;*.dib"},
    // Without a name before them, the parentheses hold the pattern alone.
    {"(*.bmp)", "(*.bmp)", "", "*.bmp"},
    // Only the last parentheses hold the pattern.
    {"a (b) (*.x)", "a (b) (*.x)", "a (b)", "*.x"},
    // Parentheses inside the pattern or with nothing in them are no pattern.
    {"a(*.x(y))", "a(*.x(y))", "", "a(*.x(y))"},
    {"a()", "a()", "", "a()"},
    {"", "", "", ""},
};

class FileFilterParsing : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterParsing, FindsNameAndPattern)
{
    const FileFilter parsed = parseFileFilter(GetParam().filter);
    EXPECT_EQ(parsed.text, GetParam().text);
    EXPECT_EQ(parsed.name, GetParam().name);
    EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(FileFilter, FileFilterParsing, ::testing::ValuesIn(kFilters));

} // namespace
} // namespace qqam
