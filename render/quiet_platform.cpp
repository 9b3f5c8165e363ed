#include "render/quiet_platform.h"

#include <QByteArray>
#include <QtGlobal>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace qqam::render {
namespace {

// The folder, where the abort handler can read it without allocating.
char abandonedFolder[PATH_MAX] = "";

// An abort (an exception nobody caught, a failed check) runs no destructor;
// the folder goes all the same, and the abort goes on as it would have.
void removeFolderAndAbort(int signal)
{
    ::rmdir(abandonedFolder);
    ::raise(signal);
}

void removeOnAbort(const std::string& folder)
{
    if (folder.size() >= sizeof abandonedFolder)
        return;
    folder.copy(abandonedFolder, folder.size());
    struct sigaction action {};
    action.sa_handler = removeFolderAndAbort;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(SIGABRT, &action, nullptr);
}

} // namespace

QuietPlatform::QuietPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/qq-avatar-render-XXXXXX";
    // mkdtemp makes it 0700, as the runtime folder must be.
    if (::mkdtemp(folder.data()) && ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) == 0) {
        runtimeFolder_ = folder;
        removeOnAbort(folder);
    }
}

QuietPlatform::~QuietPlatform()
{
    if (runtimeFolder_.empty())
        return;
    abandonedFolder[0] = '\0';
    ::rmdir(runtimeFolder_.c_str());
}

} // namespace qqam::render
