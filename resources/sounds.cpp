// The button's ten built-in sounds, custom/101.wav to custom/110.wav: clicks, soft blips, a rising
// and a falling blip for the pointer coming in and going out, two two-note chimes, a pop and a
// double tick. Each is a sum of a few decaying tones and a little filtered noise, rendered at
// 12000 samples per second into 8-bit unsigned mono PCM.
//
// Hosts and settings files refer to the sounds by id, and the work file a sound is copied to keeps
// the bytes of a longer sound beyond a shorter one's end, so every file has exactly the length the
// button has always shipped with; the sample counts below are those lengths less the header.
//
// Every sound starts and ends at the silent level 128 with smooth envelopes, so nothing clicks when
// the sound starts, ends or is cut off by the next one, and every sound is scaled to the same
// moderate peak, well away from clipping.

#include "resgen.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kelvo::resgen {

namespace {

constexpr int kSampleRate = 12000;
constexpr int kHeaderBytes = 44;
// The peak every sound is scaled to, as a fraction of full scale: loud enough to hear over a fan,
// soft enough not to startle, and never clipped.
constexpr double kPeak = 0.55;
// The last few milliseconds fade to silence, whatever the tones are doing, so a sound whose
// tones still ring at its end does not stop with a click.
constexpr double kFadeOutSeconds = 0.012;

// One voice of a sound: a sine with an optional second harmonic whose pitch glides exponentially
// from `from` to `to` over `glide` seconds, rising in a raised-cosine attack and then decaying
// exponentially with time constant `decay`.
struct Tone {
    double start = 0;  // seconds from the beginning of the sound
    double from = 0, to = 0;  // Hz
    double glide = 0;  // seconds; 0 holds `from`
    double level = 0;
    double attack = 0.004;  // seconds
    double decay = 0.05;    // seconds
    double overtone = 0;    // level of the second harmonic, relative to the fundamental
};

// A burst of noise softened by a one-pole low-pass filter, for the body of a click.
struct Noise {
    double start = 0;
    double level = 0;
    double attack = 0.001;
    double decay = 0.004;
    double smoothing = 0.5;  // 0 keeps the noise white; towards 1 it darkens
};

struct SoundDesign {
    int id = 0;
    int samples = 0;
    std::vector<Tone> tones;
    std::vector<Noise> noises;
};

double Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

void AddTone(std::vector<double>& out, const Tone& tone) {
    const int first = int(std::lround(tone.start * kSampleRate));
    double phase = 0;
    for (int i = std::max(first, 0); i < int(out.size()); ++i) {
        const double t = double(i - first) / kSampleRate;
        const double progress = tone.glide > 0 ? std::min(t / tone.glide, 1.0) : 0.0;
        const double frequency = tone.from * std::pow(tone.to / tone.from, progress);
        const double voice = std::sin(phase) + tone.overtone * std::sin(2 * phase);
        out[std::size_t(i)] += tone.level * Envelope(t, tone.attack, tone.decay) * voice;
        phase = std::fmod(phase + 2 * std::numbers::pi * frequency / kSampleRate, 2 * std::numbers::pi);
    }
}

void AddNoise(std::vector<double>& out, const Noise& noise) {
    // A fixed linear congruential generator, so the noise is the same on every machine and build.
    std::uint32_t state = 0x2545F491u;
    double filtered = 0;
    const int first = int(std::lround(noise.start * kSampleRate));
    for (int i = std::max(first, 0); i < int(out.size()); ++i) {
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 23) - 1.0;
        filtered = noise.smoothing * filtered + (1 - noise.smoothing) * white;
        const double t = double(i - first) / kSampleRate;
        out[std::size_t(i)] += noise.level * Envelope(t, noise.attack, noise.decay) * filtered;
    }
}

