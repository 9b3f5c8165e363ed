#pragma once

#include "render/avatar.h"
#include "render/image_format.h"
#include "server/query.h"
#include "server/response.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace qqam::server {

// One request as the HTTP library hands it over.
struct Request {
    std::string_view method;
    std::string_view path;   // percent-decoded
    std::string_view target; // as it came, path and query
    Parameters parameters;
    std::optional<std::string_view> ifNoneMatch;
};

// An avatar to draw, and the headers that go with its file.
struct DrawOrder {
    render::Avatar avatar;
    render::ImageFormat format;
    std::vector<Header> headers;
};

// Answered at once, or once the avatar is drawn.
using Answer = std::variant<Response, DrawOrder>;

// Every path the server answers: a request in, an answer out. Safe on any
// thread once built.
class Site {
public:
    struct Health {
        std::function<std::optional<std::string>()> problem; // nothing while the server can draw
    };

    Site(int maxSize, Health health);

    Answer answer(const Request& request) const;

private:
    Answer avatar(const Request& request, render::AvatarKind kind, std::optional<render::ImageFormat> format) const;
    // The response, or 304 where the client holds its tag.
    Response unlessUnchanged(const Request& request, const Response& response) const;

    int maxSize_;
    Health health_;
    std::map<std::string, Response, std::less<>> fixed_; // the page and the editors' data
};

} // namespace qqam::server
