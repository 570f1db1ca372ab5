#include "sound.h"

#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace kelvo {

namespace {

constexpr SDL_AudioFormat kDeviceFormat = AUDIO_S16SYS;
constexpr Uint8 kDeviceChannels = 2;
static_assert(kDeviceSoundFrameBytes == 2 * kDeviceChannels);

// What real wave files use: telephone rates at the low end, studio rates at the high end. Far
// outside that the audio library's resampler sizes its buffers from the rate ratio and breaks.
constexpr quint32 kLowestRate = 1000;
constexpr quint32 kHighestRate = 384000;
constexpr quint16 kMostChannels = 8;  // 7.1

const QString kCutOff = QStringLiteral("cut off by a later sound before it started");

// ---- The audio library, loaded by the first sound ----------------------------------------

// SDL brings some thirty display and audio libraries with it. Most programs never play a sound,
// so it is opened on the first one rather than linked: its headers give the types, and these are
// the only entry points used.
#define KELVO_SDL_FUNCTIONS(X)                                                                       \
    X(GetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(RWFromConstMem) X(LoadWAV_RW)        \
    X(FreeWAV) X(NewAudioStream) X(FreeAudioStream) X(AudioStreamPut) X(AudioStreamGet)              \
    X(AudioStreamAvailable) X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice)              \
    X(QueueAudio) X(ClearQueuedAudio) X(GetQueuedAudioSize)

struct SdlAudio {
#define KELVO_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    KELVO_SDL_FUNCTIONS(KELVO_SDL_POINTER)
#undef KELVO_SDL_POINTER
    QString missing;  // why the library cannot be used; empty once it is loaded
};

SdlAudio LoadSdl() {
    SdlAudio sdl;
    QLibrary library(QStringLiteral("SDL2-2.0"), 0);
    if (!library.load()) {
        sdl.missing = QStringLiteral("sound is unavailable: the SDL 2 library cannot be loaded (%1)").arg(library.errorString());
        return sdl;
    }
    // The library stays loaded for the rest of the program: QLibrary unloads only when asked.
    bool complete = true;
#define KELVO_SDL_RESOLVE(name)                                                                   \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(library.resolve("SDL_" #name));                \
    complete = complete && sdl.name != nullptr;
    KELVO_SDL_FUNCTIONS(KELVO_SDL_RESOLVE)
#undef KELVO_SDL_RESOLVE
    if (!complete) sdl.missing = QStringLiteral("sound is unavailable: the SDL 2 library found is too old");
    return sdl;
}

// Called first on the sound thread (or by DecodeWave); every other use follows a successful call.
const SdlAudio& Sdl() {
    static const SdlAudio sdl = LoadSdl();
    return sdl;
}

QString SdlError() { return QString::fromUtf8(Sdl().GetError()); }

// ---- The file's layout, checked before the audio library sees it -------------------------

enum class Encoding : quint16 { Pcm = 0x0001, MsAdpcm = 0x0002, Float = 0x0003, ALaw = 0x0006, MuLaw = 0x0007, ImaAdpcm = 0x0011 };
constexpr quint16 kExtensibleTag = 0xFFFE;
// An extensible header names its encoding by a GUID: the old format tag followed by these bytes.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WaveLayout {
    Encoding encoding{};
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
    QByteArray format;  // the fmt chunk's body
    qsizetype dataAt = 0;
    qsizetype dataLength = 0;
};

bool IsKnownEncoding(quint16 tag) {
    for (const Encoding e : {Encoding::Pcm, Encoding::MsAdpcm, Encoding::Float, Encoding::ALaw, Encoding::MuLaw, Encoding::ImaAdpcm}) {
        if (tag == quint16(e)) return true;
    }
    return false;
}

bool IsAdpcm(Encoding e) { return e == Encoding::MsAdpcm || e == Encoding::ImaAdpcm; }

