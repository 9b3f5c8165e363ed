/*
 * Converts GB18030 bytes to UTF-16 or UTF-8 and UTF-16 back to bytes. Both decoders peel one
 * character at a time off the front of the input with decodeOne() and differ only in how they
 * append it. Encoding looks BMP characters up in a table reversed from the decoding ones and
 * computes the codes of surrogate pairs. Bad input never stops a conversion: a replacement
 * character goes into the result instead.
 */
#include "runtime/gb18030/gb18030_codec.h"

#include "runtime/gb18030/gb18030_layout.h"
#include "runtime/gb18030/gb18030_table.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace qqam {
namespace {

using namespace gb18030;

constexpr char32_t kReplacementCharacter = U'\uFFFD';
constexpr char kReplacementByte = '?';

// The length is the number of bytes used up, at least 1, which is what makes the decoding loops
// end.
struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

unsigned char byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

char32_t bmpFourByteCodePoint(std::uint32_t index)
{
    // Finds the first run that starts after the index, so the run before it is the only one that
    // can hold the index. This needs the runs sorted by firstIndex; an index in a gap between runs
    // has no character.
    const auto after = std::upper_bound(kBmpFourByteRuns.begin(), kBmpFourByteRuns.end(), index,
                                        [](std::uint32_t wanted, const FourByteRun& run) { return wanted < run.firstIndex; });
    if (after == kBmpFourByteRuns.begin())
        return kReplacementCharacter;
    const FourByteRun& run = *std::prev(after);
    return index < std::uint32_t(run.firstIndex + run.length) ? char32_t(run.firstCodePoint + (index - run.firstIndex))
                                                               : kReplacementCharacter;
}

char32_t fourByteCodePoint(std::uint32_t index)
{
    if (index < kBmpFourByteIndices)
        return bmpFourByteCodePoint(index);
    // The first test keeps the unsigned subtraction from wrapping; the second stops at U+10FFFF.
    if (index >= kSupplementaryFirstIndex && index - kSupplementaryFirstIndex <= 0x10FFFF - 0x10000)
        return char32_t(0x10000 + (index - kSupplementaryFirstIndex));
    return kReplacementCharacter;
}

// How many leading bytes could begin a four-byte code, given that the first
// two, a lead and a digit, do.
std::size_t fourBytePrefix(std::string_view bytes)
{
    if (bytes.size() < 3 || !isLead(byteAt(bytes, 2)))
        return 2;
    if (bytes.size() < 4 || !isDigit(byteAt(bytes, 3)))
        return 3;
    return 4;
}

Decoded decodeFourBytes(std::string_view bytes)
{
    const std::size_t prefix = fourBytePrefix(bytes);
    if (prefix == 4)
        return {fourByteCodePoint(fourByteIndex(byteAt(bytes, 0), byteAt(bytes, 1), byteAt(bytes, 2), byteAt(bytes, 3))), 4};
    // Cut off by the end of the text: the rest is one unfinished character.
    if (prefix == bytes.size())
        return {kReplacementCharacter, prefix};
    // The bytes 81 30 41 end here: the first becomes U+FFFD, then '0' and 'A' decode as
    // themselves. The bytes 81 30 81 at the end of the text become a single U+FFFD above.
    return {kReplacementCharacter, 1};
}

Decoded decodeOne(std::string_view bytes)
{
    const unsigned char first = byteAt(bytes, 0);
    if (first < 0x80)
        return {first, 1};
    if (!isLead(first) || bytes.size() < 2)
        return {kReplacementCharacter, 1};
    const unsigned char second = byteAt(bytes, 1);
    // Trail and digit ranges do not meet, so the second byte alone settles whether the code has
    // two bytes or four.
    if (isTrail(second))
        return {kTwoByteCodePoints[std::size_t(twoBytePointer(first, second))], 2};
    if (isDigit(second))
        return decodeFourBytes(bytes);
    return {kReplacementCharacter, 1};
}

void appendUtf16(std::u16string& text, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        text += char16_t(codePoint);
        return;
    }
    // U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give
    // 0xDE00.
    codePoint -= 0x10000;
    text += char16_t(0xD800 + (codePoint >> 10));
    text += char16_t(0xDC00 + (codePoint & 0x3FF));
}

