/*
 * Reads a batch's lines from a file or standard input and hands each out with its number and
 * without its line ending. Opening puts the descriptor under a stdio stream whose waits a stop can
 * end, takes a UTF-16 mark if there is one, and reads a regular file once in advance to count its
 * avatars and settle its encoding. Other sources cannot be read twice, so their encoding is learnt
 * from the lines as they come. An over-long line sets tooLong_, which tells the next read to skip
 * the rest of it first.
 */
#include "render/batch_input.h"

#include <QString>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <sys/stat.h>
#include <system_error>

namespace qqam::render {
namespace {

using namespace std::string_view_literals;

constexpr auto kUtf8Mark = "\xEF\xBB\xBF"sv;
constexpr auto kUtf16LeMark = "\xFF\xFE"sv;
constexpr auto kUtf16BeMark = "\xFE\xFF"sv;

std::string systemReason() { return std::error_code(errno, std::generic_category()).message(); }

bool isRegularFile(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// A folder opens like a file but has no lines to read.
bool isFolder(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

// The batch's descriptor under a stream of its own, whose reads wait for
// either a line or the stop descriptor: a stop ends a wait as EINTR.
struct Source {
    int descriptor = -1;
    // Negative: there is no stop to wait for, and reads go straight to the descriptor.
    int stop = -1;
};

ssize_t readSource(void* cookie, char* buffer, std::size_t size)
{
    const Source& source = *static_cast<Source*>(cookie);
    if (source.stop >= 0) {
        std::array<pollfd, 2> waits{{{source.descriptor, POLLIN, 0}, {source.stop, POLLIN, 0}}};
        while (::poll(waits.data(), waits.size(), -1) < 0)
            if (errno != EINTR)
                return -1;
        // Tested before the data, so a stop wins even when a line is ready. Interruptions by
        // signals are retried above and below, which leaves EINTR to mean a stop and nothing else.
        if (waits[1].revents != 0) {
            errno = EINTR;
            return -1;
        }
    }
    ssize_t got = 0;
    while ((got = ::read(source.descriptor, buffer, size)) < 0 && errno == EINTR) {
    }
    return got;
}

int seekSource(void* cookie, off64_t* offset, int whence)
{
    const off64_t moved = ::lseek64(static_cast<Source*>(cookie)->descriptor, *offset, whence);
    if (moved < 0)
        return -1;
    *offset = moved;
    return 0;
}

int closeSource(void* cookie)
{
    const std::unique_ptr<Source> source(static_cast<Source*>(cookie));
    return source->descriptor == STDIN_FILENO ? 0 : ::close(source->descriptor);
}

std::FILE* streamOf(int descriptor, int stop)
{
    auto source = std::make_unique<Source>(Source{descriptor, stop});
    std::FILE* stream = ::fopencookie(source.get(), "rb", {readSource, nullptr, seekSource, closeSource});
    // Without a stream the Source is freed here, but the descriptor stays open and is the caller's
    // to close.
    if (stream)
        source.release(); // closeSource's now
    return stream;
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
    // A missing second byte must be ruled out first: char(EOF) is 0xFF, so a lone 0xFE would pass
    // for the big-endian mark.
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

Checked<BatchInput> BatchInput::open(const std::string& source, int stop)
{
    const int descriptor = source == "-" ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return "--batch '" + source + "' cannot be read: " + systemReason();
    std::FILE* opened = streamOf(descriptor, stop);
    if (!opened) {
        // Taken before close, which may change errno.
        const std::string reason = systemReason();
        if (descriptor != STDIN_FILENO)
            ::close(descriptor);
        return "--batch '" + source + "' cannot be read: " + reason;
    }
    BatchInput input{File(opened)};
    if (isFolder(descriptor))
        return "--batch '" + source + "' cannot be read: " + std::make_error_code(std::errc::is_a_directory).message();
    input.utf16_ = takeUtf16Mark(opened);
    // Stopped while it waited for the first line: a batch that is interrupted.
    if (std::ferror(opened) && errno != EINTR)
        return "--batch '" + source + "' cannot be read: " + systemReason();
    if (input.utf16_)
        input.encodingKnown_ = true;
    if (isRegularFile(descriptor)) {
        // The first byte after a UTF-16 mark, where survey returns to: 2 with such a mark, 0
        // without.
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
        // An over-long line comes back as an empty string, which isBlank would pass over, so
        // tooLong_ is tested first.
        avatars += tooLong_ || !isBlank(*line) ? 1 : 0;
        const bool utf8 = isUtf8(*line);
        const bool gb18030 = isGb18030(*line);
        utf8Only += utf8 && !gb18030;
        gb18030Only += gb18030 && !utf8;
    }
    avatars_ = avatars;
    // Lines that fit both encodings or neither have no say. GB18030 needs at least one line that
    // fits it alone and none that fits UTF-8 alone: three against one still gives UTF-8.
    encoding_ = gb18030Only > 0 && utf8Only == 0 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
    encodingKnown_ = true;
    std::fseek(file_.get(), start_, SEEK_SET);
    number_ = 0;
    tooLong_ = false;
}

void BatchInput::learnEncodingFrom(std::string_view line)
{
    const bool utf8 = isUtf8(line);
    const bool gb18030 = isGb18030(line);
    // Such a line settles nothing, so the question stays open for the next one; the first line
    // that fits just one encoding decides for the rest.
    if (utf8 == gb18030)
        return;
    encoding_ = gb18030 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
    encodingKnown_ = true;
}

// Both readers stop at kLongestBatchLine, the rest of such a line left for
// skipRestOfLine.
std::optional<std::string> BatchInput::readUtf16Line()
{
    const bool littleEndian = *utf16_ == QStringConverter::Utf16LE;
    std::u16string units;
    int low = 0;
    while ((low = std::getc(file_.get())) != EOF) {
        const int high = std::getc(file_.get());
        // An odd byte at the end is half a unit and is dropped.
        if (high == EOF)
            break;
        // The bytes 2D 4E give 0x4E2D in little-endian order and 0x2D4E in big-endian. Line ends
        // are sought in whole units because a byte 0A may be half of another character, as in
        // U+4E0A.
        const char16_t unit = littleEndian ? char16_t(low | high << 8) : char16_t(low << 8 | high);
        if (unit == u'\n')
            return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
        units += unit;
        if (units.size() * 2 > kLongestBatchLine) {
            tooLong_ = true;
            return std::string();
        }
    }
    if (units.empty())
        return std::nullopt;
    return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
}

std::optional<std::string> BatchInput::readBytesLine()
{
    std::string line;
    int c = 0;
    while ((c = std::getc(file_.get())) != EOF && c != '\n') {
        line += char(c);
        if (line.size() > kLongestBatchLine) {
            tooLong_ = true;
            return std::string();
        }
    }
    // An empty line that ends in a line feed is still a line; only the end of the input with
    // nothing before it gives none.
    if (c == EOF && line.empty())
        return std::nullopt;
    return line;
}

// Through the end of an over-long line, a buffer's worth at a time.
void BatchInput::skipRestOfLine()
{
    tooLong_ = false;
    if (utf16_) {
        // Each call that fills up without meeting a line feed sets tooLong_ again; the loop ends
        // with the call that reaches the line's end or the input's. Reading whole units keeps the
        // byte pairs aligned.
        while (readUtf16Line() && tooLong_)
            tooLong_ = false;
        tooLong_ = false;
        return;
    }
    int c = 0;
    while ((c = std::getc(file_.get())) != EOF && c != '\n') {
    }
}

std::optional<std::string> BatchInput::readLine()
{
    // Put off until now, so an over-long line is reported without waiting for its end.
    if (tooLong_)
        skipRestOfLine();
    std::optional<std::string> line = utf16_ ? readUtf16Line() : readBytesLine();
    // A line cut short by a read error or a stop is no line.
    if (std::ferror(file_.get())) {
        if (errno != EINTR)
            readProblem_ = systemReason();
        return std::nullopt;
    }
    if (!line)
        return std::nullopt;
    // Counts blank and over-long lines too, so the numbers in messages match the lines of the
    // source.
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
    return BatchText{number_, std::move(*line), tooLong_};
}

} // namespace qqam::render
