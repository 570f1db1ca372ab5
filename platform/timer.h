#pragma once
// A timer as the controls use it: an enabled flag and an interval in milliseconds, ticking on the
// user-interface thread. An interval of 0 stops it. Tests call tick() directly instead of waiting.

#include "kelvoexport.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace kelvo {

/// A timer with an interval and an enabled flag: it ticks while enabled with a positive interval.
class KELVO_EXPORT Timer : public QObject {
    Q_OBJECT
public:
    /// A timer that is not yet running unless enabled with a positive interval.
    explicit Timer(int intervalMs = 0, bool enabled = false, QObject* parent = nullptr);

    /// Starts or stops the ticks; a disabled timer keeps its interval.
    void setEnabled(bool enabled);
    /// Whether the timer is enabled.
    bool isEnabled() const { return enabled_; }
    /// Sets the interval in milliseconds; 0 stops the ticks until another is set.
    void setInterval(int ms);
    /// The interval in milliseconds.
    int interval() const { return interval_; }
    /// Whether ticks are coming: enabled with a positive interval.
    bool isRunning() const { return timer_.isActive(); }  // enabled with a positive interval

    /// What each tick runs.
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    /// Runs the handler once, as a real tick would.
    void tick();  // runs the handler once, as a real tick would

private:
    void apply();

    QTimer timer_;
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace kelvo
