#include "server/response.h"

namespace qqam::server {

Response problem(int status, std::string line)
{
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(line) + "\n"};
}

} // namespace qqam::server