// Finds the format and data chunks. Chunks are walked as the audio library walks them (the first
// fmt and the first data chunk count, a chunk of odd length is followed by a pad byte), but every
// declared length is held against the bytes really there: a length is a claim, not a size.
Result<WaveLayout> FindChunks(const QByteArray& file) {
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    if (size < 12 || file.left(4) != "RIFF" || file.mid(8, 4) != "WAVE") return fail(QStringLiteral("not a RIFF WAVE file"));

    WaveLayout layout;
    bool haveFormat = false;
    qsizetype at = 12;
    while (true) {
        if (size - at < 8) return fail(haveFormat ? QStringLiteral("the file has no data chunk") : QStringLiteral("the file has no format chunk"));
        const QByteArray id = file.mid(at, 4);
        const quint32 length = qFromLittleEndian<quint32>(bytes + at + 4);
        const qsizetype body = at + 8;
        const qsizetype held = size - body;
        if (id == "data") {
            if (!haveFormat) return fail(QStringLiteral("the data chunk comes before the format chunk"));
            if (qint64(length) > held) {
                return fail(QStringLiteral("the data chunk claims %1 bytes but the file holds only %2 after its header").arg(length).arg(held));
            }
            layout.dataAt = body;
            layout.dataLength = qsizetype(length);
            return layout;
        }
        if (qint64(length) > held) {
            return fail(QStringLiteral("the \"%1\" chunk claims %2 bytes but the file holds only %3 after its header")
                            .arg(QString::fromLatin1(id.toPercentEncoding()))
                            .arg(length)
                            .arg(held));
        }
        if (id == "fmt " && !haveFormat) {
            layout.format = file.mid(body, qsizetype(length));
            haveFormat = true;
        }
        at = body + qsizetype(length) + (length & 1);
    }
}

Result<WaveLayout> ReadLayout(const QByteArray& file) {
    auto found = FindChunks(file);
    if (!found) return found;
    WaveLayout layout = std::move(found).value();
    const QByteArray& f = layout.format;
    const auto* fmt = reinterpret_cast<const uchar*>(f.constData());
    if (f.size() < 16) return fail(QStringLiteral("the format chunk is too short (%1 bytes; at least 16 are needed)").arg(f.size()));

    quint16 tag = qFromLittleEndian<quint16>(fmt);
    layout.channels = qFromLittleEndian<quint16>(fmt + 2);
    layout.rate = qFromLittleEndian<quint32>(fmt + 4);
    layout.blockAlign = qFromLittleEndian<quint16>(fmt + 12);
    layout.bits = qFromLittleEndian<quint16>(fmt + 14);
    if (tag == kExtensibleTag) {
        if (f.size() < 40 || qFromLittleEndian<quint16>(fmt + 16) < 22) return fail(QStringLiteral("the extensible format header is too short"));
        if (!std::equal(std::begin(kGuidTail), std::end(kGuidTail), fmt + 26)) return fail(QStringLiteral("the extensible format names an unknown encoding"));
        tag = qFromLittleEndian<quint16>(fmt + 24);
        if (tag == quint16(Encoding::MsAdpcm)) return fail(QStringLiteral("ADPCM in an extensible format header is not supported"));
    }
    if (!IsKnownEncoding(tag)) return fail(QStringLiteral("its encoding (format tag 0x%1) is not one this player knows").arg(tag, 4, 16, QLatin1Char('0')));
    layout.encoding = Encoding(tag);

    if (layout.channels < 1 || layout.channels > kMostChannels) {
        return fail(QStringLiteral("it has %1 channels (1 to %2 are supported)").arg(layout.channels).arg(kMostChannels));
    }
    if (layout.rate < kLowestRate || layout.rate > kHighestRate) {
        return fail(QStringLiteral("its sample rate of %1 Hz is outside %2 to %3 Hz").arg(layout.rate).arg(kLowestRate).arg(kHighestRate));
    }

    const auto badBits = [&] { return fail(QStringLiteral("%1 bits per sample do not fit its encoding").arg(layout.bits)); };
    switch (layout.encoding) {
    case Encoding::Pcm:
        if (layout.bits != 8 && layout.bits != 16 && layout.bits != 24 && layout.bits != 32) return badBits();
        break;
    case Encoding::Float:
        if (layout.bits != 32) return badBits();
        break;
    case Encoding::ALaw:
    case Encoding::MuLaw:
        if (layout.bits != 8) return badBits();
        break;
    case Encoding::MsAdpcm:
    case Encoding::ImaAdpcm:
        if (layout.bits != 4) return badBits();
        break;
    }

    if (IsAdpcm(layout.encoding)) {
        // A block starts with a header per channel: 7 bytes in the Microsoft variant (which has
        // at most two channels), 4 in the IMA variant, whose blocks come in whole words.
        const bool ms = layout.encoding == Encoding::MsAdpcm;
        if (ms && layout.channels > 2) return fail(QStringLiteral("ADPCM of %1 channels is not supported").arg(layout.channels));
        const int header = (ms ? 7 : 4) * layout.channels;
        if (layout.blockAlign <= header || (!ms && layout.blockAlign % 4 != 0)) {
            return fail(QStringLiteral("its block size of %1 bytes does not fit its encoding").arg(layout.blockAlign));
        }
    } else if (int(layout.blockAlign) * 8 != layout.channels * layout.bits) {
        return fail(QStringLiteral("its block size of %1 bytes does not match %2 channels of %3 bits")
                        .arg(layout.blockAlign)
                        .arg(layout.channels)
                        .arg(layout.bits));
    }

    if (layout.dataLength < layout.blockAlign) return fail(QStringLiteral("the wave file holds no sound"));
    if (layout.dataLength % layout.blockAlign != 0 && layout.blockAlign > 1) {
        // A partial last block is what a file cut short looks like.
        return fail(QStringLiteral("its data ends inside a block"));
    }
    return layout;
}

