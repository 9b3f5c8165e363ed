#pragma once

#include "runtime/core/file_path.h"
#include "runtime/core/picture_platform.h"
#include "runtime/win32/kinds/file_dialog.h"

#include <windows.h>

namespace qqam {

// The preview's picture beyond its window on the native Windows API: a popup
// menu, the avatar drawn anew at any size, PNG through WIC, the clipboard,
// the save dialog, OLE drag and drop and the Pictures known folder.
class Win32PicturePlatform final : public PicturePlatform {
public:
    explicit Win32PicturePlatform(const FileDialog& fileDialog);
    ~Win32PicturePlatform();
    Win32PicturePlatform(const Win32PicturePlatform&) = delete;
    Win32PicturePlatform& operator=(const Win32PicturePlatform&) = delete;

    std::optional<PreviewAction> choosePreviewAction(RuntimeWindow& window, Identifier preview,
                                                     MenuPlace place) override;
    std::optional<ByteString> enlargedPreview(RuntimeWindow& window, const ExportTarget& avatar, int size) override;
    std::optional<ByteString> pngFile(Bytes bmp) override;
    std::error_code copyPicture(const HandedPicture& picture) override;
    std::optional<SaveAsAnswer> askSaveAs(RuntimeWindow& window, const SaveAsQuestion& question) override;
    void dragPicture(RuntimeWindow& window, const DraggedPicture& dragged) override;
    std::string picturesFolder() override;
    std::string dragFilePath(Text fileName) override;
    void tellFailure(RuntimeWindow& window, std::string_view title, std::string_view text) override;
    bool fileExists(Text path) override;
    bool confirm(RuntimeWindow& window, std::string_view title, std::string_view question) override;

    // With all the run's dragged files, as the program ends: a drop has
    // copied what it took by then.
    void removeDragFolder();

private:
    const FileDialog& fileDialog_;
    // Owns what this program puts on the clipboard.
    HWND clipboardOwner_;
    // Dragged files of this run, removed when it ends.
    FilePath dragFolder_;
};

} // namespace qqam
