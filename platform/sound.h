#pragma once
// Wave sounds, played on one audio device that stays open once the first sound has opened it.
// A file is read, checked and converted on a sound thread of its own, so a long sound never holds
// up the window that asked for it. Starting a sound cuts off the one still playing, so quick
// steps of an interaction never pile up behind each other. Controls play through soundPlayer();
// tests install a double with SetSoundPlayer and never touch the audio device.

#include "result.h"

#include <QByteArray>
#include <QString>

#include <future>

namespace kelvo {

// The largest wave file PlayWaveFile reads; anything larger is refused unread.
inline constexpr qint64 kMaxWaveFileBytes = 16 * 1024 * 1024;

// Sounds go to the device as 16-bit signed stereo at this rate, in the machine's byte order.
inline constexpr int kDeviceSoundRate = 48000;
inline constexpr int kDeviceSoundFrameBytes = 4;
// The longest sound as converted for the device: a little under six minutes. A small file of few
// bits at a low rate grows many times over when converted, so the bound is on the result.
inline constexpr qint64 kMaxConvertedSoundBytes = 64 * 1024 * 1024;

// Checks a whole RIFF WAVE file held in memory (PCM, IEEE float, A-law, mu-law or ADPCM) and
// converts its samples to the device's format. Every field of the format is checked against what
// real wave files use (1 to 8 channels, 1 to 384 kHz, the bits and block size each encoding
// has, a data chunk that the file really holds and that has at least one whole block) and the
// converted size is bounded before any sample is decoded, so a hostile header can neither crash
// the decoder nor make it reserve memory the file does not justify. A damaged, truncated or
// unsupported file fails with the reason. Bytes after the data chunk, such as the tail of a
// longer file written earlier, are ignored. Safe to call from any thread.
Result<QByteArray> DecodeWave(const QByteArray& file);

// What became of one PlayWaveFile call, known once the sound thread has dealt with it: success
// when the sound went to the device, otherwise why it stayed silent.
using SoundOutcome = std::shared_future<Status>;

// Plays a wave file and returns at once; reading, checking and converting happen on the sound
// thread. A missing, empty, oversized or unplayable file, or a machine without a usable audio
// device, plays nothing and leaves the sound that is playing alone. A sound that is still
// waiting to start or being converted when the next one is started is dropped, since it would be
// cut off the moment it began. Safe to call from any thread.
SoundOutcome PlayWaveFile(const QString& path);

// How many bytes of converted sound the device has still to play; 0 before the first sound.
qint64 QueuedSoundBytes();

// While one of these lives the sound thread takes up no new sound, so a test can line several
// sounds up and see which of them plays, without racing the thread.
class SoundThreadHold {
public:
    SoundThreadHold();
    ~SoundThreadHold();
    SoundThreadHold(const SoundThreadHold&) = delete;
    SoundThreadHold& operator=(const SoundThreadHold&) = delete;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound. Fails only when the request itself cannot be made; what becomes of the
    // sound later is not reported, as a control does not wait for its sounds.
    virtual Status play(const QString& path) = 0;
};

// The real player: PlayWaveFile.
class WaveFilePlayer : public SoundPlayer {
public:
    Status play(const QString& path) override {
        (void)PlayWaveFile(path);
        return ok();
    }
};

// The player every control uses; the real one unless a test installed another.
SoundPlayer& soundPlayer();
// Installs `replacement` (not owned) and returns the previous one; nullptr restores the real player.
SoundPlayer* SetSoundPlayer(SoundPlayer* replacement);

}  // namespace kelvo
