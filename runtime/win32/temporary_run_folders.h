#pragma once

#include "runtime/core/file_path.h"
#include "runtime/core/run_folders.h"

// Where the Windows program keeps each run's dragged files: the user's own
// temporary folder, in a folder of the program's holding one per process.
namespace qqam {

// %TEMP%\qq-avatar-maker; empty where the system names no temporary folder.
FilePath runFoldersPlace();
// This run's folder in it, named for the process.
FilePath runFolderOfThisProcess();

class TemporaryRunFolders final : public RunFolderPlace {
public:
    std::vector<RunFolder> list() override;
    bool processRuns(ProcessId process) override;
    void remove(const std::string& path) override;
};

} // namespace qqam
