/*
 * Lets the user pick one file to open or save, for a component that has no widget. The settings
 * object holds all lasting state: reads and writes go straight to it, and each run copies it into
 * a fresh QFileDialog, then hands the chosen path back. Text is GB18030 in the settings and
 * QString in Qt, so it is converted at every crossing.
 */
#include "runtime/core/dialog_settings.h"
#include "runtime/core/file_filter.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QDir>
#include <QFileDialog>

namespace qqam {
namespace {

// Qt finds the pattern in the parentheses after a blank.
QString nameFilter(Text filter)
{
    const FileFilter parsed = parseFileFilter(filter);
    const QString pattern = fromGb18030(parsed.pattern);
    // A name "Text" with pattern "*.txt" gives "Text (*.txt)"; without a name the pattern stands
    // alone.
    return parsed.name.empty() ? pattern : fromGb18030(parsed.name) + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

// The proposed name, in the folder every save dialog of the run opens in.
QString proposedPath(const QString& proposal, const SaveFolders& folders)
{
    // Empty stays empty, which tells configure to preset neither folder nor file name.
    if (proposal.isEmpty())
        return proposal;
    const QString folder = fromGb18030(folders.toPropose());
    // Any folder in the proposal is dropped: "old/a.txt" with the folder "D:/work" gives
    // "D:/work/a.txt".
    return QDir(folder).filePath(QFileInfo(proposal).fileName());
}

// A component without presence on screen: it holds the dialog's settings and
// runs the dialog when asked.
class CommonDialog : public QObject, public LiveControl {
public:
    CommonDialog(const CommonDialogFields& fields, QWidget& parent) : QObject(&parent), settings_(fields) {}

    std::optional<Value> read(int number) const override { return settings_.read(number); }
    void write(int number, const Value& value) override { settings_.write(number, value); }

    QWidget* widget() override { return nullptr; }

    bool runDialog(QWidget& owner, const SaveFolders& folders) override
    {
        if (!settings_.showable())
            return false;
        QFileDialog dialog(&owner, fromGb18030(settings_.fields().title));
        configure(dialog, folders);
        settings_.beginShowing();
        // A cancelled dialog returns before chose, so no path is recorded.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        const QString chosen = dialog.selectedFiles().constFirst();
        // Qt separates folders with slashes, while the settings get the platform's own separator.
        settings_.chose(toGb18030(QDir::toNativeSeparators(chosen)));
        return true;
    }

private:
    void configure(QFileDialog& dialog, const SaveFolders& folders) const
    {
        const CommonDialogFields& fields = settings_.fields();
        const bool save = fields.kind == DialogKind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The option switches the question off, hence the negation.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !fields.confirmOverwrite);
        if (!fields.filter.empty())
            dialog.setNameFilter(nameFilter(fields.filter));
        dialog.setDefaultSuffix(fromGb18030(fields.defaultExtension));
        const QString proposal = proposedPath(fromGb18030(settings_.proposal()), folders);
        if (!proposal.isEmpty()) {
            // The folder is set first, since selectFile gets a bare name that is looked up in it.
            dialog.setDirectory(QFileInfo(proposal).absolutePath());
            dialog.selectFile(QFileInfo(proposal).fileName());
        }
    }

    DialogSettings settings_;
};

} // namespace

LiveControl* buildCommonDialog(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new CommonDialog(ownFields<CommonDialogFields>(description), parent);
}

} // namespace qqam
