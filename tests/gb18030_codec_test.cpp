/*
 * Holds encodeGb18030 and decodeGb18030 to glibc's converter over all scalar values and over one-,
 * two- and four-byte sequences, with a table that overrules glibc where the standard differs.
 * Mismatches gathers the differences, so that a sweep runs to its end and reports once. What that
 * comparison leaves open, namely how far a bad sequence reaches and what a lone surrogate becomes,
 * is fixed by two tables of examples that drive parameterized tests.
 */
#include "runtime/gb18030/gb18030_codec.h"
#include "runtime/gb18030/reference/glibc_converter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

namespace qqam {
namespace {

using namespace testing;
using namespace std::string_view_literals;

// Where the codec follows GB18030-2022 and Debian's glibc 2.36 does not:
// glibc reads 0xFE51… as the supplementary characters that the standard codes
// in four bytes (and encodes those as 0xFE51…), and it has no code at all for
// the private-use characters below. The standard's mapping is one to one.
struct Departure {
    char32_t codePoint;
    std::string_view bytes;
};

// Read in both directions, by code point and by bytes, and the first match wins, so neither column
// may repeat a value. A row also overrules glibc when glibc gives an answer of its own.
constexpr Departure kDepartures[] = {
    {0xE816, "\xFE\x51"sv}, {0xE817, "\xFE\x52"sv}, {0xE818, "\xFE\x53"sv},
    {0xE831, "\xFE\x6C"sv}, {0xE83B, "\xFE\x76"sv}, {0xE855, "\xFE\x91"sv},
    {0x20087, "\x95\x32\x90\x31"sv}, {0x20089, "\x95\x32\x90\x33"sv}, {0x200CC, "\x95\x32\x97\x30"sv},
    {0x215D7, "\x95\x36\xB9\x37"sv}, {0x2298F, "\x96\x30\xBA\x35"sv}, {0x241FE, "\x96\x35\xB6\x30"sv},
    {0xE81E, "\x82\x35\x90\x37"sv}, {0xE826, "\x82\x35\x90\x38"sv}, {0xE82B, "\x82\x35\x90\x39"sv},
    {0xE82C, "\x82\x35\x91\x30"sv}, {0xE832, "\x82\x35\x91\x31"sv}, {0xE843, "\x82\x35\x91\x32"sv},
    {0xE854, "\x82\x35\x91\x33"sv}, {0xE864, "\x82\x35\x91\x34"sv},
    {0xE78D, "\x84\x31\x82\x36"sv}, {0xE78F, "\x84\x31\x82\x37"sv}, {0xE78E, "\x84\x31\x82\x38"sv},
    {0xE790, "\x84\x31\x82\x39"sv}, {0xE791, "\x84\x31\x83\x30"sv}, {0xE792, "\x84\x31\x83\x31"sv},
    {0xE793, "\x84\x31\x83\x32"sv}, {0xE794, "\x84\x31\x83\x33"sv}, {0xE795, "\x84\x31\x83\x34"sv},
    {0xE796, "\x84\x31\x83\x35"sv},
};

std::optional<std::string> departedBytes(char32_t codePoint)
{
    const auto* found = std::find_if(std::begin(kDepartures), std::end(kDepartures),
                                     [&](const Departure& departure) { return departure.codePoint == codePoint; });
    return found == std::end(kDepartures) ? std::nullopt : std::optional<std::string>(found->bytes);
}

std::optional<char32_t> departedCodePoint(std::string_view bytes)
{
    const auto* found = std::find_if(std::begin(kDepartures), std::end(kDepartures),
                                     [&](const Departure& departure) { return departure.bytes == bytes; });
    return found == std::end(kDepartures) ? std::nullopt : std::optional<char32_t>(found->codePoint);
}

std::u16string utf16(char32_t codePoint)
{
    if (codePoint < 0x10000)
        return {char16_t(codePoint)};
    // Example: U+20087 leaves 0x10087; its upper ten bits are 0x40 and its lower ten 0x87, giving
    // D840 DC87.
    codePoint -= 0x10000;
    return {char16_t(0xD800 + (codePoint >> 10)), char16_t(0xDC00 + (codePoint & 0x3FF))};
}

std::string hex(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        char digits[4];
        // Where char is signed, a byte such as 0xFE would otherwise widen to FFFFFFFE and be cut
        // to FFF by the buffer.
        std::snprintf(digits, sizeof digits, "%02X", unsigned(static_cast<unsigned char>(byte)));
        text += digits;
    }
    return text;
}

// A few examples say more than a million failures.
class Mismatches {
public:
    void add(std::string what)
    {
        ++count_;
        if (examples_.size() < 10)
            examples_.push_back(std::move(what));
    }
    friend void PrintTo(const Mismatches& mismatches, std::ostream* out)
    {
        *out << mismatches.count_ << " mismatches, such as:";
        for (const std::string& example : mismatches.examples_)
            *out << "\n  " << example;
    }
    bool empty() const { return count_ == 0; }

private:
    std::size_t count_ = 0;
    std::vector<std::string> examples_;
};

class Gb18030AgainstGlibc : public Test {
protected:
    // What glibc makes of the bytes, GB18030-2022 where they depart; none if rejected.
    std::optional<std::u16string> expectedDecoding(std::string_view bytes)
    {
        // Asked before glibc, which for some of these bytes would give a different character
        // rather than none.
        if (const std::optional<char32_t> departed = departedCodePoint(bytes))
            return utf16(*departed);
        const std::optional<char32_t> codePoint = glibc.decodeOne(bytes);
        return codePoint ? std::optional(utf16(*codePoint)) : std::nullopt;
    }