// The most frames the data can hold. An ADPCM block decodes to at most two frames from its
// header plus two from every byte of each channel.
qint64 MostFrames(const WaveLayout& layout) {
    const qint64 blocks = layout.dataLength / layout.blockAlign;
    if (!IsAdpcm(layout.encoding)) return blocks;
    return blocks * (2 + 2 * qint64(layout.blockAlign) / layout.channels);
}

// The file as the audio library will read it: the checked format chunk and the data chunk, and
// nothing else, so what it parses is exactly what was checked.
QByteArray Rebuilt(const QByteArray& file, const WaveLayout& layout) {
    const qsizetype formatLength = layout.format.size();
    const qsizetype formatPadded = formatLength + (formatLength & 1);
    QByteArray out;
    out.reserve(12 + 8 + formatPadded + 8 + layout.dataLength);
    auto u32 = [&](quint32 value) {
        char le[4];
        qToLittleEndian(value, le);
        out.append(le, 4);
    };
    out.append("RIFF");
    u32(quint32(4 + 8 + formatPadded + 8 + layout.dataLength));
    out.append("WAVEfmt ");
    u32(quint32(formatLength));
    out.append(layout.format);
    if (formatLength & 1) out.append('\0');
    out.append("data");
    u32(quint32(layout.dataLength));
    out.append(file.constData() + layout.dataAt, layout.dataLength);
    return out;
}

// ---- Decoding and converting ---------------------------------------------------------------

struct WaveDeleter {
    void operator()(Uint8* samples) const { Sdl().FreeWAV(samples); }
};
struct StreamDeleter {
    void operator()(SDL_AudioStream* stream) const { Sdl().FreeAudioStream(stream); }
};

// The decoder's defaults are lenient: it plays a truncated data chunk up to its last whole
// block. A truncated file is refused instead, since it is usually one still being written or
// one damaged in a copy, and playing part of it would hide that.
void SetDecoderHints() {
    static std::once_flag once;
    std::call_once(once, [] {
        Sdl().SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        // Opening the audio subsystem brings up the event subsystem, which would otherwise
        // install its own SIGINT and SIGTERM handlers in a program that owns its signals.
        Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    });
}

