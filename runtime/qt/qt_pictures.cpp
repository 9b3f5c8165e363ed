/*
 * Carries out what is done with a preview's picture outside its window: the menu, the enlarged
 * drawing, the clipboard, the save dialog, the drag and the message boxes. Texts arrive as GB18030
 * or UTF-8 and become QString here, and paths go back as GB18030. Opening the menu already starts
 * the large drawing through scaledCaption, whose cache enlargedPreview draws on when it asks for
 * the same size. The cache and the drag folder fill on first use and stay until releaseWidgets and
 * removeDragFolder.
 */
#include "runtime/qt/qt_pictures.h"

#include "model/lookup.h"
#include "runtime/core/property_numbers.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/scaled_caption.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/picture_data.h"
#include "runtime/qt/drag_folders.h"
#include "runtime/qt/pictures_folder.h"
#include "runtime/qt/save_failure_box.h"
#include "runtime/qt/tracked_window.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace qqam {
namespace {

// Every window of this runtime is one it created.
LiveWindow& liveWindowOf(RuntimeWindow& window) { return *static_cast<TrackedWindow&>(window).widget(); }

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Opened from the keyboard, the menu stands at the preview's lower left,
// as menus opened from the keyboard stand at what they belong to.
QPoint menuPlace(LiveWindow& window, Identifier preview, MenuPlace place)
{
    const LiveControl* control = window.control(preview);
    // A preview without a live control has no place on the screen to stand at, so its menu opens
    // at the pointer even when asked for from the keyboard.
    QWidget* shown = control ? const_cast<LiveControl*>(control)->widget() : nullptr;
    if (place == MenuPlace::AtPointer || !shown)
        return QCursor::pos();
    return shown->mapToGlobal(QPoint(0, shown->height()));
}

QStringList labelsOf(const std::vector<SaveAsFileType>& types)
{
    QStringList labels;
    for (const SaveAsFileType& type : types)
        labels.push_back(fromUtf8(type.label));
    return labels;
}

// The caption that shows the avatar's text: the preview itself, or the
// first caption lying on it.
const ControlDescription* captionOn(const WindowDescription& window, Identifier preview)
{
    // The description's first element is passed over, so the list must hold at least one. Of
    // several captions on the preview, the earliest in the list wins.
    for (const ControlDescription& element : window.elements.subspan(1))
        if ((element.kind == ControlKind::Label || element.kind == ControlKind::TransparentLabel) &&
            liesOnPreview(window, preview, element.id))
            return &element;
    return nullptr;
}

// A thumbnail under the pointer while dragging.
constexpr int kDragImageSide = 64;

} // namespace

std::optional<PreviewAction> QtPictures::choosePreviewAction(RuntimeWindow& window, Identifier preview,
                                                             MenuPlace place)
{
    LiveWindow& live = liveWindowOf(window);
    // The large avatar's ground is drawn while the person reads the menu.
    if (const ControlDescription* caption = captionOn(window.description(), preview))
        scaledCaption(window.description(), preview, caption->id, kLargeAvatarSize);
    QMenu menu(&live);
    // A popup takes the application's font; the menu speaks as its window does.
    menu.setFont(live.font());
    // Each item carries its action as a number, which is read back after the choice, so the items'
    // order and wording can change without touching the rest.
    for (const PreviewMenuItem& item : kPreviewMenu)
        menu.addAction(fromUtf8(item.text))->setData(int(item.action));
    // Readers say whose menu it is, as they name the preview.
    if (const ControlDescription* element = findElement(window.description(), preview))
        menu.setAccessibleName(fromGb18030(live.accessibility().name(*element)));
    // Asked from the keyboard, the menu opens on its first item, which readers
    // then speak; the pointer's menu waits for the pointer.
    if (place == MenuPlace::AtPreview)
        menu.setActiveAction(menu.actions().value(0));
    // The menu runs its own event loop, and this call returns only when it closes; closed without
    // a choice, it gives null.
    const QAction* chosen = menu.exec(menuPlace(live, preview, place));
    if (!chosen)
        return std::nullopt;
    return PreviewAction(chosen->data().toInt());
}

// Draws the avatar anew at the asked size from the text and colours that the live caption has now,
// not from those in the window's description. Without a caption on the preview, or without its
// live control, there is no picture.
std::optional<ByteString> QtPictures::enlargedPreview(RuntimeWindow& window, const ExportTarget& avatar, int size)
{
    const ControlDescription* caption = captionOn(window.description(), avatar.source);
    const LiveControl* shown = caption ? liveWindowOf(window).control(caption->id) : nullptr;
    if (!shown)
        return std::nullopt;
    const CaptionProperties& numbers =
        caption->kind == ControlKind::Label ? kLabelProperties : kTransparentLabelProperties;
    // A property without a number, a value that cannot be read or is no integer, and a colour
    // without a fixed QColor all end in the fallback: black for the text, white for the
    // background.
    const auto colourOf = [shown](std::optional<int> number, QColor otherwise) {
        const std::optional<Value> value = number ? shown->read(*number) : std::nullopt;
        const std::optional<Integer> colour = value ? asInteger(*value) : std::nullopt;
        return colour ? toQColor(Colour(*colour)).value_or(otherwise) : otherwise;
    };
    const std::optional<Value> text = shown->read(numbers.caption);
    ScaledCaption& scaled = scaledCaption(window.description(), avatar.source, caption->id, size);
    return bmpFile(paint(scaled.prepare(text ? asText(*text) : Text{}, colourOf(numbers.textColour, Qt::black),
                                        colourOf(numbers.background, Qt::white))));
}

