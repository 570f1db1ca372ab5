#pragma once
// For timing a start-up from outside: the program quits as soon as its window has been painted
// once. The window's own paint event comes first in the pass that paints it and its children, so
// the quit is queued behind that pass and the frame is complete when the process ends.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kelvo {

inline void QuitWhenFirstPainted(QWidget& window) {
    struct Watcher : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            }
            return false;
        }
    };
    window.installEventFilter(new Watcher(&window));
}

}  // namespace kelvo