// For each BMP code point: 0 for none (ASCII, surrogates), else the two-byte
// pointer + 1, else kFourByteMark + the four-byte index. Both ranges fit in
// sixteen bits.
constexpr std::uint32_t kFourByteMark = kTwoByteCodes + 1;
// With 23940 two-byte codes the mark is 23941, and 23941 + 39420 = 63361 fits.
static_assert(kFourByteMark + kBmpFourByteIndices <= 0x10000);

using BmpCodes = std::array<std::uint16_t, 0x10000>;

// The table takes 128 KiB, so it lives on the heap and not on the stack.
std::unique_ptr<const BmpCodes> makeBmpCodes()
{
    auto codes = std::make_unique<BmpCodes>();
    codes->fill(0);
    for (std::size_t pointer = 0; pointer < kTwoByteCodePoints.size(); ++pointer)
        (*codes)[kTwoByteCodePoints[pointer]] = std::uint16_t(pointer + 1);
    for (const FourByteRun& run : kBmpFourByteRuns) {
        for (std::uint32_t offset = 0; offset < run.length; ++offset)
            (*codes)[run.firstCodePoint + offset] = std::uint16_t(kFourByteMark + run.firstIndex + offset);
    }
    return codes;
}

// Built on the first encoding: the table is the decoding one turned round.
const BmpCodes& bmpCodes()
{
    static const std::unique_ptr<const BmpCodes> codes = makeBmpCodes();
    return *codes;
}

void appendFourBytes(std::string& bytes, std::uint32_t index)
{
    for (const unsigned char byte : fourByteCode(index))
        bytes += char(byte);
}

void appendBmp(std::string& bytes, char16_t codePoint)
{
    // Subtracting the mark, or the 1, undoes the offsets that makeBmpCodes() added.
    const std::uint32_t code = bmpCodes()[codePoint];
    if (code >= kFourByteMark) {
        appendFourBytes(bytes, code - kFourByteMark);
    } else if (code > 0) {
        for (const unsigned char byte : twoByteCode(int(code - 1)))
            bytes += char(byte);
    } else {
        bytes += kReplacementByte;
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

void appendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text += char(codePoint);
        return;
    }
    // U+4E2D takes two continuation bytes: the lead is 0xE0 | 4, and the remaining twelve bits
    // give 0xB8 and 0xAD.
    const int continuations = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    constexpr unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    text += char(kLeads[continuations] | (codePoint >> (6 * continuations)));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
        text += char(0x80 | ((codePoint >> shift) & 0x3F));
}

std::string utf8FromGb18030(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    while (!bytes.empty()) {
        const Decoded decoded = decodeOne(bytes);
        appendUtf8(text, decoded.codePoint);
        bytes.remove_prefix(decoded.length);
    }
    return text;
}

std::u16string decodeGb18030(std::string_view bytes)
{
    std::u16string text;
    // Enough for any input, since no code yields more UTF-16 units than it has bytes.
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const Decoded decoded = decodeOne(bytes);
        appendUtf16(text, decoded.codePoint);
        bytes.remove_prefix(decoded.length);
    }
    return text;
}

std::string encodeGb18030(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit < 0x80) {
            bytes += char(unit);
        } else if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            // Joins the pair into one code point, whose four-byte index follows from its distance
            // to U+10000 without a table.
            const char32_t codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            appendFourBytes(bytes, kSupplementaryFirstIndex + (codePoint - 0x10000));
            // The low surrogate is already used; without this step it would be encoded again as a
            // lone one.
            ++at;
        } else {
            appendBmp(bytes, unit);
        }
    }
    return bytes;
}

} // namespace qqam
