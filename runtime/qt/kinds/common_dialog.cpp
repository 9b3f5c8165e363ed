#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qqam {
namespace {

constexpr int kDialogKind = 8;
constexpr int kFileName = 10;

// "图像文件(*.bmp)" names its file type and pattern; a bare "*.bmp" is its
// own pattern.
QString nameFilter(Text filter)
{
    const QString text = fromGb18030(filter).trimmed();
    static const QRegularExpression described(QStringLiteral("^(.*\\S)\\s*\\(([^()]*)\\)$"));
    const QRegularExpressionMatch match = described.match(text);
    return match.hasMatch() ? match.captured(1) + QStringLiteral(" (") + match.captured(2) + QLatin1Char(')') : text;
}

// A bare proposed name opens in the user's pictures folder.
QString proposedPath(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

// A component without presence on screen: it holds the dialog's settings and
// runs the dialog when asked.
class CommonDialog : public QObject, public LiveControl {
public:
    CommonDialog(const CommonDialogFields& fields, QWidget& parent)
        : QObject(&parent), fields_(fields), fileName_(fields.fileName), proposal_(fileName_)
    {
    }

    std::optional<Value> read(int number) const override
    {
        if (number == kDialogKind)
            return Value{Integer(fields_.kind)};
        if (number == kFileName)
            return Value{fileName_};
        return std::nullopt;
    }

    void write(int number, const Value& value) override
    {
        if (number == kDialogKind)
            fields_.kind = DialogKind(asInteger(value).value_or(Integer(fields_.kind)));
        else if (number == kFileName)
            proposal_ = fileName_ = asText(value);
    }

    QWidget* widget() override { return nullptr; }

    bool runDialog(QWidget& owner) override
    {
        if (fields_.kind != DialogKind::Save && fields_.kind != DialogKind::Open)
            return false;
        QFileDialog dialog(&owner, fromGb18030(fields_.title));
        configure(dialog);
        // The file name holds the user's choice of this showing and nothing
        // else, so a cancelled dialog leads to no write anywhere; the next
        // showing still proposes the last name.
        fileName_.clear();
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        proposal_ = fileName_ = toGb18030(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
        return true;
    }

private:
    void configure(QFileDialog& dialog) const
    {
        const bool save = fields_.kind == DialogKind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !fields_.confirmOverwrite);
        if (!fields_.filter.empty())
            dialog.setNameFilter(nameFilter(fields_.filter));
        dialog.setDefaultSuffix(fromGb18030(fields_.defaultExtension));
        const QString proposal = proposedPath(fromGb18030(proposal_));
        if (!proposal.isEmpty()) {
            dialog.setDirectory(QFileInfo(proposal).absolutePath());
            dialog.selectFile(QFileInfo(proposal).fileName());
        }
    }

    CommonDialogFields fields_;
    std::string fileName_;
    std::string proposal_;
};

} // namespace

LiveControl* buildCommonDialog(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new CommonDialog(ownFields<CommonDialogFields>(description), parent);
}

} // namespace qqam
