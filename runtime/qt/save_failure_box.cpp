#include "runtime/qt/save_failure_box.h"

#include "runtime/core/file_saving.h"
#include "runtime/core/save_failure.h"

#include <QMessageBox>

namespace qqam {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void tellSaveFailure(QWidget* owner, const QString& fileName, const WriteResult& result)
{
    const QByteArray why = QString::fromLocal8Bit(result.error.message()).toUtf8();
    tellFailure(owner, kSaveFailureTitle, saveFailureMessage(fileName.toStdString(), result, why.toStdString()));
}

void tellFailure(QWidget* owner, std::string_view title, std::string_view text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, fromUtf8(title), fromUtf8(text), QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace qqam
