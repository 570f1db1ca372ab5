#include "system.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <mutex>
#include <random>

namespace kelvo {

namespace {

std::atomic<System*> installed{nullptr};

QtSystem& RealSystem() {
    static QtSystem real;
    return real;
}

}  // namespace

QPoint QtSystem::cursorPos() { return QCursor::pos(); }

QWidget* QtSystem::widgetAt(QPoint screenPos) { return QApplication::widgetAt(screenPos); }

std::int64_t QtSystem::milliseconds() {
    // Started on first use, so the clock counts from the first control that asked for the time.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void QtSystem::sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtSystem::processEvents() { QCoreApplication::processEvents(); }

double QtSystem::random() {
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    const std::lock_guard lock(mutex);
    // The top 53 bits scaled by 2^-53 cover [0, 1) evenly and can never round up to 1, which
    // the library's real distribution does not promise on every implementation.
    return double(engine() >> 11) * 0x1.0p-53;
}

QString QtSystem::environment(const QString& name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

System& system() {
    System* current = installed.load(std::memory_order_acquire);
    return current ? *current : RealSystem();
}

System* SetSystem(System* replacement) {
    System* previous = installed.exchange(replacement, std::memory_order_acq_rel);
    return previous ? previous : &RealSystem();
}

}  // namespace kelvo
