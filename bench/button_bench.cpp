// DrawButton in the normal state at 134 × 50 against a Fusion-styled QPushButton of the same size
// and caption rendered into an image. Every button is shown before it is timed: a hidden widget
// takes its new size only when it is first shown, and would draw its 81 × 33 face meanwhile.

#include "bench_main.h"
#include "kelvoclick.h"
#include "system.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace kelvo;

namespace {

// The pairs hold only if ours draws as many pixels as the reference does.
bool faceIsFullSize(benchmark::State& state, const KelvoClick& button, QSize size = kelvo::bench::kButtonSize) {
    if (button.shownImage().size() == button.deviceSize() && button.size() == size) return true;
    state.SkipWithError("the button did not take the benchmark's size");
    return false;
}

template <typename Setup>
void drawButton(benchmark::State& state, Setup setup, QSize size = kelvo::bench::kButtonSize) {
    QWidget container;
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.resize(200, 100);
    container.show();
    KelvoClick button(&container);
    (void)button.InitProperties();
    container.resize(size + QSize(20, 20));
    button.resize(size);
    button.show();
    (void)button.setCaption(QStringLiteral("&Kelvo Click"));
    setup(button);
    button.DrawButton(ButtonStateNormal);
    if (!faceIsFullSize(state, button, size)) return;
    for (auto _ : state) {
        button.DrawButton(ButtonStateNormal);
        benchmark::DoNotOptimize(button.shownImage().constBits());
    }
}


void defaultAqua(benchmark::State& s) { drawButton(s, [](KelvoClick&) {}); }
// The same button for a screen of two device pixels per pixel: four times the pixels.
void defaultAquaAtRatioTwo(benchmark::State& s) {
    drawButton(s, [](KelvoClick& b) { b.setDrawRatio(2.0); });
}
// A large button redrawn with nothing changed, as every hover in and out redraws it.
void largeAqua(benchmark::State& s) { drawButton(s, [](KelvoClick&) {}, {1200, 450}); }
void largePushButton(benchmark::State& s) { kelvo::bench::RenderPushButtonWith(s, {1200, 450}, QStringLiteral("&Kelvo Click"), false); }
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

QString megabyteText() {
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20)) text += QStringLiteral("Save &all && quit\nor &Cancel ");
    return text;
}
// A caption of a megabyte of short lines and ampersands, beside an icon so that the lines that
// show lie deep inside the text. "set" changes the caption before every redraw, so nothing cached
// can answer; "redraw" is what every hover costs afterwards.
void megabyteCaption(benchmark::State& state, bool changeEachTime) {
    QString text = megabyteText();
    QWidget container;
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.resize(200, 100);
    container.show();
    KelvoClick button(&container);
    (void)button.InitProperties();
    (void)button.setFade(false);
    button.resize(kelvo::bench::kButtonSize);
    button.show();
    (void)button.setButtonIconShow(true);
    (void)button.setEnableEffects(false);  // the caption's cost alone, not a hover animation's
    (void)button.setCaption(text);
    if (!faceIsFullSize(state, button)) return;
    int serial = 0;
    for (auto _ : state) {
        if (changeEachTime) {
            text[0] = QChar(u'A' + serial++ % 26);
            (void)button.setCaption(text);  // the set redraws
        } else {
            button.DrawButton(ButtonStateOver);
        }
        benchmark::DoNotOptimize(button.shownImage().constBits());
    }
}
void megabyteCaptionSet(benchmark::State& s) { megabyteCaption(s, true); }
void megabyteCaptionRedraw(benchmark::State& s) { megabyteCaption(s, false); }

// Qt's side of the same: a push button holding the megabyte caption, set anew or only rendered.
void megabytePushButtonSet(benchmark::State& s) { kelvo::bench::RenderPushButtonWith(s, kelvo::bench::kButtonSize, megabyteText(), true); }
void megabytePushButtonRedraw(benchmark::State& s) { kelvo::bench::RenderPushButtonWith(s, kelvo::bench::kButtonSize, megabyteText(), false); }

