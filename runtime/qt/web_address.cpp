#include "runtime/qt/web_address.h"

#include "runtime/qt/gb18030.h"

#include <QDesktopServices>
#include <QUrl>

namespace qqam {

bool openWebAddressInBrowser(Text address)
{
    const QUrl url(fromGb18030(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace qqam
