#pragma once
// Hover tracking for every Kelvo control in the process, on one timer.
//
// Each control asks where the pointer is on a fast timer of its own, and a window of fifty controls
// polled that way would make thousands of display-server round trips a second. Here a control holds
// a HoverClient instead: enabled, it is ticked by the one process-wide timer; switched off (as a
// control does once the pointer has left it), it costs nothing. The window system reports entering
// and leaving at once, and the controls wake their clients then, so the timer is a backstop: it
// polls every 15 ms while the pointer moves and every 250 ms once it has rested for a few ticks,
// for what no event reports, such as a host moving a control away under a still pointer. With no
// client enabled the timer stops.

#include "kelvoexport.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace kelvo {

class HoverClient;

/// The process-wide hover poller: one timer serves every control that watches the pointer, fast while the pointer moves, slower once it rests.
class KELVO_EXPORT HoverTracker : public QObject {
    Q_OBJECT
public:
    /// The poll period while the pointer moves, in milliseconds.
    static constexpr int kActivePollMs = 15;
    /// The poll period once the pointer rests, in milliseconds.
    static constexpr int kRestingPollMs = 250;
    /// How many polls without movement make the pointer rest.
    static constexpr int kQuietTicksBeforeResting = 4;

    /// The tracker of this process.
    static HoverTracker& instance();

    /// The current poll period in milliseconds.
    int interval() const { return interval_; }
    /// Whether the tracker is polling: at least one client is enabled.
    bool running() const { return timer_.isActive(); }
    /// One poll, as the timer makes it: every enabled client's tick, then the choice of the next period.
    void poll() { fire(); }
    /// How many clients are enabled.
    std::size_t enabledClients() const { return clients_.size(); }
    /// Whether the tracker polls the control `owner` (an enabled client of it).
    bool tracks(const QObject* owner) const;

private:
    friend class HoverClient;
    HoverTracker();
    void enable(HoverClient* client);
    void disable(HoverClient* client);
    void wake();
    void fire();
    void noteTick();
    void setInterval(int ms);

    QTimer timer_;
    std::vector<HoverClient*> clients_;  // the enabled ones
    int interval_ = kActivePollMs;
    int quietTicks_ = 0;
};

/// A control's share of the tracker: its tick, run on every poll while it is enabled.
class KELVO_EXPORT HoverClient {
public:
    /// A client of the process's tracker that runs `tick` on each poll while enabled; the owner is the control it serves.
    HoverClient(QObject* owner, std::function<void()> tick, bool enabled);
    ~HoverClient();
    HoverClient(const HoverClient&) = delete;
    HoverClient& operator=(const HoverClient&) = delete;

    /// Starts or stops this client's ticks.
    void setEnabled(bool enabled);
    /// Whether this client ticks.
    bool isEnabled() const { return enabled_; }
    /// The pointer entered, left or moved: enabled, and polled fast again.
    void wake();
    /// The period of the polls while this client is enabled.
    int interval() const { return HoverTracker::instance().interval(); }

private:
    friend class HoverTracker;
    QPointer<QObject> owner_;
    std::function<void()> tick_;
    bool enabled_ = false;
};

}  // namespace kelvo
