// Writes runtime/gb18030/gb18030_table.h: the two-byte codes and the BMP four-byte
// runs as glibc's iconv maps them, brought to GB18030-2022 where glibc 2.36
// departs from it.
#include "runtime/gb18030/gb18030_layout.h"
#include "runtime/gb18030/reference/glibc_converter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qqam::gb18030;
using qqam::reference::GlibcGb18030;

struct Mapping {
    std::uint32_t code; // two bytes, or a four-byte index
    char16_t codePoint;
};

// glibc decodes these to the supplementary characters that GB18030-2022 gives
// their own four-byte codes (0xFE51 and 0x95329031 both become U+20087), and
// then cannot encode the private-use characters the standard keeps here. The
// standard's mapping is one to one, so every character the user types
// survives.
constexpr Mapping kTwoByteFromStandard[] = {
    {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818}, {0xFE6C, 0xE831}, {0xFE76, 0xE83B}, {0xFE91, 0xE855},
};

// GB18030-2022 moved eighteen two-byte codes from private use to the standard
// characters, as glibc has them, and gave the private-use characters the
// four-byte codes those standard characters leave free; glibc rejects these.
constexpr Mapping kFourByteFromStandard[] = {
    {fourByteIndex(0x82, 0x35, 0x90, 0x37), 0xE81E}, {fourByteIndex(0x82, 0x35, 0x90, 0x38), 0xE826},
    {fourByteIndex(0x82, 0x35, 0x90, 0x39), 0xE82B}, {fourByteIndex(0x82, 0x35, 0x91, 0x30), 0xE82C},
    {fourByteIndex(0x82, 0x35, 0x91, 0x31), 0xE832}, {fourByteIndex(0x82, 0x35, 0x91, 0x32), 0xE843},
    {fourByteIndex(0x82, 0x35, 0x91, 0x33), 0xE854}, {fourByteIndex(0x82, 0x35, 0x91, 0x34), 0xE864},
    {fourByteIndex(0x84, 0x31, 0x82, 0x36), 0xE78D}, {fourByteIndex(0x84, 0x31, 0x82, 0x37), 0xE78F},
    {fourByteIndex(0x84, 0x31, 0x82, 0x38), 0xE78E}, {fourByteIndex(0x84, 0x31, 0x82, 0x39), 0xE790},
    {fourByteIndex(0x84, 0x31, 0x83, 0x30), 0xE791}, {fourByteIndex(0x84, 0x31, 0x83, 0x31), 0xE792},
    {fourByteIndex(0x84, 0x31, 0x83, 0x32), 0xE793}, {fourByteIndex(0x84, 0x31, 0x83, 0x33), 0xE794},
    {fourByteIndex(0x84, 0x31, 0x83, 0x34), 0xE795}, {fourByteIndex(0x84, 0x31, 0x83, 0x35), 0xE796},
};

[[noreturn]] void fail(const std::string& why)
{
    std::cerr << "generate_table: " << why << '\n';
    std::exit(1);
}

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(value));
    return text;
}

std::string bytes(std::initializer_list<unsigned char> values) { return {values.begin(), values.end()}; }

std::vector<char16_t> twoByteTable(GlibcGb18030& glibc)
{
    std::vector<char16_t> table(kTwoByteCodes);
    for (int pointer = 0; pointer < kTwoByteCodes; ++pointer) {
        const auto [lead, trail] = twoByteCode(pointer);
        const std::optional<char32_t> codePoint = glibc.decodeOne(bytes({lead, trail}));
        if (codePoint && *codePoint > 0x7F && *codePoint <= 0xFFFF)
            table[std::size_t(pointer)] = char16_t(*codePoint);
    }
    for (const Mapping& standard : kTwoByteFromStandard) {
        const int pointer = twoBytePointer(standard.code >> 8, standard.code & 0xFF);
        if (table[std::size_t(pointer)] != 0)
            fail("glibc now maps " + hex(standard.code) + " into the BMP; review the departures");
        table[std::size_t(pointer)] = standard.codePoint;
    }
    for (std::size_t pointer = 0; pointer < table.size(); ++pointer) {
        if (table[pointer] == 0)
            fail("no character for the two-byte code " + hex(pointer));
    }
    return table;
}

// Code point of each four-byte index below kBmpFourByteIndices, 0 where none.
std::vector<char16_t> bmpFourByteCodePoints(GlibcGb18030& glibc)
{
    std::vector<char16_t> codePoints(kBmpFourByteIndices);
    for (std::uint32_t index = 0; index < kBmpFourByteIndices; ++index) {
        const auto [first, second, third, fourth] = fourByteCode(index);
        const std::optional<char32_t> codePoint = glibc.decodeOne(bytes({first, second, third, fourth}));
        if (codePoint && *codePoint <= 0xFFFF)
            codePoints[index] = char16_t(*codePoint);
    }
    for (const Mapping& standard : kFourByteFromStandard) {
        if (codePoints[standard.code] != 0)
            fail("glibc now maps the four-byte index " + std::to_string(standard.code) + "; review the departures");
        codePoints[standard.code] = standard.codePoint;
    }
    return codePoints;
}

std::vector<FourByteRun> runsOf(const std::vector<char16_t>& codePoints)
{
    std::vector<FourByteRun> runs;
    for (std::uint32_t index = 0; index < codePoints.size(); ++index) {
        if (codePoints[index] == 0)
            continue;
        FourByteRun* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->firstIndex + last->length == index && last->firstCodePoint + last->length == codePoints[index])
            ++last->length;
        else
            runs.push_back({std::uint16_t(index), codePoints[index], 1});
    }
    return runs;
}

void write(std::ostream& out, const std::vector<char16_t>& twoByte, const std::vector<FourByteRun>& runs)
{
    out << "// Generated by runtime/gb18030/reference/generate_table.cpp from glibc's iconv:\n"
           "// cmake --build <build folder> --target gb18030_table. Do not edit.\n"
           "#pragma once\n\n#include \"runtime/gb18030/gb18030_layout.h\"\n\n#include <array>\n\n"
           "namespace qqam::gb18030 {\n\n"
           "// The character of each two-byte code, by twoBytePointer().\n"
           "inline constexpr std::array<char16_t, kTwoByteCodes> kTwoByteCodePoints = {\n";
    for (std::size_t pointer = 0; pointer < twoByte.size(); ++pointer)
        out << (pointer % 12 == 0 ? "    " : " ") << hex(twoByte[pointer]) << ","
            << (pointer % 12 == 11 || pointer + 1 == twoByte.size() ? "\n" : "");
    out << "};\n\n// In index order.\ninline constexpr std::array<FourByteRun, " << runs.size()
        << "> kBmpFourByteRuns = {{\n";
    for (const FourByteRun& run : runs)
        out << "    {" << run.firstIndex << ", " << hex(run.firstCodePoint) << ", "
            << run.length << "},\n";
    out << "}};\n\n} // namespace qqam::gb18030\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        fail("usage: generate_table <output header>");
    GlibcGb18030 glibc;
    const std::vector<char16_t> twoByte = twoByteTable(glibc);
    const std::vector<FourByteRun> runs = runsOf(bmpFourByteCodePoints(glibc));
    std::ofstream out(argv[1]);
    write(out, twoByte, runs);
    if (!out.flush())
        fail(std::string("cannot write ") + argv[1]);
}
