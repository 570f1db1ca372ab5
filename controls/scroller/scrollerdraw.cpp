#include "scrollerdraw.h"

#include "raster.h"
#include "resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kelvo::scroller {

namespace {

// A colour that does not translate is drawn as the raw number its channels make.
OleColor Raw(OleColor c) { return ColourPlus(c, 0); }

struct Channels {
    int r, g, b;
};
Channels ChannelsOf(OleColor c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }

// |c1 − c2| ÷ n, negated when c2 < c1.
double Step(double magnitude, int c1, int c2, double n) { return (c2 < c1 ? -1 : 1) * std::abs(magnitude) / n; }

void LinearFill(Surface& part, Channels a, Channels z, int kind) {
    const int SW = part.width(), SH = part.height();
    const bool rows = kind == BarStyle::BarStripesH || kind == BarStyle::BarGradientV;
    const bool stripes = kind == BarStyle::BarStripesH || kind == BarStyle::BarStripesV;
    const int n = rows ? SH : SW;
    if (n <= 0) return;  // nothing to step over, and nothing to see
    const double sr = Step(a.r - z.r, a.r, z.r, n), sg = Step(a.g - z.g, a.g, z.g, n), sb = Step(a.b - z.b, a.b, z.b, n);
    // Line i = n lies just outside the part, so it is left out.
    std::vector<OleColor> colours(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Stripes alternate: nearest(i·n/2) mod n is 0 for even i and about n/2 for odd i.
        const double t = stripes ? double(std::int64_t(std::nearbyint(i * double(n) / 2)) % n) : double(i);
        colours[std::size_t(i)] = Rgb(ClampByte(RoundEven(a.r + t * sr)), ClampByte(RoundEven(a.g + t * sg)), ClampByte(RoundEven(a.b + t * sb)));
    }
    QImage& image = part.image();
    if (part.drawWidth() != 1 || image.format() != QImage::Format_RGB32) {
        for (int i = 0; i < n; ++i) {
            if (rows) part.line(0, i, SW, i, colours[std::size_t(i)]);
            else part.line(i, 0, i, SH, colours[std::size_t(i)]);
        }
        return;
    }
    // A one-pixel line covers exactly its row or column, so the part is written row by row, each
    // pixel once: a column a line would have stepped down with a stride is laid out in one row.
    std::vector<QRgb> columns(static_cast<std::size_t>(SW));
    if (!rows)
        for (int x = 0; x < SW; ++x) columns[std::size_t(x)] = ToQRgb(colours[std::size_t(x)]);
    for (int y = 0; y < SH; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (rows) std::fill(out, out + SW, ToQRgb(colours[std::size_t(y)]));
        else std::copy(columns.begin(), columns.end(), out);
    }
}

// The radial fill is R + 1 filled circles about (SW \ 2, SH \ 2), from radius R down to 0, each
// smaller one painting over the last, so every pixel ends with the colour of the smallest circle
// that covers it. A filled circle of radius i outlined with a one-pixel pen covers the pixels
// whose centres lie within i + 0.5 of the middle, so pixel (x, y) at squared distance q takes
// circle i = the least i ≥ 0 with (2i + 1)² ≥ 4q, decided in whole numbers; pixels beyond circle R
// keep what they had. Each pixel is written once instead of being painted R times.
void RadialFill(Surface& part, Channels a, Channels z) {
    const int SW = part.width(), SH = part.height();
    const int R = SH > SW ? SH : SW;
    if (R <= 0) return;
    // The step is as the fill has always had it: 2·|c1 − c2 − 2| ÷ R, so the centre is colour1,
    // colour2 comes at about half the radius and the outer circles overshoot, clamped to a byte.
    const double sr = Step(a.r - z.r - 2, a.r, z.r, R) * 2, sg = Step(a.g - z.g - 2, a.g, z.g, R) * 2,
                 sb = Step(a.b - z.b - 2, a.b, z.b, R) * 2;
    std::vector<QRgb> colours(std::size_t(R) + 1);
    for (int i = 0; i <= R; ++i)
        colours[std::size_t(i)] = ToQRgb(Rgb(ClampByte(RoundEven(a.r + i * sr)), ClampByte(RoundEven(a.g + i * sg)),
                                             ClampByte(RoundEven(a.b + i * sb))));
    QImage& image = part.image();
    const int cx = SW / 2, cy = SH / 2;
    for (int y = 0; y < SH; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::int64_t dy = y - cy;
        for (int x = 0; x < SW; ++x) {
            const std::int64_t dx = x - cx, q4 = 4 * (dx * dx + dy * dy);
            std::int64_t i = std::max<std::int64_t>(0, std::int64_t(std::ceil(std::sqrt(double(q4)) / 2 - 0.5)));
            while (i > 0 && (2 * i - 1) * (2 * i - 1) >= q4) --i;
            while ((2 * i + 1) * (2 * i + 1) < q4) ++i;
            if (i <= R) row[x] = colours[std::size_t(i)];
        }
    }
}

void DrawTrack(Surface& back, const BarColours& c, const ScrollerLayout& layout) {
    const int W = back.width(), H = back.height();
    PaintGradient(back, ColourPlus(c.barColor1, 30), ColourPlus(c.barColor2, 30), BarStyle::BarGradientH);
    back.box(0, 0, W - 1, H - 1, Raw(c.barColor1));
    // One pixel below the top arrow and one above the bottom arrow.
    const double below = layout.box1.top + layout.box1.height, above = layout.box2.top - 1;
    back.line(0, below, W, below, ColourPlus(c.barColor1, 10));
    back.line(0, above, W, above, ColourPlus(c.barColor1, 10));
}

void DrawArrow(Surface& arrow, const BarColours& c, double glyphSize, bool up) {
    const int W = arrow.width(), H = arrow.height();
    PaintGradient(arrow, ColourPlus(c.barColor2, 50), ColourPlus(c.barColor1, 30), BarStyle::BarRadial);
    const OleColor light = ColourPlus(c.barColor1, 100), edge = ColourPlus(c.barColor1, 20);
    arrow.line(W, 0, 0, 0, light);  // top, then left
    arrow.line(0, 0, 0, H, light);
    arrow.line(0, H - 1, W - 1, H - 1, edge);  // bottom, then right
    arrow.line(W - 1, H - 1, W - 1, 0, edge);
    // Line i spans 2i pixels from w2 − i: the first line is empty and the widest is at the base.
    const int w2 = W / 2;
    for (int i = 0; i <= glyphSize; ++i) {
        const int y = up ? H / 4 + i : 3 * H / 4 - i;
        arrow.line(w2 - i, y, w2 + i, y, Raw(c.barColor3));
    }
}

void DrawThumb(Surface& bar, const BarColours& c) {
    const int W = bar.width(), H = bar.height();
    if (c.barStyle >= BarStyle::BarStripesH && c.barStyle <= BarStyle::BarRadial)
        PaintGradient(bar, ColourPlus(c.barColor2, 50), ColourPlus(c.barColor1, 30), c.barStyle);
    else if (c.barStyle == BarStyle::BarFlat)
        PaintGradient(bar, ColourPlus(c.barColor1, 30), ColourPlus(c.barColor1, 30), BarStyle::BarRadial);
    bar.box(0, 0, W, H - 1, Raw(c.barColor1));  // the right edge lies just outside
    const OleColor light = ColourPlus(c.barColor1, 100);
    bar.line(W, 0, 0, 0, light);
    bar.line(0, 0, 0, H, light);
}

void DrawThemed(ScrollerSurfaces& p, double ratio) {
    using Rows = ThemeRows;
    const QImage& theme = p.picDup;
    StretchBlt(p.back.image(), Rect::of(p.back.image()), theme, {0, Rows::track, kThemeWidth, Rows::trackHeight});
    StretchBlt(p.box1.image(), Rect::of(p.box1.image()), theme, {0, Rows::topArrow, kThemeWidth, Rows::topArrowHeight});
    StretchBlt(p.box2.image(), Rect::of(p.box2.image()), theme, {0, Rows::bottomArrow, kThemeWidth, Rows::bottomArrowHeight});
    QImage& bar = p.bar.image();
    const int H = bar.height();
    // The rows are copied at their size, or stretched to the ratio's.
    const auto rows = [&](double y, int sy, int h) {
        if (ratio == 1) BitBlt(bar, 0, RoundEven(y), kThemeWidth, h, theme, 0, sy);
        else StretchBlt(bar, {0, RoundEven(y), RoundEven(kThemeWidth * ratio), RoundEven(h * ratio)}, theme, {0, sy, kThemeWidth, h});
    };
    if (ratio == 1) {
        for (int y = 0; y <= H; ++y) BitBlt(bar, 0, y, kThemeWidth, 1, theme, 0, Rows::thumbBody);
    } else {
        StretchBlt(bar, {0, 0, RoundEven(kThemeWidth * ratio), H}, theme, {0, Rows::thumbBody, kThemeWidth, 1});
    }
    rows(0, Rows::thumbTopCap, Rows::capHeight);
    rows(H / 2.0 - 5 * ratio, Rows::thumbGrip, Rows::gripHeight);
    rows(H - 10.0 * ratio, Rows::thumbBottomCap, Rows::capHeight);
}

constexpr std::uint32_t AddingBlend(std::uint8_t alpha) { return BlendFunction{0, 0, alpha, kAlphaFormatPerPixel}.pack(); }

}  // namespace

