#include "runtime/core/save_folders.h"

#include "runtime/core/file_path.h"

#include <algorithm>

namespace qqam {
namespace {

// The bytes of the GB18030 character that begins at (at): one, or two after
// a lead byte, or four where the second byte is a digit.
std::size_t characterLength(Text path, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(path[at]);
    if (lead < 0x81 || lead == 0xFF || at + 1 >= path.size())
        return 1;
    const auto second = static_cast<unsigned char>(path[at + 1]);
    return second >= '0' && second <= '9' ? 4 : 2;
}

} // namespace

std::string folderOf(Text path)
{
    std::size_t lastSeparator = Text::npos;
    for (std::size_t at = 0; at < path.size(); at += characterLength(path, at))
        if (isPathSeparator(path[at]))
            lastSeparator = at;
    const std::size_t root = pathRootLength(path);
    if (lastSeparator == Text::npos)
        return std::string(path.substr(0, root));
    return std::string(path.substr(0, std::max(lastSeparator, root)));
}

void SaveFolders::saved(Text fileName)
{
    if (std::string folder = folderOf(fileName); !folder.empty())
        last_ = std::move(folder);
}

} // namespace qqam
