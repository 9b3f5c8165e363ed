/*
 * Hands out the page's few fixed files from the resources built into the program. A table pairs
 * each address with its resource and content type, and a path must equal an entry exactly; nothing
 * from the address is used to open a file.
 */
#include "server/page_files.h"

#include <QFile>
#include <array>

namespace qqam::server {
namespace {

struct Served {
    std::string_view path;
    const char* resource;
    std::string_view contentType;
};

// The resources come from server/CMakeLists.txt.
constexpr std::array kServed{
    Served{"/", ":/page/index.html", "text/html; charset=utf-8"},
    Served{"/app.js", ":/page/app.js", "text/javascript; charset=utf-8"},
    Served{"/app.css", ":/page/app.css", "text/css; charset=utf-8"},
    Served{"/icon.png", ":/page/icon.png", "image/png"},
};

} // namespace

std::optional<PageFile> pageFile(std::string_view path)
{
    for (const Served& served : kServed) {
        if (served.path != path)
            continue;
        QFile file(served.resource);
        // A resource that cannot be opened looks to the caller like an unknown path.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return PageFile{std::string(served.contentType), file.readAll().toStdString()};
    }
    return std::nullopt;
}

} // namespace qqam::server
