#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folders that runs of the program keep their dragged files in, one a
// run, named for the process that made it: each run removes its own as it
// ends, and a run that starts removes those whose process has ended without
// doing so. The platform answers narrow questions; what goes is decided here.
namespace qqam {

using ProcessId = std::uint32_t;

// A folder of the program's runs as the platform lists it: `name` is what
// follows the platform's fixed part of the name, the process's number first.
struct RunFolder {
    std::string path;
    std::string name;
};

class RunFolderPlace {
public:
    // This user's folders of the program's runs, and no one else's.
    virtual std::vector<RunFolder> list() = 0;
    virtual bool processRuns(ProcessId process) = 0;
    // The folder and all it holds.
    virtual void remove(const std::string& path) = 0;

protected:
    ~RunFolderPlace() = default;
};

// The process a run's folder names: its number, alone or before a '-' and
// whatever the platform adds to make the name its own; nothing for a name
// of any other shape, which is no run's and stays.
std::optional<ProcessId> processOfRunFolder(std::string_view name);

// Removes the folders of runs whose process no longer runs.
void removeFoldersOfEndedRuns(RunFolderPlace& place);

} // namespace qqam
