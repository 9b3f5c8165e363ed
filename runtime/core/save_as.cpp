/*
 * Builds the list of file types a save dialog offers for a picture, and turns the answer back into
 * a path, a format and a size. One table of formats drives both directions, so a row there is
 * offered in the list and also recognised at the end of a typed path. No state is kept between the
 * calls: the caller passes resolveSaveAs the type that was chosen.
 */
#include "runtime/core/save_as.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace qqam {
namespace {

constexpr std::array kOfferedSizes{640, 140, 100};

struct FormatName {
    PictureFormat format;
    std::string_view name;
    std::string_view extension;
};

// The extensions stay in lower case, since endsWithExtension lowers only the path's letters before
// comparing.
constexpr std::array<FormatName, 2> kFormats{{
    {PictureFormat::Png, "PNG", "png"},
    {PictureFormat::Bmp, "BMP", "bmp"},
}};

std::vector<int> offeredSizes(int describedSize)
{
    std::vector<int> sizes(kOfferedSizes.begin(), kOfferedSizes.end());
    // A described 200 becomes a fourth size, so eight types in all; 140 is already there, and zero
    // or less adds nothing.
    if (describedSize > 0 && std::ranges::find(sizes, describedSize) == sizes.end())
        sizes.push_back(describedSize);
    return sizes;
}

SaveAsFileType fileType(const FormatName& format, int size)
{
    const std::string side = std::to_string(size);
    std::string pattern = "*." + std::string(format.extension);
    std::string label = std::string(format.name) + " " + side + " × " + side + " (" + pattern + ")";
    return {format.format, size, std::move(label), std::move(pattern), std::string(format.extension)};
}

// A dot never occurs inside a GB18030 character, nor does an ASCII letter
// right after one, so the bytes after the last dot are compared as they are.
bool endsWithExtension(std::string_view path, std::string_view extension)
{
    // The length test comes first because the index would wrap below zero for a path such as
    // "png".
    if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] != '.')
        return false;
    return std::ranges::equal(path.substr(path.size() - extension.size()), extension, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::vector<SaveAsFileType> saveAsFileTypes(int describedSize)
{
    std::vector<SaveAsFileType> types;
    for (const FormatName& format : kFormats)
        for (const int size : offeredSizes(describedSize))
            types.push_back(fileType(format, size));
    return types;
}

std::string proposedPngName(Text editorName) { return std::string(editorName) + ".png"; }

SaveAsFile resolveSaveAs(const std::string& path, const SaveAsFileType& type)
{
    // Every format is tried, not just the chosen one: "a.bmp" under a PNG type of 140 is written
    // as BMP at 140, while "a.jpg" becomes "a.jpg.png".
    for (const FormatName& format : kFormats)
        if (endsWithExtension(path, format.extension))
            return {path, format.format, type.size};
    return {path + "." + type.extension, type.format, type.size, true};
}

std::string replaceQuestion(std::string_view fileName)
{
    std::string text = "“";
    return text.append(fileName).append("”已经存在。\n要替换它吗？");
}

} // namespace qqam
