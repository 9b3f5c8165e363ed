/*
 * Checks that text survives the conversion between QString and GB18030 in both directions, with
 * each table row giving the UTF-16 text and the exact bytes expected for it.
 */
#include "runtime/qt/gb18030.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace qqam {
namespace {

struct QtText {
    const char* name;
    std::u16string_view text;
    std::string_view bytes;
};

void PrintTo(const QtText& value, std::ostream* out) { *out << value.name; }

using namespace std::string_view_literals;

// The byte-order-mark rows fail if a converter strips or obeys a leading mark. The sv suffix on
// the NUL row keeps all three characters.
const QtText kQtTexts[] = {
    {"byte_order_mark_first", u"\uFEFF木", "\x84\x31\x95\x33\xC4\xBE"sv},
    {"swapped_byte_order_mark_first", u"\uFFFE木", "\x84\x31\xA4\x38\xC4\xBE"sv},
    {"nul_inside", u"a\0b"sv, "a\0b"sv},
    {"supplementary", u"😀", "\x94\x39\xFC\x36"sv},
};

class Gb18030InQt : public ::testing::TestWithParam<QtText> {
protected:
    QString text() const { return QString(reinterpret_cast<const QChar*>(GetParam().text.data()), qsizetype(GetParam().text.size())); }
};

TEST_P(Gb18030InQt, TextsCrossUnchanged)
{
    EXPECT_EQ(toGb18030(text()), GetParam().bytes);
    EXPECT_TRUE(fromGb18030(GetParam().bytes) == text());
}

INSTANTIATE_TEST_SUITE_P(Cases, Gb18030InQt, ::testing::ValuesIn(kQtTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
