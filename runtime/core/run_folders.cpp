/*
 * Finds the process number at the front of each run folder's name and removes the folders whose
 * process has ended.
 */
#include "runtime/core/run_folders.h"

#include <charconv>

namespace qqam {

std::optional<ProcessId> processOfRunFolder(std::string_view name)
{
    ProcessId process = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), process);
    // A number too large for ProcessId sets `error`; "0123" is refused too.
    if (error != std::errc() || end == name.data() || process == 0 || name.front() == '0')
        return std::nullopt;
    // "812-x" gives 812, "812x" nothing.
    if (end != name.data() + name.size() && *end != '-')
        return std::nullopt;
    return process;
}

void removeFoldersOfEndedRuns(RunFolderPlace& place)
{
    for (const RunFolder& folder : place.list())
        if (const std::optional<ProcessId> process = processOfRunFolder(folder.name);
            process && !place.processRuns(*process))
            place.remove(folder.path);
}

} // namespace qqam
