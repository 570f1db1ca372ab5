// A window that opens and closes itself normally, built with the leak checker: what the libraries
// under Qt keep until the process ends is then reported at its exit, unless suppressed.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();
    QTimer::singleShot(300, &window, &QWidget::close);
    return app.exec();
}