struct AnimatedButton {
    QWidget container;
    KelvoClick* button;
    NoPausesSystem noPauses;
    System* previous;
    explicit AnimatedButton(int effect) : button(new KelvoClick(&container)), previous(SetSystem(&noPauses)) {
        container.setAttribute(Qt::WA_DontShowOnScreen);
        container.resize(200, 100);
        container.show();
        (void)button->InitProperties();
        button->resize(kelvo::bench::kButtonSize);
        button->show();
        (void)button->setCaption(QStringLiteral("&Kelvo Click"));
        (void)button->setEffects(effect);
    }
    ~AnimatedButton() { SetSystem(previous); }
};

// One fade step: a blend into the frame and the frame shown with icon and caption.
void fadeTick(benchmark::State& state) {
    AnimatedButton a(0);
    if (!faceIsFullSize(state, *a.button)) return;
    (void)a.button->setEnableEffects(false);
    a.button->DrawButton(ButtonStateOver);
    for (auto _ : state) {
        a.button->fadeTick();
        benchmark::DoNotOptimize(a.button->shownImage().constBits());
    }
}

// One frame of a hover effect, timed from one shown frame to the next.
void effectFrame(benchmark::State& state) {
    AnimatedButton a(3);  // Fx_Blink: eleven frames of one blend each
    if (!faceIsFullSize(state, *a.button)) return;
    (void)a.button->setFade(false);
    std::vector<std::chrono::steady_clock::time_point> shown;
    a.button->setFrameObserver([&](const QImage&) { shown.push_back(std::chrono::steady_clock::now()); });
    for (auto _ : state) {
        shown.clear();
        a.button->DrawButton(ButtonStateOver);
        state.SetIterationTime(std::chrono::duration<double>(shown.back() - shown.front()).count() / double(shown.size() - 1));
    }
}

// A whole hover effect, as entering the button plays it (the fade that follows not included).
void hoverEffect(benchmark::State& state) {
    AnimatedButton a(int(state.range(0)));
    if (!faceIsFullSize(state, *a.button)) return;
    (void)a.button->setFade(false);
    for (auto _ : state) {
        a.button->DrawButton(ButtonStateOver);
        benchmark::DoNotOptimize(a.button->shownImage().constBits());
    }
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
BENCHMARK(defaultAquaAtRatioTwo)->Name("DrawButton default Aqua at ratio 2/ours");
BENCHMARK(largeAqua)->Name("DrawButton default Aqua 1200x450/ours");
BENCHMARK(largePushButton)->Name("DrawButton default Aqua 1200x450/qt");
BENCHMARK(aquaTinted)->Name("DrawButton Aqua tinted/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton Aqua tinted/qt");
BENCHMARK(radialGradient)->Name("DrawButton radial gradient/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton radial gradient/qt");
BENCHMARK(shadedBorderTranslucent)->Name("DrawButton Shaded3D + translucency/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton Shaded3D + translucency/qt");
BENCHMARK(megabyteCaptionSet)->Name("DrawButton 1 MB caption set/ours");
// Qt lays out the whole megabyte for each render (seconds): one iteration a repetition is enough.
BENCHMARK(megabytePushButtonSet)->Name("DrawButton 1 MB caption set/qt")->Iterations(1);
BENCHMARK(megabyteCaptionRedraw)->Name("DrawButton 1 MB caption redraw/ours");
BENCHMARK(megabytePushButtonRedraw)->Name("DrawButton 1 MB caption redraw/qt")->Iterations(1);

BENCHMARK(fadeTick)->Name("Fade tick/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("Fade tick/qt");
BENCHMARK(effectFrame)->Name("Hover effect frame/ours")->UseManualTime();
BENCHMARK(kelvo::bench::RenderPushButton)->Name("Hover effect frame/qt");
// Fx_BorderGlow, Fx_BorderShine, Fx_Glow, Fx_Blink, Fx_Ghost, Fx_Flash in turn.
BENCHMARK(hoverEffect)->Name("Hover effect whole animation")->DenseRange(0, 5);
BENCHMARK(heaviestStack)->Name("DrawButton heaviest stack/ours");
BENCHMARK(kelvo::bench::RenderPushButton)->Name("DrawButton heaviest stack/qt");

}  // namespace
