// DrawButton in the normal state at 134 × 50 against a Fusion-styled QPushButton of the same size
// and caption rendered into an image.

#include "bench_main.h"
#include "kelvoclick.h"

#include <benchmark/benchmark.h>

using namespace kelvo;

namespace {

template <typename Setup>
void drawButton(benchmark::State& state, Setup setup) {
    QWidget container;
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.resize(200, 100);
    container.show();
    KelvoClick button(&container);
    (void)button.InitProperties();
    button.resize(134, 50);
    (void)button.setCaption(QStringLiteral("&Kelvo Click"));
    setup(button);
    for (auto _ : state) {
        button.DrawButton(ButtonStateNormal);
        benchmark::DoNotOptimize(button.shownImage().constBits());
    }
}


void defaultAqua(benchmark::State& s) { drawButton(s, [](KelvoClick&) {}); }
void aquaTinted(benchmark::State& s) {
    drawButton(s, [](KelvoClick& b) { (void)b.setTint(true); });
}
void radialGradient(benchmark::State& s) {
    drawButton(s, [](KelvoClick& b) {
        (void)b.setButtonStyle(13);
        (void)b.setGradientStyle(2);
    });
}
void shadedBorderTranslucent(benchmark::State& s) {
    drawButton(s, [](KelvoClick& b) {
        (void)b.setBorderStyle(2);
        (void)b.setBorderSize(3);
        (void)b.setAlpha(true);
    });
}

// Everything a user can stack on one face at once: a tinted skin, a thick shaded border, the split
// arrow, a texture, the soft shadow, translucency, an icon with its halo and a caption with its
// shadow.
void heaviestStack(benchmark::State& s) {
    drawButton(s, [](KelvoClick& b) {
        (void)b.setTint(true);
        (void)b.setBorderStyle(2);
        (void)b.setBorderSize(3);
        (void)b.setArrowShow(true);
        (void)b.setTextureImage(Picture(kelvo::bench::Noise(64, 64, 3)));
        (void)b.setTexture(true);
        (void)b.setShadowStyle(0);
        (void)b.setShadowSize(6);
        (void)b.setShadow(true);
        (void)b.setAlpha(true);
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 28; ++x) icon.setPixel(x, y, qRgba(40 + 6 * x, 200 - 5 * y, 90, 255));
        (void)b.setButtonIcon(Picture(icon, Picture::Kind::Icon));
        (void)b.setButtonIconShadow(true);
        (void)b.setButtonIconShow(true);
        (void)b.setCaptionShadow(true);
    });
}

// Every job is compared with the same reference, so each runs as "<job>/ours" beside its own "<job>/qt".
BENCHMARK(defaultAqua)->Name("DrawButton default Aqua/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton default Aqua/qt");
BENCHMARK(aquaTinted)->Name("DrawButton Aqua tinted/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton Aqua tinted/qt");
BENCHMARK(radialGradient)->Name("DrawButton radial gradient/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton radial gradient/qt");
BENCHMARK(shadedBorderTranslucent)->Name("DrawButton Shaded3D + translucency/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton Shaded3D + translucency/qt");
BENCHMARK(heaviestStack)->Name("DrawButton heaviest stack/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton heaviest stack/qt");

}  // namespace
