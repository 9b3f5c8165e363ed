// A window that takes what is dropped on it, as a file manager or a chat
// window would, and keeps it for the test that dragged it there:
//
//   qqam_drop_target FOLDER
//
// shows a window titled "drop target"; it writes into FOLDER `entered` once
// a drag comes over it, and on the first drop `formats` (the offered MIME types, one a line), `image.png` (the
// image/png data, where offered) and `urls` (the local files, one a line),
// then quits.
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

void writeFile(const QDir& folder, const QString& name, const QByteArray& data)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

class DropTarget final : public QWidget {
public:
    explicit DropTarget(QDir folder) : folder_(std::move(folder))
    {
        setWindowTitle(QStringLiteral("drop target"));
        setAcceptDrops(true);
        resize(200, 200);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        writeFile(folder_, QStringLiteral("entered"), {});
        event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }

    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        writeFile(folder_, QStringLiteral("formats"), data->formats().join(u'\n').toUtf8() + '\n');
        if (data->hasFormat(QStringLiteral("image/png")))
            writeFile(folder_, QStringLiteral("image.png"), data->data(QStringLiteral("image/png")));
        QStringList files;
        for (const QUrl& url : data->urls())
            files << url.toLocalFile();
        // Written last: the test waits for this one.
        writeFile(folder_, QStringLiteral("urls"), files.join(u'\n').toUtf8() + '\n');
        event->acceptProposedAction();
        // Once the drop has been answered.
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }

private:
    QDir folder_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    DropTarget target{QDir(QString::fromLocal8Bit(argv[1]))};
    target.show();
    return application.exec();
}
