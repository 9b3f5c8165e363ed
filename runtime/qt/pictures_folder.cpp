/*
 * Finds the folder for pictures, settling for the home folder where the standard one is unnamed or
 * missing.
 */
#include "runtime/qt/pictures_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace qqam {

QString picturesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

} // namespace qqam
