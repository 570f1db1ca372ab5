// The sound layer of a build without SDL (KELVO_WITH_SOUND=OFF): every sound call reports that
// this build has no sound, and nothing else changes. Controls still write their work files and
// raise their events; only the playing stays silent.
#include "sound.h"

#include <atomic>

namespace kelvo {

namespace {

Error Unavailable() { return fail(QStringLiteral("sound is unavailable: this build of Kelvo has no sound output")); }

std::atomic<SoundPlayer*> installed{nullptr};

WaveFilePlayer& RealPlayer() {
    static WaveFilePlayer real;
    return real;
}

}  // namespace

Result<QByteArray> DecodeWave(const QByteArray&) { return Unavailable(); }

SoundOutcome PlayWaveFile(const QString&) {
    std::promise<Status> outcome;
    outcome.set_value(Unavailable());
    return outcome.get_future().share();
}

qint64 QueuedSoundBytes() { return 0; }

SoundThreadHold::SoundThreadHold() = default;
SoundThreadHold::~SoundThreadHold() = default;

SoundPlayer& soundPlayer() {
    SoundPlayer* current = installed.load(std::memory_order_acquire);
    return current ? *current : RealPlayer();
}

SoundPlayer* SetSoundPlayer(SoundPlayer* replacement) {
    SoundPlayer* previous = installed.exchange(replacement, std::memory_order_acq_rel);
    return previous ? previous : &RealPlayer();
}

}  // namespace kelvo
