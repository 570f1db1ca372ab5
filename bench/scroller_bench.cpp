// DrawScroller at 17 × 200, drawn with the default preset and copied from a theme, against a
// Fusion-styled vertical QScrollBar of the same size rendered into an image.

#include "bench_main.h"
#include "scrollerdraw.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kelvo;
using namespace kelvo::scroller;

namespace {

constexpr int kWidth = 17, kHeight = 200;

void drawScroller(benchmark::State& state, std::int32_t mode, std::int32_t barStyle) {
    ScrollerSurfaces parts;
    const ScrollerLayout layout = *LayoutParts({mode, kWidth, kHeight, {255, 0}, 50, 20}, {});
    ScrollerLook look{mode, 1, PrepareDrawnColours({}, 0)};
    look.colours.barStyle = barStyle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawScroller(parts, look, layout).ok());
        benchmark::DoNotOptimize(parts.bar.image().constBits());
    }
}

void drawnStripes(benchmark::State& s) { drawScroller(s, BarMode::BarModeDrawn, BarStyle::BarStripesH); }
void drawnRadial(benchmark::State& s) { drawScroller(s, BarMode::BarModeDrawn, BarStyle::BarRadial); }
void themed(benchmark::State& s) { drawScroller(s, BarMode::BarModeTheme, 0); }

void renderScrollBar(benchmark::State& state) {
    QScrollBar bar(Qt::Vertical);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    bar.setStyle(fusion.get());
    bar.setRange(0, 255);
    bar.setValue(205);  // the thumb where the scroller's value 50 of 255..0 puts it
    bar.setPageStep(20);
    bar.resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        bar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(drawnStripes)->Name("DrawScroller drawn, stripes/ours");
BENCHMARK(renderScrollBar)->Name("DrawScroller drawn, stripes/qt");
BENCHMARK(drawnRadial)->Name("DrawScroller drawn, radial thumb/ours");
BENCHMARK(renderScrollBar)->Name("DrawScroller drawn, radial thumb/qt");
BENCHMARK(themed)->Name("DrawScroller theme/ours");
BENCHMARK(renderScrollBar)->Name("DrawScroller theme/qt");

}  // namespace
