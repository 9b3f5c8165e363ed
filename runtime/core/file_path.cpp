/*
 * Takes file names apart and joins them as plain text, without asking the file system whether
 * anything exists. The splitting methods share two helpers, one finding where the last component
 * starts and one where its extension starts, so the parts they return agree with each other. Names
 * are held in the platform's own form: on Windows UTF-8 is converted on the way in and out,
 * elsewhere the bytes pass through unchanged.
 */
#include "runtime/core/file_path.h"

#include "runtime/gb18030/gb18030_codec.h"

#include <algorithm>

namespace qqam {
namespace {

using Char = FilePath::value_type;
using View = std::basic_string_view<Char>;

bool isSeparator(Char c) { return isPathSeparator(c); }
// The shared templates cannot deduce their character type from a string, so these wrappers take a
// view, to which a native string converts.
std::size_t driveLength(View path) { return pathDriveLength(path); }
std::size_t rootLength(View path) { return pathRootLength(path); }

// Walks back to just after the last separator but never into the root: 3 for "/a/b", and the full
// length for a name that ends in a separator.
std::size_t nameStart(View path)
{
    std::size_t at = path.size();
    const std::size_t root = rootLength(path);
    while (at > root && !isSeparator(path[at - 1]))
        --at;
    return at;
}

// Where the extension's dot is in the file name (name), or its end where
// there is none: "." and ".." and ".hidden" have none.
std::size_t extensionStart(View name)
{
    const std::size_t dot = name.rfind(Char('.'));
    if (dot == View::npos || dot == 0 || (name.size() == 2 && name[0] == Char('.')))
        return name.size();
    return dot;
}

#ifdef _WIN32
// Malformed input never fails the conversion; what cannot be decoded becomes U+FFFD.
std::wstring utf16FromUtf8(std::string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the sequence's length; 0 marks a byte that cannot start one, such as
        // a stray continuation byte.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool whole = length > 0 && at + length <= text.size();
        for (std::size_t next = 1; whole && next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            whole = (byte & 0xC0) == 0x80;
            code = (code << 6) | (byte & 0x3F);
        }
        // Only one byte is skipped, so a valid character right after a broken sequence is still
        // read.
        if (!whole || code > 0x10FFFF) {
            wide += L'\uFFFD';
            ++at;
            continue;
        }
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, which gives D83D and
        // DE00.
        if (code >= 0x10000) {
            wide += wchar_t(0xD800 + ((code - 0x10000) >> 10));
            wide += wchar_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else
            wide += wchar_t(code);
        at += length;
    }
    return wide;
}

// A surrogate without its partner becomes U+FFFD.
std::string utf8FromUtf16(std::wstring_view wide)
{
    std::string text;
    text.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size(); ++at) {
        const char32_t unit = wide[at];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        const bool paired = high && at + 1 < wide.size() && wide[at + 1] >= 0xDC00 && wide[at + 1] < 0xE000;
        if (paired)
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(wide[++at]) - 0xDC00));
        else
            appendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    return text;
}
#endif

} // namespace

#ifdef _WIN32
FilePath::FilePath(std::string_view utf8) : native_(utf16FromUtf8(utf8)) {}
FilePath::FilePath(std::u8string_view utf8)
    : FilePath(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()))
{
}
std::string FilePath::utf8() const { return utf8FromUtf16(native_); }
#else
FilePath::FilePath(std::string_view utf8) : native_(utf8) {}
FilePath::FilePath(std::u8string_view utf8) : native_(reinterpret_cast<const char*>(utf8.data()), utf8.size()) {}
std::string FilePath::utf8() const { return native_; }
#endif

FilePath FilePath::parent_path() const
{
    const View path(native_);
    const std::size_t root = rootLength(path);
    std::size_t end = nameStart(path);
    if (end == root)
        return string_type(path.substr(0, root));
    // Repeated separators go too, so "/a//b" gives "/a", while the root's own stays.
    while (end > root && isSeparator(path[end - 1]))
        --end;
    return string_type(path.substr(0, end));
}

FilePath FilePath::filename() const
{
    const View path(native_);
    return string_type(path.substr(std::max(nameStart(path), rootLength(path))));
}

// Cut at the same place as extension(), so the stem followed by the extension is the whole file
// name again.
FilePath FilePath::stem() const
{
    const FilePath name = filename();
    return name.native_.substr(0, extensionStart(name.native_));
}

FilePath FilePath::extension() const
{
    const FilePath name = filename();
    return name.native_.substr(extensionStart(name.native_));
}

FilePath& FilePath::operator/=(const FilePath& name)
{
    if (driveLength(name.native_) > 0) {
        native_ = name.native_;
        return *this;
    }
    // A rooted name without a drive keeps this path's drive: "C:\a" with "\b" gives "C:\b". Where
    // there are no drives it replaces the whole path.
    if (!name.empty() && isSeparator(name.native_.front())) {
        native_ = native_.substr(0, driveLength(native_)) + name.native_;
        return *this;
    }
    // An empty path gets no separator, which would make the result absolute, nor does a bare "C:",
    // where it would turn a drive-relative name into a rooted one.
    if (!native_.empty() && !isSeparator(native_.back()) && driveLength(native_) < native_.size())
        native_ += preferred_separator;
    native_ += name.native_;
    return *this;
}

} // namespace qqam