// Converts a quarter of a second at a time, so a sound that has been superseded is dropped
// within a moment and the library's work buffers stay small.
Result<QByteArray> Convert(const SDL_AudioSpec& layout, const Uint8* samples, Uint32 length, const std::function<bool()>& abandoned) {
    const int frameBytes = int(SDL_AUDIO_BITSIZE(layout.format) / 8) * layout.channels;
    if (frameBytes <= 0 || layout.freq <= 0) return fail(QStringLiteral("the wave file's format is damaged"));
    length -= length % Uint32(frameBytes);
    const qint64 wanted = qint64(length / Uint32(frameBytes)) * kDeviceSoundRate / layout.freq * kDeviceSoundFrameBytes;
    if (wanted > kMaxConvertedSoundBytes) return fail(QStringLiteral("the sound is too long to play"));
    if (wanted == 0) return fail(QStringLiteral("the wave file holds no sound"));
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        Sdl().NewAudioStream(layout.format, layout.channels, layout.freq, kDeviceFormat, kDeviceChannels, kDeviceSoundRate));
    if (!stream) return fail(QStringLiteral("its sample format cannot be converted (%1)").arg(SdlError()));

    const auto failed = [] { return fail(QStringLiteral("its samples cannot be converted (%1)").arg(SdlError())); };
    const qint64 slack = kDeviceSoundRate * kDeviceSoundFrameBytes;
    QByteArray out;
    out.reserve(qsizetype(wanted + slack));
    auto drain = [&]() -> bool {
        const int available = Sdl().AudioStreamAvailable(stream.get());
        if (out.size() + available > wanted + slack) return false;
        const qsizetype at = out.size();
        out.resize(at + available);
        const int got = Sdl().AudioStreamGet(stream.get(), out.data() + at, available);
        out.truncate(at + std::max(got, 0));
        return got >= 0;
    };

    const Uint32 piece = Uint32(frameBytes) * Uint32(std::max(1, layout.freq / 4));
    for (Uint32 at = 0; at < length; at += piece) {
        if (abandoned()) return fail(kCutOff);
        if (Sdl().AudioStreamPut(stream.get(), samples + at, int(std::min(piece, length - at))) != 0 || !drain()) return failed();
    }
    // The stream keeps the last few hundred frames back for its resampling filter, and flushing
    // it does not give them up when the sound went in as whole pieces. Silence after the sound
    // pushes them out; the result is then cut to the sound's own length.
    const QByteArray silence(qsizetype(piece), layout.format == AUDIO_U8 ? char(0x80) : '\0');
    for (int pushes = 0; out.size() < wanted; ++pushes) {
        if (pushes == 16) return fail(QStringLiteral("its samples cannot be converted (the converter held them back)"));
        if (Sdl().AudioStreamPut(stream.get(), silence.constData(), int(silence.size())) != 0 || !drain()) return failed();
    }
    out.truncate(qsizetype(wanted));
    return out;
}

Result<QByteArray> DecodeUnless(const QByteArray& file, const std::function<bool()>& abandoned) {
    if (file.size() > kMaxWaveFileBytes) return fail(QStringLiteral("too large (%1 bytes; at most %2 are read)").arg(file.size()).arg(kMaxWaveFileBytes));
    auto layout = ReadLayout(file);
    if (!layout) return Error{layout.error()};
    const double converted = double(MostFrames(*layout)) * kDeviceSoundRate / layout->rate * kDeviceSoundFrameBytes;
    if (converted > double(kMaxConvertedSoundBytes)) return fail(QStringLiteral("the sound is too long to play"));
    if (abandoned()) return fail(kCutOff);
    if (const QString& missing = Sdl().missing; !missing.isEmpty()) return fail(missing);

    SetDecoderHints();
    const QByteArray checked = Rebuilt(file, *layout);
    SDL_RWops* source = Sdl().RWFromConstMem(checked.constData(), int(checked.size()));
    if (!source) return fail(SdlError());
    SDL_AudioSpec decoded{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!Sdl().LoadWAV_RW(source, 1, &decoded, &raw, &length)) return fail(QStringLiteral("not a playable wave file (%1)").arg(SdlError()));
    const std::unique_ptr<Uint8, WaveDeleter> samples(raw);
    if (length == 0) return fail(QStringLiteral("the wave file holds no sound"));
    return Convert(decoded, samples.get(), length, abandoned);
}

Result<QByteArray> ReadWaveBytes(const QString& path) {
    auto bytes = ReadFileAtMost(path, kMaxWaveFileBytes);
    if (bytes && bytes->isEmpty()) return fail(QStringLiteral("the file is empty"));
    return bytes;
}

// ---- The device and the sound thread -----------------------------------------------------

// The one output device. It is opened by the first sound and kept, so later sounds start
// without the delay of opening it again; when opening fails (no audio service is running) the
// next sound tries again. Only the sound thread opens, fills and closes it.
class OutputDevice {
public:
    ~OutputDevice() {
        if (device_ == 0) return;
        Sdl().CloseAudioDevice(device_);
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }

    Status play(const QByteArray& samples) {
        if (Status opened = open(); !opened) return opened;
        // Clearing first makes a new sound cut off the one still playing.
        Sdl().ClearQueuedAudio(device_);
        if (Sdl().QueueAudio(device_, samples.constData(), Uint32(samples.size())) != 0) {
            return fail(QStringLiteral("the sound device refused the sound (%1)").arg(SdlError()));
        }
        Sdl().PauseAudioDevice(device_, 0);
        return ok();
    }