QByteArray Render(const SoundDesign& design) {
    std::vector<double> mix(std::size_t(design.samples), 0.0);
    for (const Tone& tone : design.tones) AddTone(mix, tone);
    for (const Noise& noise : design.noises) AddNoise(mix, noise);

    const int fadeSamples = int(kFadeOutSeconds * kSampleRate);
    for (int k = 0; k < fadeSamples; ++k) {
        const double remaining = double(k) / fadeSamples;  // 0 at the last sample
        mix[mix.size() - 1 - std::size_t(k)] *= 0.5 - 0.5 * std::cos(std::numbers::pi * remaining);
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? kPeak / peak : 0;

    QByteArray data(design.samples, Qt::Uninitialized);
    for (int i = 0; i < design.samples; ++i) {
        const long level = 128 + std::lround(mix[std::size_t(i)] * gain * 127);
        data[i] = char(std::clamp(level, 0L, 255L));
    }
    return data;
}

QByteArray WaveFile(const QByteArray& data) {
    QByteArray out(kHeaderBytes, '\0');
    char* h = out.data();
    auto put16 = [&](int at, std::uint16_t v) { qToLittleEndian(v, h + at); };
    auto put32 = [&](int at, std::uint32_t v) { qToLittleEndian(v, h + at); };
    std::copy_n("RIFF", 4, h);
    put32(4, std::uint32_t(36 + data.size()));
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(16, 16);           // size of the format chunk
    put16(20, 1);            // PCM
    put16(22, 1);            // one channel
    put32(24, kSampleRate);  // samples per second
    put32(28, kSampleRate);  // bytes per second
    put16(32, 1);            // bytes per sample frame
    put16(34, 8);            // bits per sample
    std::copy_n("data", 4, h + 36);
    put32(40, std::uint32_t(data.size()));
    // Every data length here is even, so the data chunk needs no pad byte.
    return out + data;
}

std::vector<SoundDesign> Designs() {
    return {
        // 1: a crisp click, a bright tick over a short breath of noise.
        {101, 1644, {{0, 1900, 1900, 0, 0.45, 0.0015, 0.010, 0.2}, {0, 950, 950, 0, 0.25, 0.002, 0.022}},
         {{0, 0.35, 0.001, 0.004, 0.35}}},
        // 2: a softer, wooden click, lower and darker.
        {102, 1644, {{0, 640, 540, 0.03, 0.5, 0.002, 0.020, 0.3}, {0, 1280, 1280, 0, 0.12, 0.0015, 0.008}},
         {{0, 0.2, 0.001, 0.003, 0.7}}},
        // 3: a soft low blip, for a press.
        {103, 1632, {{0, 540, 480, 0.05, 0.5, 0.003, 0.035, 0.15}}, {}},
        // 4: a soft higher blip, for a release.
        {104, 1832, {{0, 760, 800, 0.04, 0.5, 0.003, 0.040, 0.12}}, {}},
        // 5: a rising blip, for the pointer coming in.
        {105, 2132, {{0, 480, 1050, 0.13, 0.5, 0.012, 0.080, 0.1}}, {}},
        // 6: a falling blip, for the pointer going out.
        {106, 1764, {{0, 1050, 480, 0.11, 0.5, 0.010, 0.070, 0.1}}, {}},
        // 7: a two-note chime, rising a fourth.
        {107, 6176, {{0, 659.26, 659.26, 0, 0.45, 0.004, 0.16, 0.25}, {0.15, 880.0, 880.0, 0, 0.45, 0.004, 0.17, 0.25}}, {}},
        // 8: a two-note chime, falling a fifth.
        {108, 6176, {{0, 783.99, 783.99, 0, 0.45, 0.004, 0.16, 0.25}, {0.15, 523.25, 523.25, 0, 0.5, 0.004, 0.18, 0.3}}, {}},
        // 9: a pop, a quick upward sweep like a bubble.
        {109, 2896, {{0, 280, 980, 0.05, 0.55, 0.003, 0.050, 0.1}}, {}},
        // 10: a double tick.
        {110, 2916, {{0, 1500, 1500, 0, 0.45, 0.0015, 0.012, 0.15}, {0.095, 1500, 1500, 0, 0.4, 0.0015, 0.012, 0.15}},
         {{0, 0.15, 0.001, 0.003, 0.5}, {0.095, 0.12, 0.001, 0.003, 0.5}}},
    };
}

}  // namespace

Status GenerateSounds(const QDir& folder) {
    for (const SoundDesign& design : Designs()) {
        const QString path = QStringLiteral("custom/%1.wav").arg(design.id);
        if (Status written = WriteOutput(folder, path, WaveFile(Render(design))); !written) return written;
    }
    return ok();
}

}  // namespace kelvo::resgen
