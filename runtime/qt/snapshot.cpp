#include "runtime/qt/snapshot.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QWidget>

namespace qqam {

std::optional<std::string> snapshotBmp(QWidget& widget)
{
    // Rendering rather than grabbing the screen keeps whatever covers the
    // widget out of the picture.
    QImage picture(widget.size(), QImage::Format_RGB888);
    picture.setDevicePixelRatio(1.0);
    picture.fill(widget.palette().color(widget.backgroundRole()));
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!QImageWriter(&file, "bmp").write(picture))
        return std::nullopt;
    return std::string(file.data().constData(), std::size_t(file.data().size()));
}

} // namespace qqam
