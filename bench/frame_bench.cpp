// DrawFrame for each of the seven presets at 200 × 150 against a Fusion-styled QGroupBox of the same
// size with a title, rendered into an image.

#include "bench_main.h"
#include "framedraw.h"
#include "kelvoframe.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kelvo;

namespace {

constexpr int kWidth = 200, kHeight = 150;

// The frame takes the preset's values through its set; the pass is then timed on the frame's
// surface as a redraw runs it.
template <std::int32_t preset>
void drawFrame(benchmark::State& state) {
    KelvoFrame frame;
    (void)frame.InitProperties();
    frame.resize(kWidth, kHeight);
    (void)frame.setFrameStyle(preset);
    frame.DrawFrame();
    Surface surface = frame.surface();
    const frame::FrameLook look = frame.look();
    for (auto _ : state) {
        frame::DrawFrame(surface, look);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void renderGroupBox(benchmark::State& state) {
    QGroupBox box(QStringLiteral("Kelvo Frame"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    box.setStyle(fusion.get());
    box.resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        box.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A redraw of a large frame with a gradient after a pass that left the pen as wide as its border:
// each of the gradient's lines is then that wide. Ours colours each pixel once; before, every line
// was drawn in the wide pen, each over the ones before (12 s a redraw at 4096 × 4096, BorderSize 4096).
void wideGradient(benchmark::State& state, int side, bool oneByOne) {
    Surface surface(side, side, 0x00FFFFFF);
    surface.setDrawWidth(side);
    const frame::GradientLines lines = frame::StraightGradientLines(0x00FF8000, 0x00200040, 1, 3, side, side);
    for (auto _ : state) {
        if (oneByOne) {
            Surface::LineRun run(surface);
            for (std::size_t i = 0; i < lines.colours.size(); ++i) run.line(0, double(i), side, double(i), lines.colours[i]);
        } else {
            frame::PaintFrameGradient(surface, 0x00FF8000, 0x00200040, 1, 3);
        }
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
void wideGradientOurs(benchmark::State& state) { wideGradient(state, 1024, false); }
void wideGradientBefore(benchmark::State& state) { wideGradient(state, 1024, true); }

// The whole redraw of the large case through the frame, as a host's window makes it.
void largeFrameRedraw(benchmark::State& state) {
    KelvoFrame frame;
    (void)frame.InitProperties();
    frame.resize(4096, 4096);
    (void)frame.setGradientFill(true);
    (void)frame.setGradientType(frame::FrameGradient::Gradient_TopToBottom);
    (void)frame.setBorderSize(4096);
    for (auto _ : state) frame.DrawFrame();
}

BENCHMARK(wideGradientOurs)->Name("Gradient in a 1024-pixel pen, 1024 x 1024/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(wideGradientBefore)->Name("Gradient in a 1024-pixel pen, 1024 x 1024/before")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(largeFrameRedraw)->Name("Frame redraw 4096 x 4096, gradient, BorderSize 4096")->Unit(benchmark::kMillisecond);

#define KELVO_FRAME_PRESET_BENCH(n)                                                    \
    BENCHMARK(drawFrame<n>)->Name("DrawFrame preset " #n "/ours");                    \
    BENCHMARK(renderGroupBox)->Name("DrawFrame preset " #n "/qt");
KELVO_FRAME_PRESET_BENCH(0)
KELVO_FRAME_PRESET_BENCH(1)
KELVO_FRAME_PRESET_BENCH(2)
KELVO_FRAME_PRESET_BENCH(3)
KELVO_FRAME_PRESET_BENCH(4)
KELVO_FRAME_PRESET_BENCH(5)
KELVO_FRAME_PRESET_BENCH(6)

}  // namespace
