#include "render/command_line.h"

#include <QCommandLineParser>

namespace qqam::render {

const char* const kUsage = R"(Usage: qq-avatar-render heart|text [options] -o FILE
       qq-avatar-render --batch FILE [--size N] [--format bmp|png]

Renders the avatars of QQ avatar maker without a display.

  heart              the heart avatar, 40 x 40: a character on the heart
  text               the text avatar, 45 x 45: text on a square of one colour
  --text TEXT        the text (UTF-8); default the editor's, 木
  --colour COLOUR    the text's colour: #rrggbb or a name such as red
  --background COLOUR  the square's colour (text avatar only)
  --size N           pixels of the square, 1 to 4096; default 40 or 45, where
                     the file is byte for byte what the editor saves
  -o FILE            the output; .bmp (24-bit) or .png; - for standard output
  --format bmp|png   the output's format whatever its name; for - the default
                     is bmp
  --batch FILE       one avatar per line, tab-separated: kind, text, colour,
                     background (empty for the heart), output file; - reads
                     standard input
  -h, --help         this text

Exit status: 0 all written, 1 some avatar could not be written, 2 bad arguments.
)";

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

struct Options {
    QCommandLineOption text{"text", "", "TEXT"};
    QCommandLineOption colour{{"colour", "color"}, "", "COLOUR"};
    QCommandLineOption background{"background", "", "COLOUR"};
    QCommandLineOption size{"size", "", "N"};
    QCommandLineOption output{{"o", "output"}, "", "FILE"};
    QCommandLineOption format{"format", "", "FORMAT"};
    QCommandLineOption batch{"batch", "", "FILE"};
    QCommandLineOption help{{"h", "help"}};
};

std::optional<std::string> optional(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    return parser.isSet(option) ? std::optional(utf8(parser.value(option))) : std::nullopt;
}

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

Checked<std::optional<ImageFormat>> formatOption(const QCommandLineParser& parser, const Options& options)
{
    if (!parser.isSet(options.format))
        return std::optional<ImageFormat>();
    if (const auto format = formatNamed(utf8(parser.value(options.format))))
        return std::optional(*format);
    return "--format '" + utf8(parser.value(options.format)) + "' is neither bmp nor png";
}

Checked<Command> batchCommand(const QCommandLineParser& parser, const Options& options, std::optional<int> size,
                              std::optional<ImageFormat> format)
{
    for (const QCommandLineOption* single : {&options.text, &options.colour, &options.background, &options.output})
        if (parser.isSet(*single))
            return "--" + utf8(single->names().constLast()) + " does not go with --batch: the lines give it";
    if (!parser.positionalArguments().isEmpty())
        return "'" + utf8(parser.positionalArguments().constFirst()) + "' does not go with --batch: the lines give it";
    return Batch{.source = utf8(parser.value(options.batch)), .size = size, .format = format};
}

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
    const auto text = optional(parser, options.text);
    const auto colour = optional(parser, options.colour);
    const auto background = optional(parser, options.background);
    Checked<Avatar> avatar = makeAvatar(
        {.kind = kind, .text = text, .colour = colour, .background = background, .size = size}, kOptionNames);
    if (auto* problem = std::get_if<std::string>(&avatar))
        return *problem;
    const std::string output = utf8(parser.value(options.output));
    Checked<ImageFormat> format = outputFormat(output, forced, kOptionNames);
    if (auto* problem = std::get_if<std::string>(&format))
        return *problem;
    return SingleAvatar{std::get<Avatar>(std::move(avatar)), output, std::get<ImageFormat>(format)};
}

} // namespace

Checked<Command> parseCommandLine(std::span<const std::string> arguments)
{
    QStringList list{QStringLiteral("qq-avatar-render")};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    const Options options;
    QCommandLineParser parser;
    parser.addOptions({options.text, options.colour, options.background, options.size, options.output,
                       options.format, options.batch, options.help});
    if (!parser.parse(list))
        return utf8(parser.errorText());
    if (parser.isSet(options.help))
        return ShowHelp{};
    const auto size = sizeOption(parser, options);
    if (auto* problem = std::get_if<std::string>(&size))
        return *problem;
    const auto format = formatOption(parser, options);
    if (auto* problem = std::get_if<std::string>(&format))
        return *problem;
    if (parser.isSet(options.batch))
        return batchCommand(parser, options, std::get<0>(size), std::get<0>(format));
    return singleCommand(parser, options, std::get<0>(size), std::get<0>(format));
}

} // namespace qqam::render
