#include "runtime/core/save_folders.h"

#include "runtime/core/file_path.h"

#include <algorithm>

namespace qqam {
namespace {

bool isSeparator(char byte)
{
    return byte == '/' || byte == char(FilePath::preferred_separator);
}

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

// Where the root ends: after "/" or after a drive's "C:\" or "C:".
std::size_t rootLength(Text path)
{
    if (!path.empty() && isSeparator(path[0]))
        return 1;
    if (FilePath::preferred_separator != '/' && path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    return 0;
}

} // namespace

std::string folderOf(Text path)
{
    std::size_t lastSeparator = Text::npos;
    for (std::size_t at = 0; at < path.size(); at += characterLength(path, at))
        if (isSeparator(path[at]))
            lastSeparator = at;
    const std::size_t root = rootLength(path);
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