    // Every sequence glibc decodes must decode alike; any other must start
    // with a replacement character.
    void checkDecoding(std::string_view bytes, Mismatches& mismatches)
    {
        const std::optional<std::u16string> expected = expectedDecoding(bytes);
        const std::u16string decoded = decodeGb18030(bytes);
        // When glibc rejects the bytes, only the first unit is checked, because the rest may
        // decode by itself: B0 7F gives U+FFFD and then 7F. An empty result counts as a mismatch,
        // and the test for it comes first because front needs a character.
        if (expected ? decoded != *expected : decoded.empty() || decoded.front() != u'\uFFFD')
            mismatches.add(hex(bytes));
    }

    reference::GlibcGb18030 glibc;
};

TEST_F(Gb18030AgainstGlibc, EveryScalarValueEncodesAsGlibcDoesAndDecodesBack)
{
    Mismatches mismatches;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogates are no scalar values; the encoder turns a lone one into a question mark, so
        // it could not come back.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        const std::optional<std::string> departed = departedBytes(codePoint);
        const std::optional<std::string> expected = departed ? departed : glibc.encode(codePoint);
        const std::string encoded = encodeGb18030(utf16(codePoint));
        // An empty optional equals no string, so a character that neither the table nor glibc
        // encodes is a mismatch too. The message gives the code point as three bytes, for example
        // U+00E816.
        if (encoded != expected || decodeGb18030(encoded) != utf16(codePoint))
            mismatches.add("U+" + hex(std::string{char(codePoint >> 16), char(codePoint >> 8), char(codePoint)}) + " -> " + hex(encoded));
    }
    EXPECT_TRUE(mismatches.empty()) << PrintToString(mismatches);
}

TEST_F(Gb18030AgainstGlibc, EveryOneAndTwoByteSequenceDecodesAsGlibcDoes)
{
    Mismatches mismatches;
    for (int first = 0; first <= 0xFF; ++first)
        checkDecoding(std::string{char(first)}, mismatches);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        // All 256 second bytes are tried, including the digits 0x30 to 0x39, which begin a
        // four-byte sequence that is here cut short.
        for (int second = 0; second <= 0xFF; ++second)
            checkDecoding(std::string{char(lead), char(second)}, mismatches);
    }
    EXPECT_TRUE(mismatches.empty()) << PrintToString(mismatches);
}

