// Starting a long custom sound: the call a button makes on the UI thread, beside reading and
// converting the same file on the calling thread, which is what the call cost while it did that
// work itself. The file is 90 seconds of 16-bit stereo at 44.1 kHz, 15.9 MB.
#include "bench_main.h"
#include "sound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

QByteArray Le32(quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

const QString& LongWave() {
    static QTemporaryDir dir;
    static const QString path = [] {
        constexpr quint32 rate = 44100, frames = 90 * rate, dataBytes = frames * 4;
        QByteArray data(qsizetype(dataBytes), Qt::Uninitialized);
        for (quint32 i = 0; i < frames * 2; ++i) qToLittleEndian(qint16((i * 37) % 16000 - 8000), data.data() + i * 2);
        const QByteArray fmt = QByteArray("fmt ") + Le32(16) + QByteArray("\x01\x00\x02\x00", 4) + Le32(rate) + Le32(rate * 4) +
                               QByteArray("\x04\x00\x10\x00", 4);
        const QByteArray file = "RIFF" + Le32(4 + quint32(fmt.size()) + 8 + dataBytes) + "WAVE" + fmt + "data" + Le32(dataBytes) + data;
        const QString name = QDir(dir.path()).filePath(QStringLiteral("ninety-seconds.wav"));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) qFatal("cannot write %s", qPrintable(name));
        return name;
    }();
    return path;
}

void PlayLongWave(benchmark::State& state) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    const QString& path = LongWave();
    kelvo::SoundOutcome last;
    for (auto _ : state) last = kelvo::PlayWaveFile(path);
    last.wait();
}

void ReadAndConvertLongWave(benchmark::State& state) {
    const QString& path = LongWave();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return state.SkipWithError("cannot read the wave file");
        const auto converted = kelvo::DecodeWave(file.readAll());
        if (!converted) return state.SkipWithError(qPrintable(converted.error()));
        benchmark::DoNotOptimize(converted->constData());
    }
}

}  // namespace

BENCHMARK(PlayLongWave)->Name("Play 90 s custom sound/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadAndConvertLongWave)->Name("Play 90 s custom sound/read and convert on the caller")->Unit(benchmark::kMillisecond);
