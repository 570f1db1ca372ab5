#include "hovertracker.h"

#include <algorithm>

namespace kelvo {

HoverTracker& HoverTracker::instance() {
    static HoverTracker* tracker = new HoverTracker;  // lives as long as the process's event loop
    return *tracker;
}

HoverTracker::HoverTracker() {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &HoverTracker::fire);
}

bool HoverTracker::tracks(const QObject* owner) const {
    return std::any_of(clients_.begin(), clients_.end(), [owner](const HoverClient* client) { return client->owner_.data() == owner; });
}

void HoverTracker::enable(HoverClient* client) {
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
    if (!timer_.isActive()) timer_.start(interval_);
}

void HoverTracker::disable(HoverClient* client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
    if (clients_.empty()) timer_.stop();
}

void HoverTracker::wake() {
    quietTicks_ = 0;
    // Only a change of period restarts the countdown; a stream of moves must not keep postponing the poll.
    if (interval_ != kActivePollMs) setInterval(kActivePollMs);
}

void HoverTracker::setInterval(int ms) {
    interval_ = ms;
    if (timer_.isActive()) timer_.start(interval_);
}

void HoverTracker::noteTick() {
    if (++quietTicks_ >= kQuietTicksBeforeResting && interval_ != kRestingPollMs) setInterval(kRestingPollMs);
}

void HoverTracker::fire() {
    // A tick may switch clients off, enable others or delete controls: the round works from a copy
    // and asks each client's owner whether it still exists.
    std::vector<std::pair<HoverClient*, QPointer<QObject>>> round;
    for (HoverClient* client : clients_) round.emplace_back(client, client->owner_);
    for (auto& [client, owner] : round) {
        if (!owner || std::find(clients_.begin(), clients_.end(), client) == clients_.end()) continue;
        const auto tick = client->tick_;
        tick();
    }
    noteTick();
}

HoverClient::HoverClient(QObject* owner, std::function<void()> tick, bool enabled) : owner_(owner), tick_(std::move(tick)) {
    setEnabled(enabled);
}

HoverClient::~HoverClient() { HoverTracker::instance().disable(this); }

void HoverClient::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) HoverTracker::instance().enable(this);
    else HoverTracker::instance().disable(this);
}

void HoverClient::wake() {
    HoverTracker::instance().wake();
    setEnabled(true);
}

}  // namespace kelvo
