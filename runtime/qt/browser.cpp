/*
 * Turns a GB18030 address into a strictly parsed URL for Qt to open.
 */
#include "runtime/qt/browser.h"

#include "runtime/qt/gb18030.h"

#include <QDesktopServices>
#include <QUrl>

namespace qqam {

bool openWebAddressInBrowser(Text address)
{
    return QDesktopServices::openUrl(QUrl(fromGb18030(address), QUrl::StrictMode));
}

} // namespace qqam
