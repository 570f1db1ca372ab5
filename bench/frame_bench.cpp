// A frame's redraw for each of the seven presets at 200 × 150: ours draws its face (DrawFrame) and
// paints itself into an image; the reference is a Qt widget of the same size that paints what the
// preset shows with QPainter (the background or its gradient, linear, radial or in bands, the border
// in the preset's width, colours and corners, the caption with its plate and shadow) into an image
// of the same size.

#include "bench_main.h"
#include "framedraw.h"
#include "color.h"
#include "kelvoframe.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

using namespace kelvo;

namespace {

constexpr int kWidth = 200, kHeight = 150;

KelvoFrame* presetFrame(QWidget& host, std::int32_t preset) {
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(kWidth + 20, kHeight + 20);
    host.show();
    auto* frame = new KelvoFrame(&host);
    (void)frame->InitProperties();
    (void)frame->setFrameStyle(preset);
    frame->resize(kWidth, kHeight);
    frame->show();
    return frame;
}

template <std::int32_t preset>
void drawFrame(benchmark::State& state) {
    QWidget host;
    KelvoFrame* frame = presetFrame(host, preset);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        frame->DrawFrame();
        frame->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What the preset shows, painted the Qt way.
class PaintedFrame : public QWidget {
public:
    PaintedFrame(const frame::FrameLook& look, QColor back, const QFont& font) : look_(look), back_(back) {
        setFont(font);
        resize(kWidth, kHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF all = QRectF(rect());
        if (look_.gradientFill) {
            const QColor from = ToQColor(look_.gradientColor1), to = ToQColor(look_.gradientColor2);
            if (look_.gradientType == frame::FrameGradient::Gradient_Rings) {
                QRadialGradient gradient(all.center(), std::max(all.width(), all.height()) / 2);
                gradient.setColorAt(0, from);
                gradient.setColorAt(1, to);
                p.fillRect(all, gradient);
            } else {
                // Bands repeat a short gradient across the face; the plain kinds run across all of it.
                const bool bands = look_.gradientType >= frame::FrameGradient::Gradient_BandsHorizontal;
                const bool across = look_.gradientType == frame::FrameGradient::Gradient_LeftToRight ||
                                    look_.gradientType == frame::FrameGradient::Gradient_BandsVertical;
                const double length = bands ? 6 : (across ? all.width() : all.height());
                QLinearGradient gradient(QPointF(0, 0), across ? QPointF(length, 0) : QPointF(0, length));
                gradient.setSpread(bands ? QGradient::ReflectSpread : QGradient::PadSpread);
                gradient.setColorAt(0, from);
                gradient.setColorAt(1, to);
                p.fillRect(all, gradient);
            }
        } else {
            p.fillRect(all, back_);
        }
        const QFontMetrics metrics(font());
        const int captionHeight = look_.captionShow ? metrics.height() : 0;
        if (look_.showBorder && look_.borderSize > 0) {
            const frame::Shades shades = frame::FrameShades(look_.useCustomColor, look_.borderColor);
            const double half = look_.borderSize / 2.0;
            const QRectF box = all.adjusted(half, captionHeight / 2.0 + half, -half, -half);
            const QSize corner = frame::CornerEllipse(look_.roundBorder, look_.roundSize, kWidth, kHeight);
            p.setRenderHint(QPainter::Antialiasing, look_.roundBorder);
            for (const auto& [colour, offset] : {std::pair{shades.dark, 0.0}, std::pair{shades.light, 1.0}}) {
                p.setPen(QPen(ToQColor(colour), look_.borderSize));
                p.drawRoundedRect(box.translated(offset, offset), corner.width() / 2.0, corner.height() / 2.0);
            }
        }
        if (look_.captionShow && !look_.caption.isEmpty()) {
            const QRect text(8, 0, kWidth - 16, captionHeight);
            // A title bar or a tab is a plate in the border's colour; the other captions sit on the background.
            const bool plate = look_.captionStyle == frame::CaptionStyle::Caption_TitleBar || look_.captionStyle == frame::CaptionStyle::Caption_Tab;
            if (look_.captionStyle != frame::CaptionStyle::Caption_InBorder)
                p.fillRect(QRect(text.topLeft(), QSize(metrics.horizontalAdvance(look_.caption) + 8, captionHeight)),
                           plate ? ToQColor(look_.borderColor) : back_);
            if (look_.captionShadow) {
                p.setPen(ToQColor(look_.captionShadowColor));
                p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, look_.caption);
            }
            p.setPen(ToQColor(look_.captionColor));
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, look_.caption);
        }
    }

private:
    frame::FrameLook look_;
    QColor back_;
};

template <std::int32_t preset>
void paintFrameQt(benchmark::State& state) {
    QWidget host;
    KelvoFrame* frame = presetFrame(host, preset);
    PaintedFrame painted(frame->look(), ToQColor(frame->backColor()), frame->font());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        painted.render(&image);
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
    BENCHMARK(paintFrameQt<n>)->Name("DrawFrame preset " #n "/qt");
KELVO_FRAME_PRESET_BENCH(0)
KELVO_FRAME_PRESET_BENCH(1)
KELVO_FRAME_PRESET_BENCH(2)
KELVO_FRAME_PRESET_BENCH(3)
KELVO_FRAME_PRESET_BENCH(4)
KELVO_FRAME_PRESET_BENCH(5)
KELVO_FRAME_PRESET_BENCH(6)

}  // namespace