TEST_F(Gb18030AgainstGlibc, EveryFourByteSequenceDecodesAsGlibcDoes)
{
    Mismatches mismatches;
    std::string bytes(4, '\0');
    for (int first = 0x81; first <= 0xFE; ++first) {
        for (int second = 0x30; second <= 0x39; ++second) {
            for (int third = 0x81; third <= 0xFE; ++third) {
                for (int fourth = 0x30; fourth <= 0x39; ++fourth) {
                    bytes = {char(first), char(second), char(third), char(fourth)};
                    checkDecoding(bytes, mismatches);
                }
            }
        }
    }
    EXPECT_TRUE(mismatches.empty()) << PrintToString(mismatches);
}

struct Malformed {
    const char* name;
    std::string_view bytes;
    std::u16string_view text;
};

void PrintTo(const Malformed& value, std::ostream* out) { *out << value.name; }

// A sequence broken midway gives up only its lead byte: 81 30 z becomes U+FFFD, then 0 and z are
// read afresh, and in 81 30 81 41 the last two bytes form a pair of their own. A complete
// four-byte sequence without a character goes as a whole, and so does one cut off by the end of
// the input, each for one U+FFFD. The nul row needs the sv suffix, as a plain literal would end at
// the nul.
const Malformed kMalformed[] = {
    {"byte_0x80", "a\x80z"sv, u"a\uFFFDz"},
    {"byte_0xFF", "a\xFFz"sv, u"a\uFFFDz"},
    {"lead_at_end", "\xB0\xA1\xB0"sv, u"啊\uFFFD"},
    {"lead_before_line_break", "\xB0\r\n"sv, u"\uFFFD\r\n"},
    {"lead_before_0x7F", "\xB0\x7Fz"sv, u"\uFFFD\x7Fz"},
    {"lead_before_0xFF", "\xB0\xFFz"sv, u"\uFFFD\uFFFDz"},
    {"four_bytes_cut_after_two", "a\x81\x30"sv, u"a\uFFFD"},
    {"four_bytes_cut_after_three", "a\x81\x30\x81"sv, u"a\uFFFD"},
    {"four_bytes_broken_at_third", "\x81\x30z"sv, u"\uFFFD0z"},
    {"four_bytes_broken_at_fourth", "\x81\x30\x81\x41"sv, u"\uFFFD0\u4E04"},
    {"unmapped_in_bmp_range", "\x84\x31\xA5\x30z"sv, u"\uFFFDz"},
    {"between_bmp_and_supplementary", "\x85\x30\x81\x30z"sv, u"\uFFFDz"},
    {"beyond_U10FFFF", "\xE3\x32\x9A\x36\xFE\x39\xFE\x39z"sv, u"\uFFFD\uFFFDz"},
    {"nul_is_a_character", "a\0b"sv, u"a\0b"sv},
};

class Gb18030Malformed : public TestWithParam<Malformed> {};

TEST_P(Gb18030Malformed, BecomesOneReplacementPerBadSequence)
{
    EXPECT_TRUE(decodeGb18030(GetParam().bytes) == GetParam().text);
}

TEST_P(Gb18030Malformed, DecodesToWhatEncodesBack)
{
    // The bad bytes are lost for good; what must survive is the decoded text, U+FFFD included.
    const std::u16string text = decodeGb18030(GetParam().bytes);
    EXPECT_TRUE(decodeGb18030(encodeGb18030(text)) == text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gb18030Malformed, ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoneSurrogates {
    const char* name;
    std::u16string_view text;
    std::string_view bytes;
};

void PrintTo(const LoneSurrogates& value, std::ostream* out) { *out << value.name; }

// In the last row the first high surrogate is followed by another high one, so it alone becomes a
// question mark and the next two units still form a pair. An encoder that skipped two units would
// lose that pair.
const LoneSurrogates kLoneSurrogates[] = {
    {"high_at_end", u"a\xD800", "a?"sv},
    {"low_alone", u"\xDC00z", "?z"sv},
    {"pair_reversed", u"\xDC00\xD800", "??"sv},
    {"high_before_a_pair", u"\xD800\xD83D\xDE00", "?\x94\x39\xFC\x36"sv},
};

class Gb18030LoneSurrogates : public TestWithParam<LoneSurrogates> {};

TEST_P(Gb18030LoneSurrogates, EncodeToAQuestionMarkEach)
{
    EXPECT_EQ(encodeGb18030(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gb18030LoneSurrogates, ValuesIn(kLoneSurrogates),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
