#pragma once

#include "runtime/core/run_folders.h"

#include <filesystem>

// Where the Windows program keeps each run's dragged files: the user's own
// temporary folder, in a folder of the program's holding one per process.
namespace qqam {

// %TEMP%\qq-avatar-maker; empty where the system names no temporary folder.
std::filesystem::path runFoldersPlace();
// This run's folder in it, named for the process.
std::filesystem::path runFolderOfThisProcess();

class TemporaryRunFolders final : public RunFolderPlace {
public:
    std::vector<RunFolder> list() override;
    bool processRuns(ProcessId process) override;
    void remove(const std::string& path) override;
};

} // namespace qqam
