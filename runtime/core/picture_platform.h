#pragma once

#include "model/export_target.h"
#include "runtime/core/preview_menu.h"
#include "runtime/core/runtime_window.h"
#include "runtime/core/save_as.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qqam {

// The picture an editor hands out, as a complete 24-bit BMP file (the
// snapshot's format) and as a PNG file of the same pixels.
struct HandedPicture {
    ByteString bmp;
    ByteString png;
};

// What the save dialog of 另存为… is shown with. Paths and names are
// GB18030, as the runtime's texts are; the title is UTF-8.
struct SaveAsQuestion {
    std::string_view title;
    std::string folder;
    std::string fileName;
    std::vector<SaveAsFileType> types;
    std::size_t selectedType = 0;
};

// A confirmed dialog: the path as the user gave it and the file type chosen,
// an index into the question's types.
struct SaveAsAnswer {
    std::string path;
    std::size_t type = 0;
};

// What dragging the preview out carries: the picture itself for image and
// chat programs, and a file of it for file managers, where one was written.
struct DraggedPicture {
    HandedPicture picture;
    std::string file; // GB18030; empty where there is none
};

// What only a platform can do for the preview's picture beyond its window:
// the menu, the clipboard, the save dialog, a drag, drawing and encoding.
class PicturePlatform {
public:
    // The user's choice in the preview's menu, which lists kPreviewMenu in
    // the windows' own look; nothing when the menu was dismissed.
    virtual std::optional<PreviewAction> choosePreviewAction(RuntimeWindow& window, Identifier preview,
                                                             MenuPlace place) = 0;
    // The preview at size × size as a complete 24-bit BMP file, drawn by the
    // same code that qq-avatar-render draws any size with, from the live
    // controls' current values; nothing where it cannot be drawn.
    virtual std::optional<ByteString> enlargedPreview(RuntimeWindow& window, const ExportTarget& avatar,
                                                      int size) = 0;
    // The same pixels as a PNG file; nothing where it cannot be made.
    virtual std::optional<ByteString> pngFile(Bytes bmp) = 0;
    // On the clipboard in the formats image programs and chat windows read;
    // the system's reason where it refused.
    virtual std::error_code copyPicture(const HandedPicture& picture) = 0;
    // Runs the save dialog over the window; nothing when cancelled.
    virtual std::optional<SaveAsAnswer> askSaveAs(RuntimeWindow& window, const SaveAsQuestion& question) = 0;
    // Runs a drag of the picture out of the window to its end.
    virtual void dragPicture(RuntimeWindow& window, const DraggedPicture& dragged) = 0;
    // GB18030 paths: the person's pictures folder (the home folder where
    // there is none), and where a dragged file named `fileName` goes, in a
    // folder of the program's own that the system may clear (empty: no file).
    virtual std::string picturesFolder() = 0;
    virtual std::string dragFilePath(Text fileName) = 0;
    // A box over the window, as a failed save is told; both texts UTF-8.
    virtual void tellFailure(RuntimeWindow& window, std::string_view title, std::string_view text) = 0;
    // Whether anything stands under the GB18030 path, a dangling link too.
    virtual bool fileExists(Text path) = 0;
    // A yes-or-no box over the window, "no" preselected; true for yes. Both
    // texts UTF-8.
    virtual bool confirm(RuntimeWindow& window, std::string_view title, std::string_view question) = 0;

protected:
    ~PicturePlatform() = default;
};

} // namespace qqam
