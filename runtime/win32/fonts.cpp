/*
 * Turns a font description into a GDI font for a given DPI. FontStore scales the description and
 * looks it up by a key built from the scaled values; on a miss, createNearestFont tries the
 * described face and then its other names, selecting each into the screen's device context to
 * learn which face really came out. The store keeps ownership of the handles it returns, so
 * callers must not delete them.
 */
#include "runtime/win32/fonts.h"

#include "runtime/core/dpi_scale.h"
#include "runtime/core/font_faces.h"
#include "runtime/win32/wide_text.h"

#include <array>
#include <cwchar>
#include <tuple>
#include <vector>

namespace qqam {
namespace {

BYTE drawingQuality(const LogFont& font)
{
    return drawnInWholePixels(font.height) ? NONANTIALIASED_QUALITY : font.quality;
}

std::vector<std::wstring> candidateFaces(Text face)
{
    // The described face stays in front, as createNearestFont falls back on the first entry.
    std::vector<std::wstring> candidates{toWide(face)};
    if (const FaceSubstitutes* substitutes = substitutesOf(face))
        for (const std::u16string_view name : substitutes->otherNames)
            candidates.emplace_back(name.begin(), name.end());
    return candidates;
}

UniqueFont createFont(const LogFont& font, const std::wstring& face)
{
    LOGFONTW record{};
    record.lfHeight = font.height;
    record.lfWidth = font.width;
    record.lfEscapement = font.escapement;
    record.lfOrientation = font.orientation;
    record.lfWeight = font.weight;
    record.lfItalic = font.italic;
    record.lfUnderline = font.underline;
    record.lfStrikeOut = font.strikeOut;
    record.lfCharSet = font.charSet;
    record.lfOutPrecision = font.outPrecision;
    record.lfClipPrecision = font.clipPrecision;
    record.lfQuality = drawingQuality(font);
    record.lfPitchAndFamily = font.pitchAndFamily;
    // At most 31 characters go into the zeroed array of 32, so the name stays terminated.
    face.copy(record.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&record));
}

// Field by field: the record's padding holds no defined value.
std::string storeKey(const LogFont& font)
{
    std::string key;
    const auto add = [&key](auto field) { key.append(reinterpret_cast<const char*>(&field), sizeof field); };
    std::apply([&add](auto... fields) { (add(fields), ...); },
               std::tie(font.height, font.width, font.escapement, font.orientation, font.weight, font.italic,
                        font.underline, font.strikeOut, font.charSet, font.outPrecision, font.clipPrecision,
                        font.quality, font.pitchAndFamily));
    // The fields before it have fixed sizes, so the name needs no separator at the end.
    return key.append(font.faceName.substr(0, font.faceName.find('\0')));
}

} // namespace

std::wstring selectedFace(HFONT font)
{
    // Declared before the selection so that it is released after the old font is back in place.
    ScreenDc screen;
    const Selection selected(screen.get(), font);
    std::array<wchar_t, LF_FACESIZE> face{};
    GetTextFaceW(screen.get(), int(face.size()), face.data());
    return face.data();
}

UniqueFont createNearestFont(const LogFont& font)
{
    const std::vector<std::wstring> candidates = candidateFaces(font.faceName.substr(0, font.faceName.find('\0')));
    for (const std::wstring& candidate : candidates) {
        UniqueFont created = createFont(font, candidate);
        // CreateFontIndirectW succeeds for a face that is not installed too, so only the selected
        // face's name tells.
        if (created && _wcsicmp(selectedFace(created.get()).c_str(), candidate.c_str()) == 0)
            return created;
    }
    // None is installed under its own name: the font mapper's choice, which
    // follows the machine's substitutes.
    return createFont(font, candidates.front());
}

HFONT FontStore::font(const std::optional<LogFont>& described, UINT dpi)
{
    LogFont font = described.value_or(kWindowDefaultFont);
    // Scaled before the key is made, which holds no DPI of its own: a height of -12 at 144 DPI is
    // stored as -18.
    font.height = scaleToDpi(font.height, std::int32_t(dpi));
    font.width = scaleToDpi(font.width, std::int32_t(dpi));
    // A miss adds an empty entry; if creation fails it stays empty and the next call tries again.
    UniqueFont& stored = fonts_[storeKey(font)];
    if (!stored)
        stored = createNearestFont(font);
    return stored.get();
}

} // namespace qqam
