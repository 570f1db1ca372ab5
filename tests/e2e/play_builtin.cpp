// Plays one built-in sound through the button's own path (work file, then the real player) and
// stays alive until it has finished, for the audio end-to-end test.
#include "kelvoclick.h"

#include <QApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelvo::KelvoClick button;
    if (auto s = button.ReadProperties(kelvo::PropertyBag()); !s) return std::fprintf(stderr, "%s\n", qPrintable(s.error())), 1;
    const kelvo::Status played = button.playSound(7, QStringLiteral("Click"));  // the half-second chime
    if (!played) return std::fprintf(stderr, "play_builtin: %s\n", qPrintable(played.error())), 1;
    QThread::msleep(1500);
    return 0;
}
