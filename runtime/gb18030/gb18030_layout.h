#pragma once

#include <array>
#include <cstdint>

// Where GB18030's codes lie: one byte for ASCII; two bytes, a lead 0x81–0xFE
// and a trail 0x40–0xFE without 0x7F; four bytes, lead, digit, lead, digit,
// counted in one linear index.
namespace qqam::gb18030 {

constexpr bool isLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
constexpr bool isTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }
constexpr bool isDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }

constexpr int kLeads = 0xFE - 0x81 + 1;
constexpr int kTrails = 0xFE - 0x40;
constexpr int kTwoByteCodes = kLeads * kTrails;

constexpr int twoBytePointer(unsigned char lead, unsigned char trail)
{
    return (lead - 0x81) * kTrails + (trail - 0x40) - (trail > 0x7F ? 1 : 0);
}

constexpr std::array<unsigned char, 2> twoByteCode(int pointer)
{
    const int trail = pointer % kTrails + 0x40;
    return {static_cast<unsigned char>(pointer / kTrails + 0x81), static_cast<unsigned char>(trail < 0x7F ? trail : trail + 1)};
}

constexpr std::uint32_t fourByteIndex(unsigned char first, unsigned char second, unsigned char third, unsigned char fourth)
{
    return ((std::uint32_t(first - 0x81) * 10 + (second - 0x30)) * kLeads + (third - 0x81)) * 10 + (fourth - 0x30);
}

constexpr std::array<unsigned char, 4> fourByteCode(std::uint32_t index)
{
    constexpr std::uint32_t perThird = 10;
    constexpr std::uint32_t perSecond = perThird * kLeads;
    constexpr std::uint32_t perFirst = perSecond * 10;
    return {static_cast<unsigned char>(index / perFirst + 0x81), static_cast<unsigned char>(index / perSecond % 10 + 0x30),
            static_cast<unsigned char>(index / perThird % kLeads + 0x81), static_cast<unsigned char>(index % 10 + 0x30)};
}

// 0x81308130 up to 0x8431A439 hold the BMP characters that have no shorter
// code, in runs; 0x90308130 onwards holds U+10000…U+10FFFF in order.
constexpr std::uint32_t kBmpFourByteIndices = 39420;
constexpr std::uint32_t kSupplementaryFirstIndex = fourByteIndex(0x90, 0x30, 0x81, 0x30);

// Four-byte indices firstIndex… map to consecutive code points firstCodePoint….
struct FourByteRun {
    std::uint16_t firstIndex;
    char16_t firstCodePoint;
    std::uint16_t length;
};

} // namespace qqam::gb18030
