#include "runtime/qt/save_failure_box.h"

#include "runtime/core/failure_reasons.h"
#include "runtime/core/file_saving.h"
#include "runtime/core/save_failure.h"

#include <QMessageBox>

namespace qqam {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void tellSaveFailure(QWidget* owner, const QString& fileName, const WriteResult& result)
{
    // The system's words come in its locale's encoding, numbered by errno; the policy's own replace them.
    const std::error_code reason = result.error;
    const std::string system = QString::fromLocal8Bit(reason.message()).toStdString();
    tellFailure(owner, kSaveFailureTitle,
                saveFailureMessage(fileName.toStdString(), result, reasonText(reasonOfErrno(reason.value()), system)));
}

void tellFailure(QWidget* owner, std::string_view title, std::string_view text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, fromUtf8(title), fromUtf8(text), QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A file name or an address in it can be copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}

} // namespace qqam
