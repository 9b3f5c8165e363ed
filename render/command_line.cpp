/*
 * Turns the program's arguments into a command: help, version, a single avatar or a batch, or else
 * a message for the user. Arguments are escaped into QString so that the Qt parser can carry
 * arbitrary bytes; file names are turned back with bytes, other values with utf8. Size and format
 * are checked first since both modes take them, then the batch or the single branch refuses what
 * belongs to the other.
 */
#include "render/command_line.h"

#include "render/text_encoding.h"

#include <QCommandLineParser>
#include <QThread>

namespace qqam::render {

// The figures are typed by hand: 4096 repeats kLargestSize, and the exit statuses repeat the
// constants beside main, so they have to change together.
const char* const kUsage = R"(Usage: qq-avatar-render heart|text [options] -o FILE
       qq-avatar-render --batch FILE [--size N] [--format bmp|png] [-j N] [--quiet]

Renders the avatars of QQ avatar maker without a display.

  heart              the heart avatar, 40 x 40: a character on the heart
  text               the text avatar, 45 x 45: text on a square of one colour
  --text TEXT        the text (UTF-8); default the editor's, 木
  --colour COLOUR    the text's colour: #rrggbb, #rgb or a name such as red;
                     an avatar is opaque, so no alpha channel
  --background COLOUR  the square's colour (text avatar only)
  --size N           pixels of the square, 1 to 4096; default 40 or 45, where
                     the file is byte for byte what the editor saves
  -o FILE            the output; .bmp (24-bit) or .png; - for standard output
  --format bmp|png   the output's format whatever its name; for - the default
                     is bmp
  --batch FILE       one avatar per line, tab-separated: kind, text, colour,
                     background (empty for the heart), output file; - reads
                     standard input; UTF-8, UTF-16 with a byte order mark, or
                     GB18030; a pipe is drawn as its lines arrive
  -j, --jobs N       threads that draw and encode a batch's avatars; default
                     one per processor
  -q, --quiet        no progress bar and no summary, only the problems
  -h, --help         this text
  --version          the program's version

Exit status: 0 all written, 1 some avatar could not be written, 2 bad arguments.
)";

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// Bytes that are no UTF-8 become lone surrogates U+DC80 to U+DCFF on the way
// in and the same bytes again on the way out, so file names keep them.
constexpr char16_t kEscapedByte = 0xDC00;

// Length of the UTF-8 character at the front, or 0 where the bytes there are not one. The view
// must not be empty, as its first byte is read unasked.
std::size_t utf8Length(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    // The first byte proposes a length and isUtf8 confirms it: 0x41 proposes 1, 0xC3 2, 0xE6 3 and
    // 0xF0 4. A stray 0x80 proposes 2 as well and is then refused. The size comparison comes first
    // so that a character cut off at the end also gives 0.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return length <= bytes.size() && isUtf8(bytes.substr(0, length)) ? length : 0;
}

