// The button tester's entry point.

#include "kelvoclick.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Qt aborts without a display; a person starting the program from a console deserves a sentence instead.
bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "kelvo: no display to open the tester window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or under a virtual X server such as Xvfb.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvo"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelvo Controls - Button Tester"));
    auto* central = new QWidget(&window);
    auto* note = new QLabel(QStringLiteral("The editors for every setting of the button come next."), central);
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(0, 400, 960, 30);
    auto* button = new kelvo::KelvoClick(central);
    button->setObjectName(QStringLiteral("KC"));
    (void)button->InitProperties();
    button->setGeometry(413, 300, 134, 50);
    (void)button->setCaption(QStringLiteral("&Kelvo Click"));
    window.setCentralWidget(central);
    window.resize(960, 674);
    window.show();
    return QApplication::exec();
}
