#pragma once

#include "model/export_target.h"
#include "runtime/core/picture_platform.h"
#include "runtime/core/save_as.h"
#include "runtime/core/save_folders.h"

#include <functional>
#include <optional>

namespace qqam {

// Whose choice a file's name is: a file the user named is a save whose
// folder later dialogs propose; the program's own files are not.
enum class NamedBy { User, Program };

// The runtime's one file writing; `owner` tells the user when it fails.
using WriteFile = std::function<bool(Text fileName, Bytes data, RuntimeWindow* owner, NamedBy namer)>;

// The preview's picture beyond its window: copied as shown or at 640 × 640,
// saved through 另存为… at a size and in a format the user picks, dragged
// out. As shown, it is the very picture the save button writes; larger, the
// one qq-avatar-render draws. What cannot be made or written is told as a
// failed save is; a cancelled dialog says nothing.
class PreviewPictures {
public:
    PreviewPictures(PicturePlatform& platform, WriteFile writeFile, SaveFolders& folders)
        : platform_(platform), writeFile_(std::move(writeFile)), folders_(folders)
    {
    }

    // Opens the preview's menu and does what the user picks there.
    void offerMenu(RuntimeWindow& window, const ExportTarget& avatar, MenuPlace place);
    void run(PreviewAction action, RuntimeWindow& window, const ExportTarget& avatar);
    void copy(RuntimeWindow& window, const ExportTarget& avatar, std::optional<int> size);
    void saveAs(RuntimeWindow& window, const ExportTarget& avatar);
    void drag(RuntimeWindow& window, const ExportTarget& avatar);

    // The picture, at `size` or as shown; nothing where it cannot be made.
    std::optional<HandedPicture> picture(RuntimeWindow& window, const ExportTarget& avatar, std::optional<int> size);

private:
    std::optional<ByteString> bmpAt(RuntimeWindow& window, const ExportTarget& avatar, std::optional<int> size);

    PicturePlatform& platform_;
    WriteFile writeFile_;
    SaveFolders& folders_;
};

// The described side of the preview: the size of the picture as shown.
int describedSize(const WindowDescription& window, const ExportTarget& avatar);

} // namespace qqam
