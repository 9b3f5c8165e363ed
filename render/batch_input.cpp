#include "render/batch_input.h"

#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace qqam::render {
namespace {

using namespace std::string_view_literals;

constexpr auto kUtf8Mark = "\xEF\xBB\xBF"sv;
constexpr std::size_t kChunk = 64 * 1024;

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

std::string peek(std::FILE* file, std::size_t count)
{
    std::string start(count, '\0');
    start.resize(std::fread(start.data(), 1, count, file));
    std::rewind(file);
    return start;
}

// Copies what remains of `from`, through `convert`, into an unnamed temporary file.
template <typename Convert>
std::FILE* copied(std::FILE* from, Convert convert)
{
    std::FILE* to = std::tmpfile();
    if (!to)
        return nullptr;
    std::array<char, kChunk> chunk;
    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), from)) > 0) {
        const QByteArray bytes = convert(QByteArrayView(chunk.data(), qsizetype(read)));
        if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to) != std::size_t(bytes.size())) {
            std::fclose(to);
            return nullptr;
        }
    }
    if (std::ferror(from)) {
        const int reason = errno;
        std::fclose(to);
        errno = reason;
        return nullptr;
    }
    std::rewind(to);
    return to;
}

std::FILE* asUtf8(std::FILE* utf16, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding);
    return copied(utf16, [&](QByteArrayView bytes) { return QString(decoder.decode(bytes)).toUtf8(); });
}

std::optional<QStringConverter::Encoding> utf16Marked(std::string_view start)
{
    if (start.starts_with("\xFF\xFE"sv))
        return QStringConverter::Utf16LE;
    if (start.starts_with("\xFE\xFF"sv))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

bool isBlank(std::string_view line) { return line.find_first_not_of(" \r") == std::string_view::npos; }

Checked<BatchInput> BatchInput::open(const std::string& source)
{
    std::FILE* opened = source == "-" ? stdin : std::fopen(source.c_str(), "rb");
    if (!opened)
        return "--batch '" + source + "' cannot be read: " + systemReason();
    File file(opened == stdin ? nullptr : opened);
    if (isFolder(opened))
        return "--batch '" + source + "' cannot be read: " + std::make_error_code(std::errc::is_a_directory).message();
    if (!file || !isRegularFile(opened)) {
        file.reset(copied(opened, [](QByteArrayView bytes) { return bytes.toByteArray(); }));
        if (!file)
            return "--batch '" + source + "' cannot be kept while it is read: " + systemReason();
    }
    if (const auto utf16 = utf16Marked(peek(file.get(), 2))) {
        std::fgetc(file.get());
        std::fgetc(file.get());
        file.reset(asUtf8(file.get(), *utf16));
        if (!file)
            return "--batch '" + source + "' cannot be kept while it is read: " + systemReason();
    }
    BatchInput input(std::move(file));
    input.survey();
    if (!input.readProblem_.empty())
        return "--batch '" + source + "' cannot be read: " + input.readProblem_;
    return input;
}

void BatchInput::survey()
{
    int utf8Only = 0;
    int gb18030Only = 0;
    while (const std::optional<std::string> line = readLine()) {
        avatars_ += isBlank(*line) ? 0 : 1;
        const bool utf8 = isUtf8(*line);
        const bool gb18030 = isGb18030(*line);
        utf8Only += utf8 && !gb18030;
        gb18030Only += gb18030 && !utf8;
    }
    encoding_ = gb18030Only > 0 && utf8Only == 0 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
    std::rewind(file_.get());
    number_ = 0;
}

std::optional<std::string> BatchInput::readLine()
{
    std::string line;
    int c = 0;
    while ((c = std::getc(file_.get())) != EOF && c != '\n')
        line += char(c);
    if (c == EOF && std::ferror(file_.get())) {
        readProblem_ = systemReason();
        return std::nullopt;
    }
    if (c == EOF && line.empty())
        return std::nullopt;
    if (++number_ == 1 && line.starts_with(kUtf8Mark))
        line.erase(0, kUtf8Mark.size());
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

std::optional<BatchText> BatchInput::next()
{
    std::optional<std::string> line = readLine();
    if (!line)
        return std::nullopt;
    return BatchText{number_, std::move(*line)};
}

} // namespace qqam::render

