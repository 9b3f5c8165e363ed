// A window that takes one drop, for the drag test: what a file manager and an
// image program would receive from the program's drag.
//
//   drop_target IMAGE URLS   shows a window titled "drop target"; on a drop it
//                            writes the image/png data to IMAGE and the dropped
//                            URLs, one a line, to URLS, then ends with 0
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class DropTarget : public QWidget {
public:
    DropTarget(QString image, QString urls) : image_(std::move(image)), urls_(std::move(urls))
    {
        setWindowTitle(QStringLiteral("drop target"));
        setAcceptDrops(true);
        setGeometry(400, 100, 300, 300);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }

    void dropEvent(QDropEvent* event) override
    {
        event->acceptProposedAction();
        QByteArray lines;
        for (const QUrl& url : event->mimeData()->urls())
            lines += url.toLocalFile().toUtf8() + '\n';
        const bool written = writeFile(image_, event->mimeData()->data(QStringLiteral("image/png"))) &&
                             writeFile(urls_, lines);
        QApplication::exit(written ? 0 : 1);
    }

private:
    QString image_;
    QString urls_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    DropTarget target(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    target.show();
    return QApplication::exec();
}
