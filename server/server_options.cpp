/*
 * Turns the server's command line into a ServerCommand: show the help, show the version, or run
 * with checked options. Qt's parser splits the arguments into options and values, and the helpers
 * here then check a value's form and range before writing it over the default in ServerOptions. A
 * failure comes back as one line of text in place of the command, and the first one met is the one
 * told.
 */
#include "server/server_options.h"

#include "render/command_line.h"

#include <QCommandLineParser>
#include <QThread>
#include <arpa/inet.h>

namespace qqam::server {

const char* const kServerUsage =
    R"(Usage: qq-avatar-server [--listen ADDRESS:PORT] [--threads N] [--max-size PIXELS] [--quiet]
Serves the heart and text avatars over HTTP (see qq-avatar-server(1)).

  --listen ADDRESS:PORT  where to listen; default 127.0.0.1:8080, port 0 any free one
  --threads N            threads that draw the sizes other than the editors' own;
                         default one per processor
  --max-size PIXELS      the largest size asked for, 16 to 4096; default 1024
  --queue N              avatars waiting at most before 503; default 256
  --idle-timeout SECONDS a silent connection is closed after this; default 15
  --connections N        connections open at most; default 4096
  --quiet                no access log on standard error
  --version              the version
)";

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// A non-empty value name, the third argument, makes Qt expect a value; quiet, help and version
// have none and are plain switches.
struct Options {
    QCommandLineOption listen{"listen", "", "ADDRESS:PORT"};
    QCommandLineOption threads{"threads", "", "N"};
    QCommandLineOption maxSize{"max-size", "", "PIXELS"};
    QCommandLineOption queue{"queue", "", "N"};
    QCommandLineOption idleTimeout{"idle-timeout", "", "SECONDS"};
    QCommandLineOption connections{"connections", "", "N"};
    QCommandLineOption quiet{{"q", "quiet"}};
    QCommandLineOption help{{"h", "help"}};
    QCommandLineOption version{"version"};
};

// The option's whole number within [least, most], else why not.
std::optional<std::string> readNumber(const QCommandLineParser& parser, const QCommandLineOption& option, int least,
                                      int most, int& into)
{
    // An absent option leaves the target as it was, so the default set by the caller stands.
    if (!parser.isSet(option))
        return std::nullopt;
    bool number = false;
    // toInt clears the flag for text such as 12x and for a number too large for int, so --threads
    // 99999999999 is refused, not wrapped.
    const int value = parser.value(option).toInt(&number);
    if (!number || value < least || value > most)
        return "--" + utf8(option.names().constLast()) + " '" + utf8(parser.value(option)) +
               "' is not a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    into = value;
    return std::nullopt;
}

// Numeric addresses only: a host name such as localhost fails, as inet_pton looks nothing up.
// Sixteen bytes hold the longer, IPv6 form.
bool isIpAddress(const std::string& address)
{
    unsigned char bytes[16];
    return inet_pton(AF_INET, address.c_str(), bytes) == 1 || inet_pton(AF_INET6, address.c_str(), bytes) == 1;
}

// ADDRESS:PORT, the address an IPv4 or a bracketed IPv6 one.
std::optional<std::string> readListen(const QString& listen, ServerOptions& options)
{
    // The last colon parts address from port, since an IPv6 address has colons of its own: [::1]:0
    // gives [::1] and 0, and the brackets come off before the address is checked. Without a colon
    // the index is -1, which the test below refuses.
    const qsizetype colon = listen.lastIndexOf(':');
    QString address = listen.left(colon);
    if (address.startsWith('[') && address.endsWith(']'))
        address = address.mid(1, address.size() - 2);
    bool number = false;
    const int port = listen.mid(colon + 1).toInt(&number);
    if (colon < 0 || !number || port < 0 || port > 65535 || !isIpAddress(utf8(address)))
        return "--listen '" + utf8(listen) + "' is not ADDRESS:PORT, such as 127.0.0.1:8080 or [::1]:0";
    options.address = utf8(address);
    options.port = port;
    return std::nullopt;
}

} // namespace

Checked<ServerCommand> parseServerCommandLine(std::span<const std::string> arguments)
{
    QStringList list{QStringLiteral("qq-avatar-server")};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    const Options o;
    QCommandLineParser parser;
    parser.addOptions(
        {o.listen, o.threads, o.maxSize, o.queue, o.idleTimeout, o.connections, o.quiet, o.help, o.version});
    // parse only reports an error, where Qt's process would end the program itself.
    if (!parser.parse(list))
        return utf8(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return "unexpected argument '" + utf8(parser.positionalArguments().constFirst()) + "'";
    // Asked before the values are read, so --help --threads 0 still shows the help, while an
    // unknown option has already failed.
    if (parser.isSet(o.help))
        return ShowHelp{};
    if (parser.isSet(o.version))
        return ShowVersion{};
    ServerOptions options;
    options.threads = QThread::idealThreadCount();
    options.quiet = parser.isSet(o.quiet);
    if (parser.isSet(o.listen))
        if (auto problem = readListen(parser.value(o.listen), options))
            return *problem;
    // All five are read before the loop starts, in the order written, so with several bad numbers
    // the first in this list is told.
    for (auto problem : {readNumber(parser, o.threads, 1, render::kMostWorkers, options.threads),
                         readNumber(parser, o.maxSize, kSmallestSize, render::kLargestSize, options.maxSize),
                         readNumber(parser, o.queue, 1, 1 << 20, options.queue),
                         readNumber(parser, o.idleTimeout, 1, 3600, options.idleTimeout),
                         readNumber(parser, o.connections, 1, 1 << 20, options.connections)})
        if (problem)
            return *problem;
    return options;
}

} // namespace qqam::server
