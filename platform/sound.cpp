#include "sound.h"

#include "wholefile.h"

#include <atomic>
#include <memory>
#include <mutex>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace kelvo {

namespace {

// Every sound is converted to one format the device is opened with; the audio library converts
// that to whatever the hardware wants, so the device never has to be reopened for a new sound.
constexpr int kDeviceRate = 48000;
constexpr SDL_AudioFormat kDeviceFormat = AUDIO_S16SYS;
constexpr Uint8 kDeviceChannels = 2;
constexpr int kDeviceBytesPerFrame = 2 * kDeviceChannels;
// A small file of few bits at a low rate grows many times over when converted; this bounds the
// converted sound at about six minutes, far more than any control's sound needs.
constexpr double kMaxConvertedBytes = 64.0 * 1024 * 1024;

QString SdlError() { return QString::fromUtf8(SDL_GetError()); }

struct WaveDeleter {
    void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};
struct StreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

struct DecodedWave {
    SDL_AudioSpec layout{};
    std::unique_ptr<Uint8, WaveDeleter> samples;
    Uint32 length = 0;
};

// The decoder's defaults are lenient: it plays a truncated data chunk up to its last whole
// block. A truncated file here is refused instead, since it is usually one still being written
// or one damaged in a copy, and playing part of it would hide that.
void SetDecoderHints() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        // Opening the audio subsystem brings up the event subsystem, which would otherwise
        // install its own SIGINT and SIGTERM handlers in a program that owns its signals.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    });
}

Result<QByteArray> ReadWaveBytes(const QString& path) {
    auto bytes = ReadFileAtMost(path, kMaxWaveFileBytes);
    if (bytes && bytes->isEmpty()) return fail(QStringLiteral("the file is empty"));
    return bytes;
}

Result<DecodedWave> Decode(const QByteArray& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (!source) return fail(SdlError());
    DecodedWave wave;
    Uint8* samples = nullptr;
    if (!SDL_LoadWAV_RW(source, 1, &wave.layout, &samples, &wave.length)) {
        return fail(QStringLiteral("not a playable wave file (%1)").arg(SdlError()));
    }
    wave.samples.reset(samples);
    if (wave.length == 0) return fail(QStringLiteral("the wave file holds no sound"));
    if (wave.layout.freq <= 0 || wave.layout.channels == 0) return fail(QStringLiteral("the wave file's format is damaged"));
    return wave;
}

Result<QByteArray> ConvertForDevice(const DecodedWave& wave) {
    const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(wave.layout.format) / 8) * wave.layout.channels;
    if (bytesPerFrame <= 0) return fail(QStringLiteral("the wave file's format is damaged"));
    const double frames = double(wave.length / Uint32(bytesPerFrame));
    const double converted = frames * kDeviceRate / wave.layout.freq * kDeviceBytesPerFrame;
    if (converted > kMaxConvertedBytes) return fail(QStringLiteral("the sound is too long to play"));

    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
        wave.layout.format, wave.layout.channels, wave.layout.freq, kDeviceFormat, kDeviceChannels, kDeviceRate));
    if (!stream) return fail(QStringLiteral("its sample format cannot be converted (%1)").arg(SdlError()));
    if (SDL_AudioStreamPut(stream.get(), wave.samples.get(), int(wave.length)) != 0 || SDL_AudioStreamFlush(stream.get()) != 0) {
        return fail(QStringLiteral("its samples cannot be converted (%1)").arg(SdlError()));
    }
    QByteArray out(SDL_AudioStreamAvailable(stream.get()), Qt::Uninitialized);
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), int(out.size()));
    if (got < 0) return fail(QStringLiteral("its samples cannot be converted (%1)").arg(SdlError()));
    out.truncate(got);
    if (out.isEmpty()) return fail(QStringLiteral("the wave file holds no sound"));
    return out;
}

// The one output device. It is opened by the first sound and kept, so later sounds start
// without the delay of opening it again; when opening fails (no audio service is running) the
// next sound tries again.
class OutputDevice {
public:
    ~OutputDevice() {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Status play(const QByteArray& samples) {
        if (Status opened = open(); !opened) return opened;
        // Clearing first makes a new sound cut off the one still playing.
        SDL_ClearQueuedAudio(device_);
        if (SDL_QueueAudio(device_, samples.constData(), Uint32(samples.size())) != 0) {
            return fail(QStringLiteral("the sound device refused the sound (%1)").arg(SdlError()));
        }
        SDL_PauseAudioDevice(device_, 0);
        return ok();
    }

private:
    Status open() {
        if (device_ != 0) return ok();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return fail(QStringLiteral("no sound output is available (%1)").arg(SdlError()));
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kDeviceRate;
        wanted.format = kDeviceFormat;
        wanted.channels = kDeviceChannels;
        wanted.samples = 1024;  // about 21 ms: short enough that a click sounds at once
        SDL_AudioSpec obtained{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            const QString reason = SdlError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail(QStringLiteral("the sound device cannot be opened (%1)").arg(reason));
        }
        return ok();
    }

    SDL_AudioDeviceID device_ = 0;
};

std::mutex deviceMutex;

OutputDevice& Device() {
    static OutputDevice device;
    return device;
}

std::atomic<SoundPlayer*> installed{nullptr};

WaveFilePlayer& RealPlayer() {
    static WaveFilePlayer real;
    return real;
}

}  // namespace

Status PlayWaveFile(const QString& path) {
    auto failure = [&](const QString& reason) { return fail(QStringLiteral("cannot play %1: %2").arg(path, reason)); };
    auto bytes = ReadWaveBytes(path);
    if (!bytes) return failure(bytes.error());

    // The audio library keeps its hints and its last error per process, so one sound at a time
    // goes through it.
    const std::lock_guard lock(deviceMutex);
    SetDecoderHints();
    auto wave = Decode(*bytes);
    if (!wave) return failure(wave.error());
    auto samples = ConvertForDevice(*wave);
    if (!samples) return failure(samples.error());
    if (Status played = Device().play(*samples); !played) return failure(played.error());
    return ok();
}

SoundPlayer& soundPlayer() {
    SoundPlayer* current = installed.load(std::memory_order_acquire);
    return current ? *current : RealPlayer();
}

SoundPlayer* SetSoundPlayer(SoundPlayer* replacement) {
    SoundPlayer* previous = installed.exchange(replacement, std::memory_order_acq_rel);
    return previous ? previous : &RealPlayer();
}

}  // namespace kelvo
