#include "runtime/qt/save_failure_box.h"

#include "runtime/core/file_saving.h"
#include "runtime/core/save_failure.h"

#include <QMessageBox>

namespace qqam {

void tellSaveFailure(QWidget* owner, const QString& fileName, std::error_code reason)
{
    const std::string message = reason.message();
    const QByteArray why = reason.category() == saveCategory() ? QByteArray::fromStdString(message)
                                                               : QString::fromLocal8Bit(message).toUtf8();
    const std::string text = saveFailureText(fileName.toStdString(), why.toStdString());
    auto* box = new QMessageBox(QMessageBox::Warning,
                                QString::fromUtf8(kSaveFailureTitle.data(), qsizetype(kSaveFailureTitle.size())),
                                QString::fromStdString(text), QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace qqam
