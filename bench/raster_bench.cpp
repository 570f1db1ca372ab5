// The raster operations against QPainter doing the same job on the same images.

#include "bench_main.h"
#include "raster.h"

#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kelvo;
using kelvo::bench::Noise;

namespace {

// A width and height in pixels, captured by value into each benchmark below.
struct Size {
    int w, h;
};
// Each job runs at two sizes: the button's face and a wider skin.
constexpr Size kButton{134, 50}, kSkin{300, 60};

template <typename Job>
void run(benchmark::State& state, Size size, Job job) {
    // The two seeds give the destination and the source different pixels; dst is not restored
    // between iterations, so each pass works on the previous pass's result.
    QImage dst = Noise(size.w, size.h, 1);
    const QImage src = Noise(size.w, size.h, 2);
    for (auto _ : state) {
        job(dst, src);
        benchmark::DoNotOptimize(dst.constBits());
    }
}

void BlendConstantOurs(benchmark::State& state, Size size) {
    // The constant 150 pairs with the Qt side's opacity of 150/255, about 0.59.
    run(state, size, [](QImage& d, const QImage& s) { (void)AlphaBlend(d, Rect::of(d), s, Rect::of(s), BlendFunction{0, 0, 150, 0}.pack()); });
}
void BlendConstantQt(benchmark::State& state, Size size) {
    run(state, size, [](QImage& d, const QImage& s) {
        // The painter is made and destroyed inside each timed iteration, so Qt's painter setup is
        // counted too.
        QPainter p(&d);
        p.setOpacity(150 / 255.0);
        p.drawImage(0, 0, s);
    });
}
void BlendAddOurs(benchmark::State& state, Size size) {
    run(state, size, [](QImage& d, const QImage& s) { (void)AlphaBlend(d, Rect::of(d), s, Rect::of(s), BlendFunction{0, 0, 60, 1}.pack()); });
}
void BlendAddQt(benchmark::State& state, Size size) {
    run(state, size, [](QImage& d, const QImage& s) {
        QPainter p(&d);
        // Plus composition at opacity 60/255 is Qt's side of the additive job.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setOpacity(60 / 255.0);
        p.drawImage(0, 0, s);
    });
}

// Stretches scale a 150 × 60 skin to the destination size, down for a button and up for a wide skin.
void StretchOurs(benchmark::State& state, Size size) {
    QImage dst = Noise(size.w, size.h, 1);
    // A 150 × 60 source against 134 × 50 shrinks both ways; against 300 × 60 it doubles the width
    // and keeps the height.
    const QImage src = Noise(150, 60, 2);
    for (auto _ : state) {
        StretchBlt(dst, Rect::of(dst), src, Rect::of(src));
        benchmark::DoNotOptimize(dst.constBits());
    }
}
// Qt's scaled draw without smoothing, the reference for both stretching jobs.
void ScaledDrawQt(benchmark::State& state, QImage& dst, const QImage& src) {
    for (auto _ : state) {
        QPainter p(&dst);
        // Smoothing is off so Qt samples without filtering.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(dst.rect(), src);
        // Ending the painter before reading the bits ensures the painting has reached dst.
        p.end();
        benchmark::DoNotOptimize(dst.constBits());
    }
}

void StretchQt(benchmark::State& state, Size size) {
    QImage dst = Noise(size.w, size.h, 1);
    const QImage src = Noise(150, 60, 2);
    ScaledDrawQt(state, dst, src);
}
void TransparentOurs(benchmark::State& state, Size size) {
    QImage dst = Noise(size.w, size.h, 1);
    QImage src = Noise(150, 60, 2);
    // Every third row (0, 3, … 57: 20 of the 60) is filled with one value; these are the keyed
    // rows, and the Qt side zeroes the same ones.
    for (int y = 0; y < 60; y += 3) std::fill_n(reinterpret_cast<quint32*>(src.scanLine(y)), 150, 0xFF000000u);
    for (auto _ : state) {
        TransparentBlt(dst, Rect::of(dst), src, Rect::of(src), 0);
        benchmark::DoNotOptimize(dst.constBits());
    }
}
// Qt has no colour key; its way to the same result is a scaled draw of an image whose keyed pixels
// were made transparent beforehand.
void TransparentQt(benchmark::State& state, Size size) {
    QImage dst = Noise(size.w, size.h, 1);
    // Premultiplied format makes the all-zero pixels fully transparent, and the preparation stays
    // outside the timed loop.
    QImage src = Noise(150, 60, 2).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 60; y += 3) std::fill_n(reinterpret_cast<quint32*>(src.scanLine(y)), 150, 0u);
    ScaledDrawQt(state, dst, src);
}

// Pasting gives each job its two functions, e.g. BlendConstant becomes BlendConstantOurs and
// BlendConstantQt, registered as "<job>/<label>/ours" and "<job>/<label>/qt".
#define KELVO_PAIR(job, fn, size, label)                                            \
    BENCHMARK_CAPTURE(fn##Ours, ours, size)->Name(job "/" label "/ours");           \
    BENCHMARK_CAPTURE(fn##Qt, qt, size)->Name(job "/" label "/qt")

KELVO_PAIR("AlphaBlend constant", BlendConstant, kButton, "134x50");
KELVO_PAIR("AlphaBlend constant", BlendConstant, kSkin, "300x60");
KELVO_PAIR("AlphaBlend per-pixel", BlendAdd, kButton, "134x50");
KELVO_PAIR("AlphaBlend per-pixel", BlendAdd, kSkin, "300x60");
KELVO_PAIR("StretchBlt", Stretch, kButton, "134x50");
KELVO_PAIR("StretchBlt", Stretch, kSkin, "300x60");
KELVO_PAIR("TransparentBlt", Transparent, kButton, "134x50");
KELVO_PAIR("TransparentBlt", Transparent, kSkin, "300x60");

}  // namespace
