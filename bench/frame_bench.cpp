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
