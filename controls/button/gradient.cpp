#include "gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvo {

namespace {

// Per-step change of each channel over `length` steps.
struct Steps {
    double r, g, b;
};

double StepOver(int from, int to, double length) {
    const double step = std::abs(double(from) - double(to)) / length;
    return to < from ? -step : step;
}

Steps StepsOver(const GradientChannels& ch, double length) {
    return {StepOver(ch.r1, ch.r2, length), StepOver(ch.g1, ch.g2, length), StepOver(ch.b1, ch.b2, length)};
}

OleColor LinearColour(const GradientChannels& ch, const Steps& s, int i) {
    return Rgb(RoundEven(ch.r1 + i * s.r), RoundEven(ch.g1 + i * s.g), RoundEven(ch.b1 + i * s.b));
}

std::int64_t FloorSqrt(std::int64_t q) {
    auto r = std::int64_t(std::sqrt(double(q)));
    while (r > 0 && r * r > q) --r;
    while ((r + 1) * (r + 1) <= q) ++r;
    return r;
}

// The radial face is a sequence of rings 0..n about the middle, each two pixels wide, later
// (outer) rings painting over earlier ones. Drawing them as n + 1 stroked circles costs a path
// stroke and a scan conversion each, many times a plain button's whole paint, so the rings
// are given an exact geometry of their own and every pixel is painted once with the ring that
// ends up on top. A pixel belongs to ring i when the distance d from its centre (x + 0.5, y + 0.5)
// to the middle (W / 2, H / 2) is within 1 of i, which is what a pen two pixels wide centred on a
// circle of radius i covers; of the rings that hold it, the highest numbered, min(n, floor(d + 1)),
// wins; a pixel farther than n + 1 from the middle belongs to no ring and keeps its colour. Twice
// the offsets are integers, so the test runs on 4 · d² in whole numbers and no pixel on a ring's
// edge can fall either way by rounding. A painter's aliased stroke of the same circles follows no
// rule this simple (it scan-converts a flattened curve and is not even symmetric about the
// middle), so the two agree on all but a few edge pixels, which land one ring in or out.
void PaintRings(QImage& image, int n, const std::vector<QRgb>& ringColours) {
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const std::int64_t outer = 2 * std::int64_t(n) + 2, outerSquared = outer * outer;
    // Rows y and h - 1 - y, and columns x and w - 1 - x, lie as far from the middle as each other,
    // so the upper half is worked out from the middle column outwards and mirrored.
    for (int y = 0; y < (h + 1) / 2; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::int64_t b = h - 1 - 2 * std::int64_t(y);  // |2 · (y + 0.5 - H / 2)|
        const int first = w / 2;                             // the first column right of the middle
        std::int64_t a = 2 * std::int64_t(first) + 1 - w;
        std::int64_t k = FloorSqrt(a * a + b * b) / 2;       // the largest k with (2k)² ≤ (2d)²
        int x = first;
        for (; x < w; ++x, a += 2) {
            const std::int64_t q = a * a + b * b;  // (2d)², growing with x, so k only grows
            if (q > outerSquared) break;
            while (4 * (k + 1) * (k + 1) <= q) ++k;
            row[x] = row[w - 1 - x] = ringColours[std::size_t(std::min<std::int64_t>(n, k + 1))];
        }
        const int left = w - x;  // the painted span is [left, x)
        if (2 * y + 1 != h && left < x) {
            auto* mirror = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - y));
            std::copy(row + left, row + x, mirror + left);
        }
    }
}

}  // namespace

void DrawGradient(Surface& pic, int style, GradientChannels ch) {
    // Steps divide by the size, so a surface without pixels has nothing to step over.
    if (pic.image().isNull()) return;
    const double W = pic.width(), H = pic.height();
    switch (style) {
    case GradientKind::Horizontal: {
        const Steps s = StepsOver(ch, W);
        for (int i = 0; i <= pic.width(); ++i) pic.line(i, 0, i, H, LinearColour(ch, s, i));
        break;
    }
    case GradientKind::Vertical: {
        const Steps s = StepsOver(ch, H);
        for (int i = 0; i <= pic.height(); ++i) pic.line(0, i, W, i, LinearColour(ch, s, i));
        break;
    }
    case GradientKind::Radial: {
        const int n = RoundEven(H > W ? H : W);
        const Steps s = StepsOver(ch, n);
        pic.setDrawWidth(2);
        std::vector<QRgb> colours(std::size_t(n) + 1);
        for (int i = 0; i <= n; ++i) {
            colours[std::size_t(i)] = ToQRgb(Rgb(ClampByte(RoundEven(ch.r1 + i * s.r)), ClampByte(RoundEven(ch.g1 + i * s.g)),
                                                 ClampByte(RoundEven(ch.b1 + i * s.b))));
        }
        PaintRings(pic.image(), n, colours);
        break;
    }
    default:
        break;
    }
}

}  // namespace kelvo
