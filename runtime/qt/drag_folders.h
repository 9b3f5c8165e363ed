#pragma once

#include "runtime/core/run_folders.h"

#include <QString>

// Where this platform keeps each run's dragged files: a folder of the
// system's temporary place named for the program and the process, made
// with a random tail so that no one can put it there before us.
namespace qqam {

// The pattern QTemporaryDir makes this run's folder from.
QString dragFolderPattern();

// The runs' folders as this user's processes left them in the temporary place.
class TemporaryRunFolders final : public RunFolderPlace {
public:
    std::vector<RunFolder> list() override;
    bool processRuns(ProcessId process) override;
    void remove(const std::string& path) override;
};

} // namespace qqam
