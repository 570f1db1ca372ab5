// The button tester's entry point.

#include "form1.h"
#include "fonts.h"
#include "hostlook.h"
#include "quitwhenpainted.h"

#include <QApplication>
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
    QApplication::setDesktopFileName(QStringLiteral("kelvo"));
    kelvo::InstallFontSubstitutes();
    kelvo::ApplyHostLookArguments(QApplication::arguments());
    kelvo::Form1 window;
    QApplication::setWindowIcon(window.windowIcon());
    // For bench/start_cost.sh: the start-up to the first painted window, as a whole process.
    if (QApplication::arguments().contains(QLatin1String("--quit-when-painted"))) kelvo::QuitWhenFirstPainted(window);
    window.show();
    return QApplication::exec();
}
