/*
 * Carries out the picture actions by turning each request into calls on the Windows helpers:
 * windows and controls become handles, texts become UTF-16, and answers are turned back. The
 * clipboard's owner window lives as long as the object. The drag folder is merely named at
 * construction, is created when a path in it is asked for, and is removed on request or at
 * destruction.
 */
#include "runtime/win32/win32_picture_platform.h"

#include "runtime/win32/folder_tree.h"
#include "runtime/win32/known_folders.h"
#include "runtime/win32/live_window.h"
#include "runtime/win32/picture_drag.h"
#include "runtime/win32/png_encoder.h"
#include "runtime/win32/popup_menu.h"
#include "runtime/win32/save_as_dialog.h"
#include "runtime/win32/save_failure_box.h"
#include "runtime/win32/temporary_run_folders.h"
#include "runtime/win32/wide_text.h"

#include <windowsx.h>


namespace qqam {
namespace {

// Every window of the Windows runtime is a live window.
HWND handleOf(RuntimeWindow& window) { return static_cast<LiveWindow&>(window).handle(); }

HWND controlHandle(RuntimeWindow& window, Identifier control)
{
    const LiveControl* live = static_cast<LiveWindow&>(window).control(control);
    return live ? live->handle() : nullptr;
}

// Keeps the order of kPreviewMenu, so that an index chosen among the texts is also an index into
// the table.
std::vector<std::wstring> menuTexts()
{
    std::vector<std::wstring> texts;
    for (const PreviewMenuItem& item : kPreviewMenu)
        texts.push_back(wideFromUtf8(item.text));
    return texts;
}

// The pointer where the click that asked for the menu happened, or the
// middle of the preview.
POINT menuPoint(HWND preview, MenuPlace place)
{
    if (place == MenuPlace::AtPointer) {
        // The position packs two signed 16-bit screen coordinates. The signed macros matter on a
        // monitor left of or above the primary one: a low word of 0xFFF6 is read as -10, not
        // 65526.
        const DWORD position = GetMessagePos();
        return {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    }
    // WM_CONTEXTMENU carries -1 when the keyboard asked for the menu, so no pointer position is
    // given here.
    return contextMenuPoint(-1, preview);
}

// The title and the file types arrive in UTF-8, but the folder and file name in GB18030; each
// needs its own conversion, or characters beyond ASCII are garbled.
SaveFileQuestion wideQuestion(HWND owner, const SaveAsQuestion& question)
{
    SaveFileQuestion wide{.owner = owner,
                          .title = wideFromUtf8(question.title),
                          .folder = toWide(question.folder),
                          .fileName = toWide(question.fileName),
                          .selectedType = question.selectedType};
    for (const SaveAsFileType& type : question.types)
        wide.types.push_back({wideFromUtf8(type.label), wideFromUtf8(type.pattern), wideFromUtf8(type.extension)});
    return wide;
}

} // namespace

// The dialog is kept by reference and must outlive this object. HWND_MESSAGE makes the clipboard's
// owner a message-only window, which is not shown on screen.
Win32PicturePlatform::Win32PicturePlatform(const FileDialog& fileDialog)
    : fileDialog_(fileDialog),
      clipboardOwner_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      dragFolder_(runFolderOfThisProcess())
{
}

// Windows lets a window be destroyed only by the thread that created it, so this must run on the
// constructing thread.
Win32PicturePlatform::~Win32PicturePlatform()
{
    if (clipboardOwner_)
        DestroyWindow(clipboardOwner_);
    removeDragFolder();
}

// The path stays set, so dragFilePath can create the folder again afterwards, and the destructor
// asks once more for its removal.
void Win32PicturePlatform::removeDragFolder()
{
    if (!dragFolder_.empty())
        removeFolderTree(dragFolder_);
}

std::optional<PreviewAction> Win32PicturePlatform::choosePreviewAction(RuntimeWindow& window, Identifier preview,
                                                                       MenuPlace place)
{
    const std::vector<std::wstring> texts = menuTexts();
    const auto chosen = choosePopupItem(handleOf(window), menuPoint(controlHandle(window, preview), place), texts);
    // No choice is passed on as no action; otherwise the index leads back to the action in the
    // table.
    if (!chosen)
        return std::nullopt;
    return kPreviewMenu[*chosen].action;
}

std::optional<ByteString> Win32PicturePlatform::enlargedPreview(RuntimeWindow& window, const ExportTarget& avatar,
                                                                int size)
{
    return static_cast<LiveWindow&>(window).snapshotAtWidth(avatar.source, size);
}

std::optional<ByteString> Win32PicturePlatform::pngFile(Bytes bmp) { return pngFromBmp(bmp); }

std::error_code Win32PicturePlatform::copyPicture(const HandedPicture& picture)
{
    return copyToClipboard(clipboardOwner_, PictureFiles{picture.bmp, picture.png});
}

std::optional<SaveAsAnswer> Win32PicturePlatform::askSaveAs(RuntimeWindow& window, const SaveAsQuestion& question)
{
    const auto answer = askSaveFile(fileDialog_, wideQuestion(handleOf(window), question));
    if (!answer)
        return std::nullopt;
    return SaveAsAnswer{.path = fromWide(answer->path), .type = answer->type};
}

void Win32PicturePlatform::dragPicture(RuntimeWindow&, const DraggedPicture& dragged)
{
    // The qualified name is needed: within the class the bare one finds this method, which hides
    // the free function. A drag without a file is passed on with an empty path.
    qqam::dragPicture(PictureFiles{dragged.picture.bmp, dragged.picture.png},
                      dragged.file.empty() ? FilePath() : FilePath(toWide(dragged.file)));
}

std::string Win32PicturePlatform::picturesFolder()
{
    return fromWide(qqam::picturesFolder());
}

std::string Win32PicturePlatform::dragFilePath(Text fileName)
{
    // An empty path tells the caller that there is no folder to write a dragged file into, either
    // because the system named none or because it could not be created.
    if (dragFolder_.empty() || !createFolders(dragFolder_))
        return {};
    return fromWide((dragFolder_ / toWide(fileName)).native());
}

void Win32PicturePlatform::tellFailure(RuntimeWindow& window, std::string_view title, std::string_view text)
{
    qqam::tellFailure(handleOf(window), title, text);
}

bool Win32PicturePlatform::fileExists(Text path)
{
    // A folder of that name counts as existing too, since attributes of either kind will do.
    return GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32PicturePlatform::confirm(RuntimeWindow& window, std::string_view title, std::string_view question)
{
    // "No" is the default button, so pressing Enter without reading does not confirm. A box that
    // could not be shown returns 0, which counts as a refusal too.
    return MessageBoxW(handleOf(window), wideFromUtf8(question).c_str(), wideFromUtf8(title).c_str(),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

} // namespace qqam
