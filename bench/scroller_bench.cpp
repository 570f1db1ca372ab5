// The scroller at 17 × 200, drawn with the default preset and copied from a theme, against a
// Fusion-styled vertical QScrollBar of the same size. Both sides do a whole redraw of the widget:
// ours draws its four parts (DrawScroller) and paints itself and the part windows into an image,
// Qt's scroll bar paints itself into an image of the same size.

#include "bench_main.h"
#include "kelvoscrollerv.h"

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
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(100, 250);
    host.show();
    KelvoScrollerV scroller(&host);
    (void)scroller.InitProperties();
    (void)scroller.setProperty(Prop::BarMode, std::int32_t(mode));
    if (mode == BarMode::BarModeDrawn) (void)scroller.setProperty(Prop::BarStyle, std::int32_t(barStyle));
    scroller.resize(kWidth, kHeight);
    scroller.show();
    if (scroller.size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("the scroller did not take the benchmark's size");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scroller.DrawScroller().ok());
        scroller.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void drawnStripes(benchmark::State& s) { drawScroller(s, BarMode::BarModeDrawn, BarStyle::BarStripesH); }
void drawnRadial(benchmark::State& s) { drawScroller(s, BarMode::BarModeDrawn, BarStyle::BarRadial); }
void themed(benchmark::State& s) { drawScroller(s, BarMode::BarModeTheme, 0); }

void renderScrollBar(benchmark::State& state) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QScrollBar bar(Qt::Vertical);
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

BENCHMARK(drawnStripes)->Name("Scroller redraw drawn, stripes/ours");
BENCHMARK(renderScrollBar)->Name("Scroller redraw drawn, stripes/qt");
BENCHMARK(drawnRadial)->Name("Scroller redraw drawn, radial thumb/ours");
BENCHMARK(renderScrollBar)->Name("Scroller redraw drawn, radial thumb/qt");
BENCHMARK(themed)->Name("Scroller redraw theme/ours");
BENCHMARK(renderScrollBar)->Name("Scroller redraw theme/qt");

}  // namespace
