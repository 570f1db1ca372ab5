#pragma once
// Short wave sounds, played asynchronously on one audio device that stays open once the first
// sound has opened it. Starting a sound cuts off the one still playing, so quick steps of an
// interaction never pile up behind each other. Controls play through soundPlayer(); tests
// install a double with SetSoundPlayer and never touch the audio device.

#include "result.h"

#include <QString>

namespace kelvo {

// The largest wave file PlayWaveFile reads; anything larger is refused unread.
inline constexpr qint64 kMaxWaveFileBytes = 16 * 1024 * 1024;

// Plays a RIFF WAVE file (PCM, IEEE float, A-law, mu-law or ADPCM) and returns at once. A
// missing, empty, truncated, malformed or oversized file plays nothing and fails with the
// reason; so does a machine without a usable audio device. A file that cannot be played leaves
// the sound that is playing alone. Bytes after the data chunk, such as the tail of a longer file
// written earlier, are ignored. Safe to call from any thread.
Status PlayWaveFile(const QString& path);

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual Status play(const QString& path) = 0;
};

// The real player: PlayWaveFile.
class WaveFilePlayer : public SoundPlayer {
public:
    Status play(const QString& path) override { return PlayWaveFile(path); }
};

// The player every control uses; the real one unless a test installed another.
SoundPlayer& soundPlayer();
// Installs `replacement` (not owned) and returns the previous one; nullptr restores the real player.
SoundPlayer* SetSoundPlayer(SoundPlayer* replacement);

}  // namespace kelvo