    // The queue takes the device's own lock, so this may be asked from any thread.
    qint64 queued() const {
        const SDL_AudioDeviceID device = device_;
        return device == 0 ? 0 : qint64(Sdl().GetQueuedAudioSize(device));
    }

private:
    Status open() {
        if (device_ != 0) return ok();
        if (const QString& missing = Sdl().missing; !missing.isEmpty()) return fail(missing);
        SetDecoderHints();
        if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return fail(QStringLiteral("no sound output is available (%1)").arg(SdlError()));
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kDeviceSoundRate;
        wanted.format = kDeviceFormat;
        wanted.channels = kDeviceChannels;
        wanted.samples = 1024;  // about 21 ms: short enough that a click sounds at once
        SDL_AudioSpec obtained{};
        const SDL_AudioDeviceID device = Sdl().OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) {
            const QString reason = SdlError();
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
            return fail(QStringLiteral("the sound device cannot be opened (%1)").arg(reason));
        }
        device_ = device;
        return ok();
    }

    std::atomic<SDL_AudioDeviceID> device_{0};
};

// One thread reads, checks, converts and queues the sounds, one at a time. Only the newest
// request matters: a request still waiting when a newer one arrives is answered as cut off, and
// one being converted notices the newer one between pieces and stops.
class SoundThread {
public:
    ~SoundThread() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    SoundOutcome play(const QString& path) {
        std::promise<Status> promise;
        SoundOutcome outcome = promise.get_future().share();
        {
            const std::lock_guard lock(mutex_);
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
            if (pending_) pending_->promise.set_value(fail(cannotPlay(pending_->path, kCutOff)));
            pending_.emplace(Request{path, std::move(promise)});
            ++newest_;
        }
        wake_.notify_all();
        return outcome;
    }

    void hold() {
        const std::lock_guard lock(mutex_);
        ++holds_;
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            --holds_;
        }
        wake_.notify_all();
    }

    qint64 queued() const { return device_.queued(); }

private:
    struct Request {
        QString path;
        std::promise<Status> promise;
    };

    static QString cannotPlay(const QString& path, const QString& reason) { return QStringLiteral("cannot play %1: %2").arg(path, reason); }

    void run() {
        while (true) {
            std::optional<Request> request;
            quint64 number = 0;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || (pending_ && holds_ == 0); });
                if (stopping_) {
                    if (pending_) pending_->promise.set_value(fail(cannotPlay(pending_->path, QStringLiteral("the program is ending"))));
                    return;
                }
                request.swap(pending_);
                number = newest_;
            }
            const Status played = playNow(request->path, number);
            request->promise.set_value(played ? ok() : fail(cannotPlay(request->path, played.error())));
        }
    }

    bool superseded(quint64 number) {
        const std::lock_guard lock(mutex_);
        return stopping_ || newest_ != number;
    }

    Status playNow(const QString& path, quint64 number) {
        auto bytes = ReadWaveBytes(path);
        if (!bytes) return Error{bytes.error()};
        auto samples = DecodeUnless(*bytes, [&] { return superseded(number); });
        if (!samples) return Error{samples.error()};
        if (superseded(number)) return fail(kCutOff);
        return device_.play(*samples);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    quint64 newest_ = 0;
    int holds_ = 0;
    bool stopping_ = false;
    OutputDevice device_;  // declared before the thread, so it is closed after the thread ends
    std::thread worker_;
};

SoundThread& Sounds() {
    static SoundThread thread;
    return thread;
}

std::atomic<SoundPlayer*> installed{nullptr};

WaveFilePlayer& RealPlayer() {
    static WaveFilePlayer real;
    return real;
}

}  // namespace

Result<QByteArray> DecodeWave(const QByteArray& file) {
    return DecodeUnless(file, [] { return false; });
}

SoundOutcome PlayWaveFile(const QString& path) { return Sounds().play(path); }

qint64 QueuedSoundBytes() { return Sounds().queued(); }

SoundThreadHold::SoundThreadHold() { Sounds().hold(); }
SoundThreadHold::~SoundThreadHold() { Sounds().release(); }

SoundPlayer& soundPlayer() {
    SoundPlayer* current = installed.load(std::memory_order_acquire);
    return current ? *current : RealPlayer();
}

SoundPlayer* SetSoundPlayer(SoundPlayer* replacement) {
    SoundPlayer* previous = installed.exchange(replacement, std::memory_order_acq_rel);
    return previous ? previous : &RealPlayer();
}

}  // namespace kelvo
