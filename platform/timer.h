#pragma once
// A timer as the controls use it: an enabled flag and an interval in milliseconds, ticking on the
// user-interface thread. An interval of 0 stops it. Tests call tick() directly instead of waiting.

#include "kelvoexport.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace kelvo {

class KELVO_EXPORT Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs = 0, bool enabled = false, QObject* parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setInterval(int ms);
    int interval() const { return interval_; }
    bool isRunning() const { return timer_.isActive(); }  // enabled with a positive interval

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    void tick();  // runs the handler once, as a real tick would

private:
    void apply();

    QTimer timer_;
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace kelvo
