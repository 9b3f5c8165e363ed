/*
 * Decodes an address from GB18030 and opens it in the browser, once isWebAddress accepts it.
 */
#include "runtime/qt/web_address.h"

#include "runtime/qt/gb18030.h"
#include "runtime/web_address.h"

#include <QDesktopServices>
#include <QUrl>

namespace qqam {

bool openWebAddressInBrowser(Text address)
{
    return isWebAddress(address) && QDesktopServices::openUrl(QUrl(fromGb18030(address), QUrl::StrictMode));
}

} // namespace qqam
