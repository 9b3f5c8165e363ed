#include "render/output.h"

#include "runtime/qt/file_writer.h"
#include "runtime/qt/gb18030.h"

#include <QString>
#include <cstdio>

namespace qqam::render {

bool writeOutput(std::string_view path, const std::string& bytes)
{
    if (path == "-")
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    return bool(writeFileAtomically(toGb18030(QString::fromUtf8(path.data(), qsizetype(path.size()))), bytes));
}

} // namespace qqam::render