ScrollerSurfaces::ScrollerSurfaces() {
    if (auto theme = ThemeImage(1)) picDup = *theme;
}

Surface& ScrollerSurfaces::of(Part part) {
    switch (part) {
    case Part::Box1: return box1;
    case Part::Box2: return box2;
    case Part::Bar: return bar;
    default: return back;
    }
}

QString ThemeResourceName(int index) { return QStringLiteral("ScrollerStyle%1").arg(index); }

Result<QImage> ThemeImage(int index) {
    if (index < 0 || index >= kThemeCount)
        return fail(QStringLiteral("BarThemeStyle %1 has no theme image (there are %2, numbered from 0)").arg(index).arg(kThemeCount));
    // The eight images are read once and shared by every scroller; they never change.
    static std::array<std::optional<QImage>, kThemeCount> cache;
    auto& slot = cache[std::size_t(index)];
    if (!slot) {
        auto picture = LoadResourceBitmap(ThemeResourceName(index));
        if (!picture) return Error{picture.error()};
        slot = picture->image().convertToFormat(QImage::Format_RGB32);
    }
    return *slot;
}

void PaintGradient(Surface& part, OleColor colour1, OleColor colour2, int kind) {
    part.setFillStyle(FillStyle::Transparent);
    const Channels a = ChannelsOf(colour1), z = ChannelsOf(colour2);
    if (kind >= BarStyle::BarStripesH && kind <= BarStyle::BarGradientV) LinearFill(part, a, z, kind);
    else if (kind == BarStyle::BarRadial) RadialFill(part, a, z);
    part.setFillStyle(FillStyle::Transparent);
}

