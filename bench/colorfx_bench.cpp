// The button's colour effects on a full-size skin and its radial gradient face.
//
// Tinting and the silhouette have no Qt counterpart doing the same job, so their reference is the
// yardstick the button's own benchmarks use: a Fusion-styled QPushButton of 134 × 50 rendered into
// an image. The radial face is measured against Qt's own radial gradient: a QRadialGradient from the
// centre out to the longer side, red to yellow, filling an image of the same size.

#include "bench_main.h"
#include "colorfx.h"
#include "gradient.h"

#include <QPainter>
#include <QRadialGradient>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace kelvo;
using kelvo::bench::Noise;

namespace {

Surface NoiseSurface(int width, int height) {
    Surface s(width, height, 0);
    s.image() = Noise(width, height, 3);
    return s;
}


// The skin is tinted in place each time, as the button tints its skin: its surface shares the
// skin's pixels, so the tint first copies them. (Pausing the timer for a fresh copy instead would
// charge each iteration two readings of the process clock, a tenth of the job here.)
void Tint(benchmark::State& state, int type) {
    const Surface skin = NoiseSurface(300, 60);
    Surface s = skin;
    for (auto _ : state) {
        s.image() = skin.image();
        benchmark::DoNotOptimize(TintPicture(s, s, 1500000, 10, type));
        benchmark::DoNotOptimize(s.image().constBits());
    }
}

void Silhouette(benchmark::State& state) {
    const Surface src = NoiseSurface(300, 60);
    Surface dst(300, 60, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PaintSilhouette(dst, src, 0, 0xFFFFFF));
        benchmark::DoNotOptimize(dst.image().constBits());
    }
}

constexpr GradientChannels kRedToYellow{255, 255, 0, 255, 0, 0};

void RadialOurs(benchmark::State& state, int w, int h) {
    Surface s(w, h, 0);
    for (auto _ : state) {
        DrawGradient(s, GradientKind::Radial, kRedToYellow);
        benchmark::DoNotOptimize(s.image().constBits());
    }
}

void RadialQt(benchmark::State& state, int w, int h) {
    Surface s(w, h, 0);
    QRadialGradient gradient(w / 2.0, h / 2.0, RoundEven(std::max(w, h)));
    gradient.setColorAt(0, QColor(255, 0, 0));
    gradient.setColorAt(1, QColor(255, 255, 0));
    for (auto _ : state) {
        QPainter painter(&s.image());
        painter.fillRect(s.image().rect(), gradient);
        painter.end();
        benchmark::DoNotOptimize(s.image().constBits());
    }
}

#define KELVO_TINT(label, type)                                                            \
    BENCHMARK_CAPTURE(Tint, ours, type)->Name("TintPicture " label " 300x60/ours"); \
    BENCHMARK(kelvo::bench::RenderPushButton)->Name("TintPicture " label " 300x60/qt")

KELVO_TINT("Normal", TintKind::Normal);
KELVO_TINT("Metal", TintKind::Metal);
KELVO_TINT("Glow", TintKind::Glow);
KELVO_TINT("Blend", TintKind::Blend);
KELVO_TINT("Frost", TintKind::Frost);
BENCHMARK(Silhouette)->Name("PaintSilhouette 300x60/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("PaintSilhouette 300x60/qt");
BENCHMARK_CAPTURE(RadialOurs, ours, 134, 50)->Name("Radial gradient 134x50/ours");
BENCHMARK_CAPTURE(RadialQt, qt, 134, 50)->Name("Radial gradient 134x50/qt");
BENCHMARK_CAPTURE(RadialOurs, ours, 300, 60)->Name("Radial gradient 300x60/ours");
BENCHMARK_CAPTURE(RadialQt, qt, 300, 60)->Name("Radial gradient 300x60/qt");

}  // namespace
