/*
 * Makes the preview's picture and hands it to the clipboard, to a file the user names or to a
 * drag. All three start from a BMP and PNG pair, taken from the live preview at its described size
 * and drawn by the platform at any other. Menus, dialogs and encoding are the platform's, while
 * files go through the callback given at construction. That callback tells its own failures, so
 * the code here tells only of pictures that could not be made or copied.
 */
#include "runtime/core/preview_pictures.h"

#include "model/lookup.h"
#include "runtime/core/save_failure.h"
#include "runtime/gb18030/gb18030_codec.h"

namespace qqam {
namespace {

constexpr std::string_view kSaveAsTitle = "另存为";

// The name the window's save dialog proposes as described, which is the
// editor's own.
Text editorName(const WindowDescription& window, const ExportTarget& avatar)
{
    // A dialog the window does not have gives an empty name, not a failure.
    const ControlDescription* dialog = findElement(window, avatar.dialog);
    return dialog ? ownFields<CommonDialogFields>(*dialog).fileName : Text{};
}

} // namespace

int describedSize(const WindowDescription& window, const ExportTarget& avatar)
{
    // Only the width is read, so the picture counts as square; 0 means the window has no such
    // element.
    const ControlDescription* preview = findElement(window, avatar.source);
    return preview ? preview->rect.width : 0;
}

void PreviewPictures::offerMenu(RuntimeWindow& window, const ExportTarget& avatar, MenuPlace place)
{
    if (const auto action = platform_.choosePreviewAction(window, avatar.source, place))
        run(*action, window, avatar);
}

void PreviewPictures::run(PreviewAction action, RuntimeWindow& window, const ExportTarget& avatar)
{
    switch (action) {
    case PreviewAction::Copy: copy(window, avatar, std::nullopt); break;
    case PreviewAction::CopyLarge: copy(window, avatar, kLargeAvatarSize); break;
    case PreviewAction::SaveAs: saveAs(window, avatar); break;
    }
}

std::optional<ByteString> PreviewPictures::bmpAt(RuntimeWindow& window, const ExportTarget& avatar,
                                                 std::optional<int> size)
{
    // At its own size the picture is the save button's: the preview's snapshot.
    if (!size || *size == describedSize(window.description(), avatar)) {
        RuntimeControl* preview = window.control(avatar.source);
        return preview ? preview->snapshot() : std::nullopt;
    }
    // Reached only with a size other than the described one: for a preview 200 wide, 640 comes
    // here, while 200 takes the snapshot above.
    return platform_.enlargedPreview(window, avatar, *size);
}

std::optional<HandedPicture> PreviewPictures::picture(RuntimeWindow& window, const ExportTarget& avatar,
                                                      std::optional<int> size)
{
    std::optional<ByteString> bmp = bmpAt(window, avatar, size);
    // Encoded from the BMP's own bytes, so both files show the same pixels. Without a BMP there is
    // no PNG either, which lets the one test below cover both and makes `*bmp` valid after it.
    std::optional<ByteString> png = bmp && !bmp->empty() ? platform_.pngFile(*bmp) : std::nullopt;
    // An empty picture is no picture: never a clipboard image or a file.
    if (!png || png->empty())
        return std::nullopt;
    return HandedPicture{std::move(*bmp), std::move(*png)};
}

void PreviewPictures::copy(RuntimeWindow& window, const ExportTarget& avatar, std::optional<int> size)
{
    const std::optional<HandedPicture> handed = picture(window, avatar, size);
    if (!handed) {
        platform_.tellFailure(window, kCopyFailureTitle, copyFailureText(kPictureNotMade));
        return;
    }
    // An error_code is true when it holds an error, so the box appears only after a refusal.
    if (const std::error_code refused = platform_.copyPicture(*handed))
        platform_.tellFailure(window, kCopyFailureTitle, copyFailureText(refused.message()));
}

void PreviewPictures::saveAs(RuntimeWindow& window, const ExportTarget& avatar)
{
    const WindowDescription& description = window.description();
    // The question stays alive past the dialog because the answer's type is an index into its
    // `types`.
    SaveAsQuestion question{.title = kSaveAsTitle,
                            .folder = folders_.toPropose(),
                            .fileName = proposedPngName(editorName(description, avatar)),
                            .types = saveAsFileTypes(describedSize(description, avatar))};
    const std::optional<SaveAsAnswer> answer = platform_.askSaveAs(window, question);
    // An index past the list ends like a cancelled dialog: with 3 types, an answer of 3 saves
    // nothing and says nothing.
    if (!answer || answer->type >= question.types.size())
        return;
    const SaveAsFile file = resolveSaveAs(answer->path, question.types[answer->type]);
    // The dialog asked about the name typed; a file under the longer name
    // the program made is replaced only once the user said so for it.
    if (file.extended && platform_.fileExists(file.path) &&
        !platform_.confirm(window, kSaveAsTitle, replaceQuestion(utf8FromGb18030(file.path))))
        return;
    // Made after the last question, so a cancelled or declined save costs no drawing.
    std::optional<HandedPicture> handed = picture(window, avatar, file.size);
    if (!handed) {
        platform_.tellFailure(window, kSaveFailureTitle,
                              saveFailureText(utf8FromGb18030(file.path), kPictureNotMade));
        return;
    }
    // The result can be dropped: the callback has already told the window of a failure.
    // NamedBy::User lets later dialogs propose this folder.
    writeFile_(file.path, file.format == PictureFormat::Png ? handed->png : handed->bmp, &window, NamedBy::User);
}

void PreviewPictures::drag(RuntimeWindow& window, const ExportTarget& avatar)
{
    std::optional<HandedPicture> handed = picture(window, avatar, kLargeAvatarSize);
    if (!handed) {
        platform_.tellFailure(window, kCopyFailureTitle, copyFailureText(kPictureNotMade));
        return;
    }
    // The picture is moved, so `handed` must not be used from here on; the file is written from
    // `dragged.picture`.
    DraggedPicture dragged{.picture = std::move(*handed),
                           .file = platform_.dragFilePath(proposedPngName(editorName(window.description(), avatar)))};
    // A file that could not be written is told, and the picture still goes.
    if (!dragged.file.empty() && !writeFile_(dragged.file, dragged.picture.png, &window, NamedBy::Program))
        dragged.file.clear();
    platform_.dragPicture(window, dragged);
}

} // namespace qqam
