#include "timer.h"

#include <algorithm>

namespace kelvo {

namespace {

// Below this interval the default coarse timer may fire up to 5 % late, which short animation
// steps notice; longer intervals let the system batch wake-ups.
constexpr int kPreciseBelowMs = 20;

}  // namespace

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), interval_(std::max(0, intervalMs)), enabled_(enabled) {
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
    apply();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    apply();
}

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    apply();
}

void Timer::tick() {
    // The handler runs from a copy: a handler may replace itself or close the control that owns
    // this timer, and the one running must outlive that.
    if (!handler_) return;
    const auto handler = handler_;
    handler();
}

void Timer::apply() {
    if (!enabled_ || interval_ <= 0) {
        timer_.stop();
        return;
    }
    // A new interval starts a fresh countdown, as it does for any timer the controls' users know.
    timer_.setTimerType(interval_ < kPreciseBelowMs ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer_.start(interval_);
}

}  // namespace kelvo
