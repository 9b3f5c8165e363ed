#include "render/quiet_platform.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <unistd.h>

namespace qqam::render {

QuietPlatform::QuietPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/qq-avatar-render-XXXXXX";
    // mkdtemp makes it 0700, as the runtime folder must be.
    if (::mkdtemp(folder.data()) && ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) == 0)
        runtimeFolder_ = folder;
}

QuietPlatform::~QuietPlatform()
{
    if (!runtimeFolder_.empty())
        ::rmdir(runtimeFolder_.c_str());
}

} // namespace qqam::render
