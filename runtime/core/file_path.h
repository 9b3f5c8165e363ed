#pragma once

#include <compare>
#include <string>
#include <string_view>

// A file's name as the platform's file calls take it: bytes on POSIX, UTF-16
// on Windows. The few parts of a name the saving policy asks for are worked
// out here, so that the Windows program need not carry std::filesystem, whose
// conversions bring the whole of the C++ library's locales along.
namespace qqam {

class FilePath {
public:
#ifdef _WIN32
    using value_type = wchar_t;
    static constexpr value_type preferred_separator = L'\\';
#else
    using value_type = char;
    static constexpr value_type preferred_separator = '/';
#endif
    using string_type = std::basic_string<value_type>;

    FilePath() = default;
    FilePath(string_type native) : native_(std::move(native)) {}
    FilePath(const value_type* native) : native_(native) {}
    // UTF-8, as the program's own names are written.
    FilePath(std::string_view utf8);
#ifdef _WIN32
    FilePath(const char* utf8) : FilePath(std::string_view(utf8)) {}
    FilePath(const std::string& utf8) : FilePath(std::string_view(utf8)) {}
#endif
    FilePath(std::u8string_view utf8);
    FilePath(const char8_t* utf8) : FilePath(std::u8string_view(utf8)) {}

    const string_type& native() const { return native_; }
    const value_type* c_str() const { return native_.c_str(); }
    bool empty() const { return native_.empty(); }
    std::string utf8() const;

    // The folder part, its root kept ("/" of "/a", "C:\" of "C:\a"); empty
    // for a bare name.
    FilePath parent_path() const;
    // The part after the last separator.
    FilePath filename() const;
    // The file name without, and with only, its last ".ext"; a name that
    // begins with its only dot has no extension.
    FilePath stem() const;
    FilePath extension() const;

    // (name) under this folder, or (name) itself where it is absolute.
    FilePath& operator/=(const FilePath& name);
    FilePath& operator+=(const FilePath& text)
    {
        native_ += text.native_;
        return *this;
    }
    friend FilePath operator/(FilePath folder, const FilePath& name) { return folder /= name; }

    friend bool operator==(const FilePath&, const FilePath&) = default;
    friend std::strong_ordering operator<=>(const FilePath&, const FilePath&) = default;

private:
    string_type native_;
};

// How names are read in either of the forms the program holds them, native
// or GB18030 bytes: a separator, and the root's length, the drive ("C:", on
// Windows only) and the one separator after it. A root read from the name's
// start meets no trail byte; a walk through GB18030 bytes must step by
// character, as a trail byte can be '\\'.
template <class Char>
constexpr bool isPathSeparator(Char c)
{
    return c == Char('/') || c == Char(FilePath::preferred_separator);
}

// A name that begins with separators, "\\server\share" too, has no drive,
// as the standard library reads it.
template <class Char>
constexpr std::size_t pathDriveLength(std::basic_string_view<Char> path)
{
    constexpr bool drives = FilePath::preferred_separator != '/';
    return drives && path.size() >= 2 && path[1] == Char(':') ? 2 : 0;
}

template <class Char>
constexpr std::size_t pathRootLength(std::basic_string_view<Char> path)
{
    const std::size_t drive = pathDriveLength(path);
    return path.size() > drive && isPathSeparator(path[drive]) ? drive + 1 : drive;
}

} // namespace qqam
