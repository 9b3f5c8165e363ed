#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qqam::server {

struct Header {
    std::string name;
    std::string value;
};

// What the server answers, before the HTTP library sends it.
struct Response {
    int status = 200;
    std::vector<Header> headers; // Content-Type among them where there is a body
    std::string body;
};

// A 4xx or 5xx: one plain line that says what is wrong.
Response problem(int status, const std::string& line);

} // namespace qqam::server