// The way in; bytes is the way out, and the two must stay inverse for file names to survive.
QString escaped(std::string_view bytes)
{
    QString text;
    while (!bytes.empty()) {
        const std::size_t length = utf8Length(bytes);
        // 0xFF, for example, becomes U+DCFF.
        if (length == 0)
            text += QChar(char16_t(kEscapedByte + static_cast<unsigned char>(bytes.front())));
        else
            text += QString::fromUtf8(bytes.data(), qsizetype(length));
        // A refused byte is passed alone, so that a good character right after it is still
        // recognised: 0xFF 0x41 gives U+DCFF and then A.
        bytes.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return text;
}

bool isEscapedByte(const QString& text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    // The unit before decides, because real characters use the same range as their second half:
    // U+1F480 is D83D DC80, and its DC80 is no escaped byte.
    return unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

// Differs from utf8 where the text holds escaped bytes: here they come back as they were, while a
// plain conversion puts a replacement character in their place.
std::string bytes(const QString& text)
{
    std::string result;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (isEscapedByte(text, at))
            result += char(text[at].unicode() - kEscapedByte);
        else
            result += utf8(text.mid(at, text[at].isHighSurrogate() ? 2 : 1));
        // Steps over the second half of a pair, which the two-unit copy above has already taken.
        at += text[at].isHighSurrogate() ? 1 : 0;
    }
    return result;
}

// One object serves both to register the options and to query them, so their names stand in one
// place. Messages quote the last name of a list, so the order matters: -o is reported as --output,
// and either spelling of colour as --color.
struct Options {
    QCommandLineOption text{"text", "", "TEXT"};
    QCommandLineOption colour{{"colour", "color"}, "", "COLOUR"};
    QCommandLineOption background{"background", "", "COLOUR"};
    QCommandLineOption size{"size", "", "N"};
    QCommandLineOption output{{"o", "output"}, "", "FILE"};
    QCommandLineOption format{"format", "", "FORMAT"};
    QCommandLineOption batch{"batch", "", "FILE"};
    QCommandLineOption workers{{"j", "jobs"}, "", "N"};
    QCommandLineOption quiet{{"q", "quiet"}};
    QCommandLineOption help{{"h", "help"}};
    QCommandLineOption version{"version"};
};

// Keeps an option that was given an empty value apart from one that was not given: --text ""
// yields an empty string, no --text yields nothing.
std::optional<std::string> optional(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    return parser.isSet(option) ? std::optional(utf8(parser.value(option))) : std::nullopt;
}

Checked<int> workersOption(const QCommandLineParser& parser, const Options& options)
{
    if (!parser.isSet(options.workers))
        return QThread::idealThreadCount();
    bool number = false;
    const int workers = parser.value(options.workers).toInt(&number);
    // The flag covers what toInt cannot read, such as "4x", an empty value or a number too large
    // for an int; the result is then 0 and must not be taken for an answer.
    if (!number || workers < 1 || workers > kMostWorkers)
        return "-j '" + utf8(parser.value(options.workers)) + "' is not a whole number of workers from 1 to " +
               std::to_string(kMostWorkers);
    return workers;
}

// The inner optional is empty when the option is absent, which is a success: the size is then left
// for later code to choose. The string alternative is for a value that was given and is wrong.
Checked<std::optional<int>> sizeOption(const QCommandLineParser& parser, const Options& options)
{
    if (!parser.isSet(options.size))
        return std::optional<int>();
    bool number = false;
    const int size = parser.value(options.size).toInt(&number);
    if (!number || size < 1 || size > kLargestSize)
        return "--size '" + utf8(parser.value(options.size)) + "' is not a whole number of pixels from 1 to " +
               std::to_string(kLargestSize);
    return std::optional(size);
}

// Absent and wrong are kept apart as in sizeOption. Names are matched exactly, so "PNG" is refused
// here although a path ending in .PNG is recognised.
Checked<std::optional<ImageFormat>> formatOption(const QCommandLineParser& parser, const Options& options)
{
    if (!parser.isSet(options.format))
        return std::optional<ImageFormat>();
    if (const auto format = formatNamed(utf8(parser.value(options.format))))
        return std::optional(*format);
    return "--format '" + utf8(parser.value(options.format)) + "' is neither bmp nor png";
}

// What the lines themselves carry is refused here rather than ignored, so a user does not believe
// that --colour applied to the whole batch.
Checked<Command> batchCommand(const QCommandLineParser& parser, const Options& options, std::optional<int> size,
                              std::optional<ImageFormat> format)
{
    const Checked<int> workers = workersOption(parser, options);
    if (auto* problem = std::get_if<std::string>(&workers))
        return *problem;
    for (const QCommandLineOption* single : {&options.text, &options.colour, &options.background, &options.output})
        if (parser.isSet(*single))
            return "--" + utf8(single->names().constLast()) + " does not go with --batch: the lines give it";
    if (!parser.positionalArguments().isEmpty())
        return "'" + utf8(parser.positionalArguments().constFirst()) + "' does not go with --batch: the lines give it";
    // The source goes through bytes, since a file name need not be UTF-8.
    return Batch{.source = bytes(parser.value(options.batch)), .size = size, .format = format,
                 .workers = std::get<int>(workers), .quiet = parser.isSet(options.quiet)};
}

// Checks that the needed arguments are there before it looks at their values, so the first message
// names what is missing. A format in forced takes part in outputFormat along with the path.
Checked<Command> singleCommand(const QCommandLineParser& parser, const Options& options, std::optional<int> size,
                               std::optional<ImageFormat> forced)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return std::string("the kind is missing: heart or text (see --help)");
    if (positional.size() > 1)
        return "unexpected argument '" + utf8(positional[1]) + "'";
    if (!parser.isSet(options.output))
        return std::string("-o is missing: the output file, or - for standard output");
    const std::string kind = utf8(positional[0]);
    for (const QCommandLineOption* batchOnly : {&options.workers, &options.quiet})
        if (parser.isSet(*batchOnly))
            return "--" + utf8(batchOnly->names().constLast()) + " goes with --batch only";
    const auto text = optional(parser, options.text);
    // The two conversions agree unless the value holds an escaped byte: for 0xFF bytes returns
    // that byte and utf8 a replacement character. A text has to be real characters, unlike a file
    // name.
    if (text && bytes(parser.value(options.text)) != *text)
        return std::string("--text is not UTF-8");
    const auto colour = optional(parser, options.colour);
    const auto background = optional(parser, options.background);
    Checked<Avatar> avatar = makeAvatar(
        {.kind = kind, .text = text, .colour = colour, .background = background, .size = size}, kOptionNames);
    if (auto* problem = std::get_if<std::string>(&avatar))
        return *problem;
    const std::string output = bytes(parser.value(options.output));
    Checked<ImageFormat> format = outputFormat(output, forced, kOptionNames);
    if (auto* problem = std::get_if<std::string>(&format))
        return *problem;
    return SingleAvatar{std::get<Avatar>(std::move(avatar)), output, std::get<ImageFormat>(format)};
}

} // namespace

Checked<Command> parseCommandLine(std::span<const std::string> arguments)
{
    // QCommandLineParser takes the first entry for the program's name and skips it; without this
    // one the first real argument would be lost.
    QStringList list{QStringLiteral("qq-avatar-render")};
    for (const std::string& argument : arguments)
        list << escaped(argument);
    const Options options;
    QCommandLineParser parser;
    parser.addOptions({options.text, options.colour, options.background, options.size, options.output,
                       options.format, options.batch, options.workers, options.quiet, options.help,
                       options.version});
    // parse reports its errors to the caller, where process would print them and end the program
    // itself.
    if (!parser.parse(list))
        return utf8(parser.errorText());
    // Help and version come before the values are checked, so --help --size 0 still shows the
    // help. An unknown option has already failed above.
    if (parser.isSet(options.help))
        return ShowHelp{};
    if (parser.isSet(options.version))
        return ShowVersion{};
    const auto size = sizeOption(parser, options);
    if (auto* problem = std::get_if<std::string>(&size))
        return *problem;
    const auto format = formatOption(parser, options);
    if (auto* problem = std::get_if<std::string>(&format))
        return *problem;
    // The string alternatives have been returned by now, so index 0 holds the value in both.
    if (parser.isSet(options.batch))
        return batchCommand(parser, options, std::get<0>(size), std::get<0>(format));
    return singleCommand(parser, options, std::get<0>(size), std::get<0>(format));
}

} // namespace qqam::render