ScaledCaption& QtPictures::scaledCaption(const WindowDescription& window, Identifier preview, Identifier caption,
                                         int size)
{
    // The description counts by its address, so it must stay in place while the entry lives. The
    // caption is not in the key: callers pass the one captionOn finds, which is the same for the
    // same description and preview.
    const auto key = std::tuple(&window, preview, size);
    if (const auto built = scaledCaptions_.find(key); built != scaledCaptions_.end())
        return built->second;
    // Building starts the ground on another thread, so this returns before the ground is drawn.
    // Map entries do not move, so the reference holds until the cache is cleared.
    return scaledCaptions_.try_emplace(key, window, preview, caption, size).first->second;
}

// A BMP that cannot be decoded becomes a null image, for which the encoder gives nothing. The
// namespace is spelled out because this method hides the free function of the same name.
std::optional<ByteString> QtPictures::pngFile(Bytes bmp) { return qqam::pngFile(decodePicture(bmp)); }

std::error_code QtPictures::copyPicture(const HandedPicture& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::make_error_code(std::errc::not_supported);
    // The clipboard takes ownership of the mime data, hence the release.
    clipboard->setMimeData(pictureData(picture).release());
    return {};
}

std::optional<SaveAsAnswer> QtPictures::askSaveAs(RuntimeWindow& window, const SaveAsQuestion& question)
{
    QFileDialog dialog(&liveWindowOf(window), fromUtf8(question.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList labels = labelsOf(question.types);
    dialog.setNameFilters(labels);
    const auto suffixOf = [&](const QString& label) {
        // An unknown label has index -1, which is raised to 0 and so means the first type. The
        // question must therefore offer at least one type.
        const auto at = std::size_t(std::max<qsizetype>(labels.indexOf(label), 0));
        return fromUtf8(question.types[at].extension);
    };
    // The dialog adds the chosen type's extension to a bare name, and so asks
    // before replacing the very file that will be written.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& label) { dialog.setDefaultSuffix(suffixOf(label)); });
    dialog.selectNameFilter(labels.value(qsizetype(question.selectedType)));
    // The signal above answers the person's choice of a type, so the suffix for the type selected
    // at the start is set by hand.
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    dialog.setDirectory(fromGb18030(question.folder));
    dialog.selectFile(fromGb18030(question.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // The type goes back as an index into the question's types, with the same fall back to the
    // first.
    return SaveAsAnswer{.path = toGb18030(QDir::toNativeSeparators(chosen)),
                        .type = std::size_t(std::max<qsizetype>(labels.indexOf(dialog.selectedNameFilter()), 0))};
}

void QtPictures::dragPicture(RuntimeWindow& window, const DraggedPicture& dragged)
{
    std::unique_ptr<QMimeData> data = pictureData(dragged.picture);
    // With a file, the drop also offers its URL, for programs that take files rather than
    // pictures.
    if (!dragged.file.empty())
        data->setUrls({QUrl::fromLocalFile(fromGb18030(dragged.file))});
    // Qt deletes the drag object itself once the drag is over, so it is made with new and not
    // deleted here.
    auto* drag = new QDrag(&liveWindowOf(window));
    // The longer side becomes 64 and the shape is kept: a picture of 640 by 320 shows as 64 by 32.
    drag->setPixmap(QPixmap::fromImage(decodePicture(dragged.picture.bmp)
                                           .scaled(kDragImageSide, kDragImageSide, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation)));
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction);
}

std::string QtPictures::picturesFolder() { return toGb18030(qqam::picturesFolder()); }

// Only names a path in the run's folder; the file is not made here. An empty answer means that the
// folder could not be made, and since the failed folder is kept, later calls answer the same until
// it is removed.
std::string QtPictures::dragFilePath(Text fileName)
{
    if (!dragFolder_)
        dragFolder_.emplace(dragFolderPattern());
    if (!dragFolder_->isValid())
        return {};
    return toGb18030(dragFolder_->filePath(fromGb18030(fileName)));
}

void QtPictures::tellFailure(RuntimeWindow& window, std::string_view title, std::string_view text)
{
    qqam::tellFailure(&liveWindowOf(window), title, text);
}

bool QtPictures::fileExists(Text path)
{
    const QFileInfo file(fromGb18030(path));
    // exists() follows links, so a link whose target is gone would count as absent; the second
    // test counts its name as taken.
    return file.exists() || file.isSymLink();
}

bool QtPictures::confirm(RuntimeWindow& window, std::string_view title, std::string_view question)
{
    // No is the default button, so a hasty Enter declines; only Yes confirms.
    return QMessageBox::question(&liveWindowOf(window), fromUtf8(title), fromUtf8(question),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace qqam
