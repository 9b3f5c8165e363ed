/*
 * Connects libmicrohttpd's callbacks to the site and the workshop. A request gets an Exchange in
 * requestStarted, passes through handle several times and loses the Exchange in requestEnded. If
 * the site can answer, send follows at once; if an avatar must be drawn, the connection is
 * suspended, the workshop's callback stores the response in the Exchange and resumes, and the next
 * call of handle sends it. The count of live exchanges tells when the daemon is idle.
 */
#include "server/http_daemon.h"

#include <arpa/inet.h>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <unistd.h>

namespace qqam::server {

// One request from its first line to the end of its response.
struct Exchange {
    std::string target;
    std::time_t received{};
    std::string client;
    std::string method;
    // Empty until the first call of handle, which uses that to recognise it.
    std::string version;
    // Set once the work is about to be handed over, so that a further call of handle does not
    // submit it again.
    bool drawing = false;
    // The response waiting to be sent after a drawing, whether the avatar, a failure or a refusal.
    std::optional<Response> drawn;
};

namespace {

// What one connection may hold while a request is read: the request line and
// headers must fit, so a longer target gets 414 and a larger header block 431.
constexpr std::size_t kMemoryPerConnection = 32 * 1024;

std::string clientOf(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return "-";
    // Stays "-" for an address family other than the two below.
    char text[INET6_ADDRSTRLEN] = "-";
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

// Called by the library for each argument. A null value means the name came without '=', which is
// kept apart from an empty value; repeated names are kept too, for readFields to refuse.
MHD_Result addParameter(void* into, MHD_ValueKind, const char* name, std::size_t nameSize, const char* value,
                        std::size_t valueSize)
{
    // Built with their sizes, so a decoded NUL byte does not cut a value short.
    static_cast<Parameters*>(into)->push_back(
        {std::string(name, nameSize), value ? std::optional(std::string(value, valueSize)) : std::nullopt});
    return MHD_YES;
}

Parameters parametersOf(MHD_Connection* connection)
{
    Parameters parameters;
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, addParameter, &parameters);
    return parameters;
}

// The view points into the connection's memory and must not be kept beyond the request.
std::optional<std::string_view> headerOf(MHD_Connection* connection, const char* name)
{
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

Response busy()
{
    Response response = problem(503, "the server is drawing as many avatars as it holds; try again in a second");
    response.headers.push_back({"Retry-After", "1"});
    return response;
}

struct Listening {
    // Large enough and aligned for either family; the two pointers in listeningOn are views of
    // this one storage.
    sockaddr_storage address{};
    bool ipv6 = false;
};

std::optional<Listening> listeningOn(const ServerOptions& options)
{
    Listening listening;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&listening.address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&listening.address);
    if (inet_pton(AF_INET, options.address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        // Ports go into the address in network byte order.
        v4->sin_port = htons(std::uint16_t(options.port));
        return listening;
    }
    if (inet_pton(AF_INET6, options.address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(std::uint16_t(options.port));
        listening.ipv6 = true;
        return listening;
    }
    return std::nullopt;
}

} // namespace

HttpDaemon::HttpDaemon(const Site& site, Workshop& workshop, AccessLog& log)
    : site_(site), workshop_(workshop), log_(log)
{
}

HttpDaemon::~HttpDaemon() { stop(); }

std::optional<std::string> HttpDaemon::start(const ServerOptions& options)
{
    std::optional<Listening> listening = listeningOn(options);
    if (!listening)
        return "'" + options.address + "' is not an IP address";
    // Without the suspend flag the library would not allow the suspension that answer relies on.
    const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME |
                           (listening->ipv6 ? MHD_USE_IPv6 : 0);
    // The options are variadic, so each value must have exactly the type the library reads for it;
    // hence the casts to unsigned and the size_t of the memory limit. The address option decides
    // where to listen, and `this` comes back as the callbacks' first argument.
    daemon_ = MHD_start_daemon(
        flags, std::uint16_t(options.port), nullptr, nullptr, &handle,
        this, MHD_OPTION_SOCK_ADDR, &listening->address, MHD_OPTION_THREAD_POOL_SIZE, unsigned(options.threads),
        MHD_OPTION_CONNECTION_LIMIT, unsigned(options.connections), MHD_OPTION_CONNECTION_TIMEOUT,
        unsigned(options.idleTimeout), MHD_OPTION_CONNECTION_MEMORY_LIMIT, kMemoryPerConnection,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024u, MHD_OPTION_URI_LOG_CALLBACK, &requestStarted, this,
        MHD_OPTION_NOTIFY_COMPLETED, &requestEnded, this,
        MHD_OPTION_END);
    if (!daemon_)
        return "could not listen on " + options.address + ":" + std::to_string(options.port) + ": " +
               std::strerror(errno);
    return std::nullopt;
}

// Gives 0 before a successful start and after stop.
int HttpDaemon::port() const
{
    const MHD_DaemonInfo* info = daemon_ ? MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT) : nullptr;
    return info ? info->port : 0;
}

void HttpDaemon::stopAccepting()
{
    // Set before the listener is given up, so responses sent from here on already ask for the
    // connection to be closed.
    stopping_ = true;
    if (!daemon_)
        return;
    // Quiescing hands the listening socket back to the caller, who then has to close it; existing
    // connections go on.
    if (const MHD_socket listener = MHD_quiesce_daemon(daemon_); listener != MHD_INVALID_SOCKET)
        ::close(listener);
}

// May be called twice: the destructor calls it again, and the null pointer makes that harmless.
void HttpDaemon::stop()
{
    if (daemon_)
        MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

// Runs before the request is parsed, which is why the target is still as the client sent it. The
// returned pointer reaches handle and requestEnded as the request's state.
void* HttpDaemon::requestStarted(void* self, const char* target, MHD_Connection* connection)
{
    auto exchange = std::make_unique<Exchange>();
    exchange->target = target;
    exchange->received = std::time(nullptr);
    exchange->client = clientOf(connection);
    ++static_cast<HttpDaemon*>(self)->active_;
    return exchange.release(); // until requestEnded
}

void HttpDaemon::requestEnded(void* self, MHD_Connection*, void** exchange, MHD_RequestTerminationCode)
{
    // Without an exchange the request was never counted, so there is nothing to take off.
    if (!*exchange)
        return;
    // Freed before the count goes down, so idle() does not turn true while an exchange still
    // exists.
    std::unique_ptr<Exchange>(static_cast<Exchange*>(*exchange)).reset();
    *exchange = nullptr;
    --static_cast<HttpDaemon*>(self)->active_;
}

// A GET comes here first with its headers, then again once it is read, and a third time after a
// drawing. Returning MHD_YES without a response asks the library to go on.
MHD_Result HttpDaemon::handle(void* self, MHD_Connection* connection, const char* path, const char* method,
                              const char* version, const char*, std::size_t* uploadSize, void** state)
{
    auto& daemon = *static_cast<HttpDaemon*>(self);
    auto& exchange = *static_cast<Exchange*>(*state);
    // The drawing is done and the connection resumed: nothing is left but to send the result.
    if (exchange.drawn)
        return daemon.send(connection, exchange, *exchange.drawn);
    // Must be read before the version is stored below, or no call would look like the first.
    const bool firstCall = exchange.version.empty();
    exchange.method = method;
    exchange.version = version;
    const bool takesBody = exchange.method != "GET" && exchange.method != "HEAD";
    // The library keeps a connection open only for an answer given once the
    // request is read whole; other methods are answered at once, and the
    // connection closed rather than their body read.
    if ((firstCall && !takesBody) || *uploadSize != 0 || exchange.drawing) {
        *uploadSize = 0; // a body sent with GET is read and dropped
        return MHD_YES;
    }
    const Request request{method, path, exchange.target, parametersOf(connection),
                          headerOf(connection, MHD_HTTP_HEADER_IF_NONE_MATCH)};
    return daemon.answer(connection, exchange, request);
}

MHD_Result HttpDaemon::answer(MHD_Connection* connection, Exchange& exchange, const Request& request)
{
    // Either a finished response or an order for a drawing; the site decides which.
    Answer answer = site_.answer(request);
    if (const auto* response = std::get_if<Response>(&answer))
        return send(connection, exchange, *response);
    DrawOrder& order = std::get<DrawOrder>(answer);
    // Suspended before the work is handed over, so that its end cannot come first.
    exchange.drawing = true;
    MHD_suspend_connection(connection);
    // The callback refers to the exchange, which lives on because a suspended request is not ended
    // before it is resumed. Once work is admitted, this function no longer touches the exchange,
    // as the callback may already have filled it.
    const bool admitted = workshop_.submit(
        order.avatar, order.format,
        [connection, &exchange, headers = std::move(order.headers)](std::optional<std::string> file) mutable {
            // Stored before the resume, since handle may run on a library thread as soon as the
            // connection is released.
            exchange.drawn = file ? Response{200, std::move(headers), std::move(*file)}
                                  : problem(500, "the avatar could not be drawn");
            MHD_resume_connection(connection);
        });
    // A refusal takes the same way as a drawing: the 503 is stored, the connection resumed, and
    // the next call of handle sends it.
    if (!admitted) {
        exchange.drawn = busy();
        MHD_resume_connection(connection);
    }
    return MHD_YES;
}

MHD_Result HttpDaemon::send(MHD_Connection* connection, Exchange& exchange, const Response& response)
{
    // Copied, because the body may belong to an answer that is gone when the caller returns, while
    // the library is still writing.
    MHD_Response* reply = MHD_create_response_from_buffer(response.body.size(), const_cast<char*>(response.body.data()),
                                                          MHD_RESPMEM_MUST_COPY);
    if (!reply)
        return MHD_NO;
    for (const Header& header : response.headers)
        MHD_add_response_header(reply, header.name.c_str(), header.value.c_str());
    MHD_add_response_header(reply, "X-Content-Type-Options", "nosniff");
    if (stopping_)
        MHD_add_response_header(reply, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(response.status), reply);
    // Gives up this function's hold on the reply; a queued reply is kept by the library until it
    // is sent.
    MHD_destroy_response(reply);
    // Logged when queued, not when delivered. HEAD counts no bytes, as its body is not sent, so
    // the line shows "-".
    log_.write({exchange.client, exchange.received, exchange.method, exchange.target, exchange.version,
                response.status, exchange.method == "HEAD" ? 0 : response.body.size()});
    return queued;
}

} // namespace qqam::server