ScrollerLayout ScaledLayout(const ScrollerLayout& layout, double ratio) {
    if (ratio == 1) return layout;
    const auto scaled = [ratio](double v) { return int(std::lround(v * ratio)); };
    const auto box = [&](const PartBox& b) { return PartBox{scaled(b.left), double(scaled(b.shownTop())), scaled(b.width), scaled(b.height)}; };
    ScrollerLayout out;
    out.controlWidth = scaled(layout.controlWidth);
    out.controlHeight = scaled(layout.controlHeight);
    out.back = box(layout.back);
    out.box1 = box(layout.box1);
    out.box2 = box(layout.box2);
    out.bar = box(layout.bar);
    out.thumbHeight = layout.thumbHeight * ratio;
    return out;
}

Status DrawScroller(ScrollerSurfaces& p, const ScrollerLook& look, const ScrollerLayout& layout) {
    p.back.resize(layout.back.width, layout.back.height);
    p.box1.resize(layout.box1.width, layout.box1.height);
    p.box2.resize(layout.box2.width, layout.box2.height);
    p.bar.resize(layout.bar.width, layout.bar.height);
    for (Surface* s : {&p.back, &p.box1, &p.box2, &p.bar}) s->clear();

    if (look.barMode == BarMode::BarModeTheme) {
        Status status = ok();
        if (auto theme = ThemeImage(look.barThemeStyle)) p.picDup = *theme;
        else status = Error{theme.error()};
        DrawThemed(p, look.ratio);
        return status;
    }
    if (look.barMode != BarMode::BarModeDrawn) return ok();  // the parts stay cleared
    // GlyphSize of the control's logical width, `ratio` times as large.
    const double glyph = look.ratio == 1 ? GlyphSize(layout.controlWidth)
                                         : std::min(layout.controlWidth / 5.0 + look.ratio, 5 * look.ratio);
    DrawTrack(p.back, look.colours, layout);
    DrawArrow(p.box1, look.colours, glyph, true);
    DrawArrow(p.box2, look.colours, glyph, false);
    DrawThumb(p.bar, look.colours);
    return ok();
}

Status GlowArrowFrame(Surface& arrow, const QImage& picDup, Part which, int frame) {
    if (frame < 0 || frame >= kArrowGlowFrames) return fail(QStringLiteral("an arrow's glow has no frame %1").arg(frame));
    const Rect source = which == Part::Box2 ? Rect{0, ThemeRows::bottomArrow, kThemeWidth, ThemeRows::bottomArrowHeight}
                                            : Rect{0, ThemeRows::topArrow, kThemeWidth, ThemeRows::topArrowHeight};
    return AlphaBlend(arrow.image(), Rect::of(arrow.image()), picDup, source, AddingBlend(std::uint8_t(15 * frame)));
}

Status GlowThumb(Surface& bar, const QImage& picDup, double ratio) {
    const int width = ratio == 1 ? kThemeWidth : RoundEven(kThemeWidth * ratio);
    // Down to and including row H, which lies just outside, as the body rows are laid.
    for (int y = 0; y <= bar.height(); ++y) {
        const Status done = AlphaBlend(bar.image(), {0, y, width, 1}, picDup, {0, ThemeRows::thumbBody, kThemeWidth, 1}, AddingBlend(15));
        if (!done) return done;
    }
    return ok();
}

Status FlashTrack(Surface& back, const QImage& picDup, std::uint8_t alpha) {
    return AlphaBlend(back.image(), Rect::of(back.image()), picDup, {0, ThemeRows::track, kThemeWidth, ThemeRows::trackHeight},
                      AddingBlend(alpha));
}

QImage ComposeScroller(const ScrollerSurfaces& p, const ScrollerLayout& layout) {
    QImage out(std::max(layout.controlWidth, 0), std::max(layout.controlHeight, 0), QImage::Format_RGB32);
    out.fill(ToQRgb(kControlBackColor));
    auto place = [&out](const Surface& s, const PartBox& box) { BitBlt(out, box.left, box.shownTop(), s.width(), s.height(), s.image(), 0, 0); };
    place(p.back, layout.back);
    place(p.bar, layout.bar);
    place(p.box1, layout.box1);
    place(p.box2, layout.box2);
    return out;
}

}  // namespace kelvo::scroller
