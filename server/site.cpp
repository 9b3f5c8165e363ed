/*
 * Decides the answer to a request from its path, method, query and If-None-Match. The constructor
 * builds the page's files and the editors' data as finished responses, so serving them is a
 * lookup. Avatars are read from the query each time: their words are answered here, while pictures
 * leave as a DrawOrder for the caller to have drawn. Both kinds pass through notModified, which
 * gives a 304 where the client already holds the tag.
 */
#include "server/site.h"

#include "render/text_encoding.h"
#include "server/avatar_query.h"
#include "server/avatar_words.h"
#include "server/editor_data.h"
#include "server/etag.h"
#include "server/page_files.h"

namespace qqam::server {
namespace {

using render::AvatarKind;
using render::ImageFormat;

// Scripts, styles and connections come from this server alone, images also from blob: and data:,
// and no page may frame this one.
constexpr std::string_view kPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob: data:; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// What an avatar's address names: a kind, and a file format or its words.
struct AvatarPath {
    std::string_view path;
    AvatarKind kind;
    std::optional<ImageFormat> format; // nothing: the words
};

constexpr AvatarPath kAvatarPaths[] = {
    {"/heart.png", AvatarKind::Heart, ImageFormat::Png}, {"/heart.bmp", AvatarKind::Heart, ImageFormat::Bmp},
    {"/heart.txt", AvatarKind::Heart, std::nullopt},     {"/text.png", AvatarKind::Text, ImageFormat::Png},
    {"/text.bmp", AvatarKind::Text, ImageFormat::Bmp},   {"/text.txt", AvatarKind::Text, std::nullopt},
};

// A page file or the editors' data: checked by the browser on every use.
Response pageResponse(std::string contentType, std::string body)
{
    Response response{200, {{"Content-Type", std::move(contentType)}}, std::move(body)};
    // The tag is made from the body inside the response, as the parameter has been moved from by
    // now.
    response.headers.push_back({"ETag", strongEtag(response.body)});
    response.headers.push_back({"Cache-Control", "no-cache"});
    response.headers.push_back({"Content-Security-Policy", std::string(kPagePolicy)});
    response.headers.push_back({"Referrer-Policy", "no-referrer"});
    return response;
}

// An avatar never changes under its address.
std::vector<Header> avatarHeaders(std::string contentType, std::string etag)
{
    return {{"Content-Type", std::move(contentType)},
            {"ETag", std::move(etag)},
            {"Cache-Control", "public, max-age=31536000, immutable"},
            {"Access-Control-Allow-Origin", "*"}};
}

// Compares by exact case, which is enough for the headers built in this file. The pointer leads
// into the given vector, and is null where no header has the name.
const Header* headerNamed(const std::vector<Header>& headers, std::string_view name)
{
    for (const Header& header : headers)
        if (header.name == name)
            return &header;
    return nullptr;
}

// 304 where the client holds the same tag: the headers but the type, no body.
std::optional<Response> notModified(const Request& request, const std::vector<Header>& headers)
{
    const Header* etag = headerNamed(headers, "ETag");
    if (!request.ifNoneMatch || !etag || !noneMatchNames(*request.ifNoneMatch, etag->value))
        return std::nullopt;
    Response response{304, {}, {}};
    for (const Header& header : headers)
        if (header.name != "Content-Type")
            response.headers.push_back(header);
    return response;
}

std::string contentTypeOf(ImageFormat format) { return format == ImageFormat::Png ? "image/png" : "image/bmp"; }

const AvatarPath* avatarPath(std::string_view path)
{
    for (const AvatarPath& known : kAvatarPaths)
        if (known.path == path)
            return &known;
    return nullptr;
}

} // namespace

Site::Site(int maxSize, Health health) : maxSize_(maxSize), health_(std::move(health))
{
    for (const std::string_view path : {"/", "/app.js", "/app.css", "/icon.png"})
        if (std::optional<PageFile> file = pageFile(path))
            fixed_.emplace(path, pageResponse(file->contentType, std::move(file->bytes)));
    fixed_.emplace("/editor.json", pageResponse("application/json; charset=utf-8", editorData()));
}

Response Site::unlessUnchanged(const Request& request, const Response& response) const
{
    if (std::optional<Response> unchanged = notModified(request, response.headers))
        return *unchanged;
    return response;
}

Answer Site::avatar(const Request& request, AvatarKind kind, std::optional<ImageFormat> format) const
{
    Checked<AvatarQuery> query = readAvatarQuery(kind, request.parameters, maxSize_);
    if (auto* why = std::get_if<std::string>(&query))
        return problem(400, *why);
    const AvatarQuery& asked = std::get<AvatarQuery>(query);
    if (!format) {
        std::string words = avatarInWords(asked.avatar);
        // The tag is made from the words before they are moved into the body. Its prefix sets the
        // input apart from that of the picture formats.
        Response response{200, avatarHeaders("text/plain; charset=utf-8", strongEtag("words\n" + words)), {}};
        response.body = std::move(words);
        return unlessUnchanged(request, response);
    }
    // The tag comes from the format and the query's canonical text, not from the drawn file, so a
    // 304 costs no drawing. The png or bmp prefix makes the input differ between the two files of
    // one avatar.
    std::vector<Header> headers = avatarHeaders(contentTypeOf(*format), strongEtag(
        std::string(*format == ImageFormat::Png ? "png\n" : "bmp\n") + asked.canonical));
    if (std::optional<Response> unchanged = notModified(request, headers))
        return *unchanged;
    return DrawOrder{asked.avatar, *format, std::move(headers)};
}

Answer Site::answer(const Request& request) const
{
    const auto page = fixed_.find(request.path);
    const AvatarPath* avatarAt = avatarPath(request.path);
    // Unknown paths are settled before the method: a POST to /nowhere is 404, not 405.
    if (page == fixed_.end() && !avatarAt && request.path != "/healthz") {
        // The answer is declared as UTF-8, so a path that is not UTF-8 cannot be quoted in it.
        if (!render::isUtf8(request.path))
            return problem(404, "the path is not UTF-8, and no path of this server is like it");
        return problem(404, "'" + std::string(request.path) +
                                "' is not a path of this server: /heart.png, /text.png, .bmp and .txt, /healthz");
    }
    if (request.method != "GET" && request.method != "HEAD") {
        Response refused = problem(405, "method " + std::string(request.method) + " is not allowed: GET or HEAD");
        refused.headers.push_back({"Allow", "GET, HEAD"});
        return refused;
    }
    // The raw target is checked because path and parameters are already decoded: /heart.png?a=%zz
    // is refused here, before its parameters are read.
    if (auto why = percentEncodingProblem(request.target))
        return problem(400, *why);
    if (page != fixed_.end())
        return unlessUnchanged(request, page->second);
    if (avatarAt)
        return avatar(request, avatarAt->kind, avatarAt->format);
    // Only /healthz is left by now: 503 with the reason while there is a problem, else ok, which
    // no-store keeps out of caches.
    if (auto why = health_.problem())
        return problem(503, *why);
    return Response{200, {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}}, "ok\n"};
}

} // namespace qqam::server
