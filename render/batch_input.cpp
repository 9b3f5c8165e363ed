#include "render/batch_input.h"

#include <QString>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace qqam::render {
namespace {

using namespace std::string_view_literals;

constexpr auto kUtf8Mark = "\xEF\xBB\xBF"sv;
constexpr auto kUtf16LeMark = "\xFF\xFE"sv;
constexpr auto kUtf16BeMark = "\xFE\xFF"sv;

std::string systemReason() { return std::error_code(errno, std::generic_category()).message(); }

bool isRegularFile(std::FILE* file)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

// A folder opens like a file but has no lines to read.
bool isFolder(std::FILE* file)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

// The byte order mark's encoding, with the mark read; else nothing, with
// whatever was read put back, so that a pipe loses nothing.
std::optional<QStringConverter::Encoding> takeUtf16Mark(std::FILE* file)
{
    const int first = std::getc(file);
    if (first == EOF)
        return std::nullopt;
    const int second = std::getc(file);
    const std::string mark{char(first), char(second)};
    if (second != EOF && (mark == kUtf16LeMark || mark == kUtf16BeMark))
        return mark == kUtf16LeMark ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    // Both bytes are still in the stream's buffer, where glibc takes them back.
    if (second != EOF)
        std::ungetc(second, file);
    std::ungetc(first, file);
    return std::nullopt;
}

} // namespace

bool isBlank(std::string_view line) { return line.find_first_not_of(" \r") == std::string_view::npos; }

Checked<BatchInput> BatchInput::open(const std::string& source)
{
    std::FILE* opened = source == "-" ? stdin : std::fopen(source.c_str(), "rb");
    if (!opened)
        return "--batch '" + source + "' cannot be read: " + systemReason();
    BatchInput input{File(opened)};
    if (isFolder(opened))
        return "--batch '" + source + "' cannot be read: " + std::make_error_code(std::errc::is_a_directory).message();
    input.utf16_ = takeUtf16Mark(opened);
    if (std::ferror(opened))
        return "--batch '" + source + "' cannot be read: " + systemReason();
    if (input.utf16_)
        input.encodingKnown_ = true;
    if (isRegularFile(opened)) {
        input.start_ = std::ftell(opened);
        input.survey();
    }
    if (!input.readProblem_.empty())
        return "--batch '" + source + "' cannot be read: " + input.readProblem_;
    return input;
}

void BatchInput::survey()
{
    int avatars = 0;
    int utf8Only = 0;
    int gb18030Only = 0;
    while (const std::optional<std::string> line = readLine()) {
        avatars += isBlank(*line) ? 0 : 1;
        const bool utf8 = isUtf8(*line);
        const bool gb18030 = isGb18030(*line);
        utf8Only += utf8 && !gb18030;
        gb18030Only += gb18030 && !utf8;
    }
    avatars_ = avatars;
    encoding_ = gb18030Only > 0 && utf8Only == 0 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
    encodingKnown_ = true;
    std::fseek(file_.get(), start_, SEEK_SET);
    number_ = 0;
}

void BatchInput::learnEncodingFrom(std::string_view line)
{
    const bool utf8 = isUtf8(line);
    const bool gb18030 = isGb18030(line);
    if (utf8 == gb18030)
        return;
    encoding_ = gb18030 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
    encodingKnown_ = true;
}

std::optional<std::string> BatchInput::readUtf16Line()
{
    const bool littleEndian = *utf16_ == QStringConverter::Utf16LE;
    std::u16string units;
    int low = 0;
    while ((low = std::getc(file_.get())) != EOF) {
        const int high = std::getc(file_.get());
        if (high == EOF)
            break;
        const char16_t unit = littleEndian ? char16_t(low | high << 8) : char16_t(low << 8 | high);
        if (unit == u'\n')
            return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
        units += unit;
    }
    if (units.empty())
        return std::nullopt;
    return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
}

std::optional<std::string> BatchInput::readLine()
{
    std::optional<std::string> line;
    if (utf16_) {
        line = readUtf16Line();
    } else {
        line.emplace();
        int c = 0;
        while ((c = std::getc(file_.get())) != EOF && c != '\n')
            *line += char(c);
        if (c == EOF && line->empty())
            line.reset();
    }
    if (!line && std::ferror(file_.get()))
        readProblem_ = systemReason();
    if (!line)
        return std::nullopt;
    if (++number_ == 1 && line->starts_with(kUtf8Mark))
        line->erase(0, kUtf8Mark.size());
    if (line->ends_with('\r'))
        line->pop_back();
    return line;
}

std::optional<BatchText> BatchInput::next()
{
    std::optional<std::string> line = readLine();
    if (!line)
        return std::nullopt;
    if (!encodingKnown_)
        learnEncodingFrom(*line);
    return BatchText{number_, std::move(*line)};
}

} // namespace qqam::render
