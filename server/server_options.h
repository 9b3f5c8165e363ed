#pragma once

#include "render/avatar_request.h"

#include <span>
#include <string>
#include <variant>

namespace qqam::server {

using render::Checked;

inline constexpr int kSmallestSize = 16;

// How the server is run; the defaults serve this machine only.
struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8080; // 0: any free port, told at start
    int threads = 1; // that draw and encode the other sizes
    int maxSize = 1024;
    int queue = 256;        // avatars admitted and not yet answered
    int idleTimeout = 15;   // seconds a connection may stay silent
    int connections = 4096; // open at once
    bool quiet = false;
};

struct ShowHelp {};
struct ShowVersion {};
using ServerCommand = std::variant<ShowHelp, ShowVersion, ServerOptions>;

Checked<ServerCommand> parseServerCommandLine(std::span<const std::string> arguments);

extern const char* const kServerUsage;

} // namespace qqam::server
