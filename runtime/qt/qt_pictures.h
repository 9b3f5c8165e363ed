#pragma once

#include "runtime/core/picture_platform.h"

#include "runtime/qt/scaled_caption.h"

#include <QTemporaryDir>
#include <map>
#include <optional>
#include <tuple>

namespace qqam {

// The preview's picture beyond its window on Qt: a QMenu in the windows'
// style, the clipboard, Qt's save dialog, a QDrag, and the enlarged drawing
// that qq-avatar-render draws with.
class QtPictures final : public PicturePlatform {
public:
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

    // Lets go of the widgets it keeps, before the application that owns them ends.
    void releaseWidgets() { scaledCaptions_.clear(); }
    // With all the run's dragged files, as the program ends: a drop has
    // copied what it took by then.
    void removeDragFolder() { dragFolder_.reset(); }

private:
    // Built once for each preview and size: drawing the heart's ground at
    // 640 pixels takes far longer than any caption drawn on it.
    ScaledCaption& scaledCaption(const WindowDescription& window, Identifier preview, Identifier caption, int size);

    std::map<std::tuple<const WindowDescription*, Identifier, int>, ScaledCaption> scaledCaptions_;
    // Made at the first drag; removed with the runtime or as the program ends.
    std::optional<QTemporaryDir> dragFolder_;
};

} // namespace qqam
