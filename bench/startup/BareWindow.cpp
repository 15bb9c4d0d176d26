// The yardstick for the start-up benchmark: an empty Qt Widgets window of
// the calculator's size, with nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(592, 315);
    window.show();
    return application.exec();
}
