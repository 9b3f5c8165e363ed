#pragma once

#include "server/access_log.h"
#include "server/server_options.h"
#include "server/site.h"
#include "server/workshop.h"

#include <atomic>
#include <microhttpd.h>
#include <optional>
#include <string>

namespace qqam::server {

struct Exchange;

// The site served by libmicrohttpd: the library reads and checks requests,
// holds the limits (connections, idle time, memory per connection, hence the
// longest target and header block) and writes responses; a request whose
// avatar must be drawn is suspended until the workshop hands back its file.
class HttpDaemon {
public:
    HttpDaemon(const Site& site, Workshop& workshop, AccessLog& log);
    HttpDaemon(const HttpDaemon&) = delete;
    HttpDaemon& operator=(const HttpDaemon&) = delete;
    ~HttpDaemon();

    // Nothing once listening, else why not.
    std::optional<std::string> start(const ServerOptions& options);
    // The port listened on, as the system chose it for port 0.
    int port() const;

    // New connections are no longer taken; requests already read are
    // answered, each with "Connection: close".
    void stopAccepting();
    bool stopping() const { return stopping_; }
    // No request is being read, drawn or sent.
    bool idle() const { return active_ == 0; }
    // Closes every connection; call once idle, or not at all.
    void stop();

private:
    static void* requestStarted(void* self, const char* target, MHD_Connection* connection);
    static void requestEnded(void* self, MHD_Connection* connection, void** exchange, MHD_RequestTerminationCode how);
    static MHD_Result handle(void* self, MHD_Connection* connection, const char* path, const char* method,
                      const char* version, const char* upload, std::size_t* uploadSize, void** exchange);

    MHD_Result answer(MHD_Connection* connection, Exchange& exchange, const Request& request);
    MHD_Result send(MHD_Connection* connection, Exchange& exchange, const Response& response);

    const Site& site_;
    Workshop& workshop_;
    AccessLog& log_;
    MHD_Daemon* daemon_ = nullptr;
    std::atomic<int> active_{0};
    std::atomic<bool> stopping_{false};
};

} // namespace qqam::server
