// The reference program: Qt Widgets' least, a window with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(247, 114);
    QLabel label(QStringLiteral("A bare Qt Widgets window"), &window);
    label.move(20, 40);
    window.show();
    return QApplication::exec();
}
