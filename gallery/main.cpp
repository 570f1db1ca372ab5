// kelvo-gallery: the whole suite in one window.

#include "gallery.h"
#include "hostlook.h"

#include <QApplication>
#include <cstdio>

// Stops with a message and status 1 when there is no display and no platform is named. The
// host-look arguments are read from the application, so they can only be applied after it is
// created.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "kelvo-gallery: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvo Gallery"));
    QApplication::setDesktopFileName(QStringLiteral("kelvo-gallery"));
    kelvo::ApplyHostLookArguments(QApplication::arguments());
    kelvo::gallery::GalleryWindow window;
    window.show();
    return QApplication::exec();
}
