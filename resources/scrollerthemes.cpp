// The vertical scroller's eight theme images, 20 × 67 pixels, 24-bit. Every image keeps one row
// layout, which the scroller copies from:
//
//   rows  0–16  top arrow button             rows 31–40  thumb grip
//   rows 18–20  track tile                   rows 40–49  thumb bottom cap
//   rows 21–30  thumb top cap                rows 51–66  bottom arrow button
//   row  28     thumb body row (repeated down the whole thumb)
//
// The thumb is drawn once as a whole, 29 rows tall in rows 21–49, and the scroller cuts it into
// caps, grip and body. So the thumb's shading runs across it only, never down it: the body row then
// matches every plain row of the caps, the rounded ends stay within their caps' outer seven rows,
// and the grip marks stay within rows 32–39, clear of the body row and of the bottom cap. Only
// columns 0–16 are read; columns 17–19 are white. Shapes are shaded per pixel from signed
// distances, so edges are smooth and the bytes are the same on every machine.

#include "resgen.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvo::resgen {

namespace {

constexpr int kWidth = 20, kHeight = 67, kUsed = 17;

struct Rgbd {
    double r = 0, g = 0, b = 0;
};

constexpr Rgbd Hex(unsigned rgb) { return {double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)}; }

Rgbd Mix(Rgbd from, Rgbd to, double amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount};
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// How much of a pixel lies inside an edge at signed distance d from its centre.
double Coverage(double d) { return Clamp01(0.5 - d); }

// Signed distance to a rounded rectangle given by its edges: negative inside.
double RoundedBox(double x, double y, double left, double top, double right, double bottom, double radius) {
    const double hw = (right - left) / 2, hh = (bottom - top) / 2;
    radius = std::min({radius, hw, hh});
    const double qx = std::abs(x - (left + hw)) - hw + radius, qy = std::abs(y - (top + hh)) - hh + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Signed distance to a segment thickened to `halfWidth`.
double Stroke(double x, double y, double ax, double ay, double bx, double by, double halfWidth) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const double t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - t * dx, py - t * dy) - halfWidth;
}

// Signed distance to a triangle, near enough for edge coverage: the largest distance to its
// three edge lines (exact inside and beside an edge, slightly short beyond a corner).
double Triangle(double x, double y, std::array<double, 6> v) {
    double d = -1e9;
    for (int i = 0; i < 3; ++i) {
        const double ax = v[2 * i], ay = v[2 * i + 1], bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
        const double ex = bx - ax, ey = by - ay, length = std::hypot(ex, ey);
        // Vertices run clockwise on screen (y down), so the outward normal is (ey, −ex).
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / length);
    }
    return d;
}

class Canvas {
public:
    Canvas() : pixels_(std::size_t(kWidth) * kHeight, Hex(0xFFFFFF)) {}

    Rgbd& at(int x, int y) { return pixels_[std::size_t(y) * kWidth + x]; }

    // Calls `shade` for every pixel of rows [top, top + height) and columns 0..16 with the pixel's
    // centre in coordinates local to the region.
    void region(int top, int height, const std::function<void(Rgbd&, double, double, int, int)>& shade) {
        for (int y = top; y < top + height; ++y)
            for (int x = 0; x < kUsed; ++x) shade(at(x, y), x + 0.5, y - top + 0.5, x, y - top);
    }

    QImage image() const {
        QImage out(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                const Rgbd& c = pixels_[std::size_t(y) * kWidth + x];
                auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
                row[x] = qRgb(byte(c.r), byte(c.g), byte(c.b));
            }
        }
        return out;
    }

private:
    std::vector<Rgbd> pixels_;
};

enum class Glyph { Chevron, Triangle, Dotted, Gem, Small };
enum class ThumbShape { Rounded, Hexagon };
enum class Grip { None, Ribs, Lines };

struct Theme {
    // Track: its colour in the middle and at the two edges, and an optional fine dot pattern.
    Rgbd trackMiddle, trackEdge;
    double trackDots = 0;  // how far alternate pixels lean towards the edge colour
    // Arrow buttons: a rounded face with a vertical ramp, a border and a gloss on the upper half,
    // or a classic bevel.
    double buttonInset = 0, buttonRadius = 0;
    Rgbd buttonTop, buttonBottom, buttonBorder;
    double buttonGloss = 0;
    bool bevel = false;
    Glyph glyph = Glyph::Triangle;
    Rgbd glyphColour, glyphLight;
    // Thumb: a shape across 17 columns with a ramp from left to right, a border, a gloss down its
    // left half and grip marks.
    ThumbShape thumbShape = ThumbShape::Rounded;
    double thumbInset = 0, thumbRadius = 0;
    Rgbd thumbLeft, thumbMiddle, thumbRight, thumbBorder;
    double thumbGloss = 0;
    Grip grip = Grip::None;
    Rgbd gripDark, gripLight;
};

Rgbd TrackColour(const Theme& t, int x, int y) {
    const double across = std::abs(x + 0.5 - kUsed / 2.0) / (kUsed / 2.0);  // 0 in the middle, 1 at the edges
    Rgbd c = Mix(t.trackMiddle, t.trackEdge, across * across);
    if (t.trackDots > 0 && (x + y) % 2 == 0) c = Mix(c, t.trackEdge, t.trackDots);
    return c;
}

// A classic bevel at pixel (x, y) of an element whose last column and row are `right` and
// `bottom`: a white top and left edge, a dark frame at the bottom and right with a grey band
// inside it.
Rgbd Bevel(Rgbd face, int x, int y, int right, int bottom, Rgbd frame) {
    if (x == right || y == bottom) return frame;
    if (x == 0 || y == 0) return Hex(0xFFFFFF);
    if (x == right - 1 || y == bottom - 1) return Hex(0x9C9C9C);
    return face;
}

// The glyph's coverage at a point of a button whose middle is (cx, cy); `up` points it upwards.
double GlyphCoverage(Glyph g, double x, double y, double cx, double cy, bool up, int px, int py) {
    const double s = up ? 1 : -1;  // mirrors the glyph about the middle row
    const double ly = cy + (y - cy) * s;
    switch (g) {
    case Glyph::Chevron:
        return Coverage(std::min(Stroke(x, ly, cx - 4, cy + 2, cx, cy - 2, 1.1), Stroke(x, ly, cx, cy - 2, cx + 4, cy + 2, 1.1)));
    case Glyph::Triangle:
        return Coverage(Triangle(x, ly, {cx, cy - 2.5, cx + 4.5, cy + 2.5, cx - 4.5, cy + 2.5}));
    case Glyph::Small:
        return Coverage(Triangle(x, ly, {cx, cy - 1.5, cx + 2.75, cy + 1.5, cx - 2.75, cy + 1.5}));
    case Glyph::Dotted: {
        // Whole pixels of the triangle on a checkerboard: an arrow drawn in dots.
        if ((px + py) % 2 != 0) return 0;
        return Triangle(x, ly, {cx, cy - 3.5, cx + 5, cy + 2.5, cx - 5, cy + 2.5}) <= 0 ? 1 : 0;
    }
    case Glyph::Gem:
        return Coverage(Triangle(x, ly, {cx, cy - 3.5, cx + 5, cy + 2.5, cx - 5, cy + 2.5}));
    }
    return 0;
}

void DrawButton(Canvas& canvas, const Theme& t, int top, int height, bool up) {
    const double w = kUsed, h = height, cx = w / 2, cy = h / 2 + (up ? 0.5 : -0.5);
    canvas.region(top, height, [&](Rgbd& out, double x, double y, int px, int py) {
        const Rgbd behind = TrackColour(t, px, py);
        Rgbd face = Mix(t.buttonTop, t.buttonBottom, y / h);
        if (t.bevel) {
            out = Bevel(face, px, py, kUsed - 1, height - 1, t.buttonBorder);
        } else {
            const double d = RoundedBox(x, y, t.buttonInset, t.buttonInset, w - t.buttonInset, h - t.buttonInset, t.buttonRadius);
            if (y < h / 2) face = Mix(face, Hex(0xFFFFFF), t.buttonGloss * (1 - y / (h / 2)));
            const Rgbd edged = Mix(face, t.buttonBorder, Clamp01(d + 1.5));
            out = Mix(behind, edged, Coverage(d));
        }
        const double ink = GlyphCoverage(t.glyph, x, y, cx, cy, up, px, py);
        Rgbd glyph = t.glyphColour;
        if (t.glyph == Glyph::Gem) {
            // Two facets: light on the left, the glyph colour on the right, and a dark rim.
            const double rim = Triangle(x, cy + (y - cy) * (up ? 1 : -1), {cx, cy - 3.5, cx + 5, cy + 2.5, cx - 5, cy + 2.5});
            glyph = x < cx ? t.glyphLight : t.glyphColour;
            if (rim > -0.9) glyph = Mix(glyph, t.buttonBorder, 0.8);
        }
        out = Mix(out, glyph, ink);
    });
}

double ThumbDistance(const Theme& t, double x, double y, double h) {
    const double left = t.thumbInset, right = kUsed - t.thumbInset;
    if (t.thumbShape == ThumbShape::Rounded) return RoundedBox(x, y, left, 0, right, h, t.thumbRadius);
    // A long hexagon: straight sides and ends that come to a point over five rows.
    const double cx = kUsed / 2.0, half = (right - left) / 2, rise = 5.0;
    const double slope = rise / half, norm = std::hypot(1.0, slope);
    const double side = std::abs(x - cx) - half;
    const double topRoof = (slope * std::abs(x - cx) - y) / norm;        // above the top point's roof
    const double bottomRoof = (slope * std::abs(x - cx) - (h - y)) / norm;
    return std::max({side, topRoof, bottomRoof});
}

void DrawThumb(Canvas& canvas, const Theme& t, int top, int height) {
    const double w = kUsed, h = height, left = t.thumbInset, right = w - t.thumbInset;
    canvas.region(top, height, [&](Rgbd& out, double x, double y, int px, int py) {
        // The track's colour of the tile's middle row lies behind the thumb, so it sits on the track seamlessly.
        const Rgbd behind = TrackColour(t, px, 1);
        const double across = Clamp01((x - left) / (right - left));
        Rgbd face = across < 0.5 ? Mix(t.thumbLeft, t.thumbMiddle, across * 2) : Mix(t.thumbMiddle, t.thumbRight, across * 2 - 1);
        if (across < 0.5) face = Mix(face, Hex(0xFFFFFF), t.thumbGloss * (1 - across * 2));
        if (t.thumbShape == ThumbShape::Hexagon && x > w / 2) face = Mix(face, t.thumbRight, 0.5);  // the gem's shaded facet
        // Grip marks in rows 32–39 of the image, which are rows 11–18 of the thumb.
        const bool inGrip = py >= 11 && py <= 18 && x > left + 3 && x < right - 3;
        if (inGrip && t.grip == Grip::Ribs) face = (py % 2 == 1) ? t.gripDark : Mix(face, t.gripLight, 0.8);
        if (inGrip && t.grip == Grip::Lines && (py == 12 || py == 14 || py == 16 || py == 18)) face = t.gripDark;
        if (t.bevel) {
            // Only the end rows carry the bevel's top and bottom bands; every other row is a body row.
            const int row = py == 0 || py >= height - 2 ? py : 1;
            out = Bevel(face, px, row, kUsed - 1, height - 1, t.thumbBorder);
            return;
        }
        const double d = ThumbDistance(t, x, y, h);
        const Rgbd edged = Mix(face, t.thumbBorder, Clamp01(d + 1.5));
        out = Mix(behind, edged, Coverage(d));
    });
}

QImage DrawTheme(const Theme& t) {
    Canvas canvas;
    // The unread rows 17 and 50 take the track's colour, so the image reads as one strip.
    for (int y : {17, 50})
        for (int x = 0; x < kUsed; ++x) canvas.at(x, y) = TrackColour(t, x, 0);
    DrawButton(canvas, t, 0, 17, true);
    canvas.region(18, 3, [&](Rgbd& out, double, double, int px, int py) { out = TrackColour(t, px, py); });
    DrawThumb(canvas, t, 21, 29);
    DrawButton(canvas, t, 51, 16, false);
    return canvas.image();
}

std::array<Theme, 8> Themes() {
    std::array<Theme, 8> themes;

    // 0: pale blue rounded buttons, dark blue chevrons, near-white track, pale blue ribbed thumb.
    Theme& pale = themes[0];
    pale.trackMiddle = Hex(0xF5F8FC), pale.trackEdge = Hex(0xE3EAF3);
    pale.buttonInset = 1, pale.buttonRadius = 3.5;
    pale.buttonTop = Hex(0xE6F0FC), pale.buttonBottom = Hex(0xBFD5F1), pale.buttonBorder = Hex(0x8AA7D2), pale.buttonGloss = 0.35;
    pale.glyph = Glyph::Chevron, pale.glyphColour = Hex(0x1D3C8C);
    pale.thumbInset = 1.5, pale.thumbRadius = 3.5;
    pale.thumbLeft = Hex(0xDCE8F8), pale.thumbMiddle = Hex(0xC6DAF4), pale.thumbRight = Hex(0xA9C4EA), pale.thumbBorder = Hex(0x7C9BCB);
    pale.thumbGloss = 0.25, pale.grip = Grip::Ribs, pale.gripDark = Hex(0x7C9BCB), pale.gripLight = Hex(0xFFFFFF);

    // 1: light grey buttons with dark triangles, dark grey track, glossy blue capsule thumb.
    Theme& glossy = themes[1];
    glossy.trackMiddle = Hex(0x4B4D50), glossy.trackEdge = Hex(0x37393C);
    glossy.buttonInset = 0.5, glossy.buttonRadius = 2.5;
    glossy.buttonTop = Hex(0xF0F0F0), glossy.buttonBottom = Hex(0xC4C4C4), glossy.buttonBorder = Hex(0x7E7E7E), glossy.buttonGloss = 0.4;
    glossy.glyph = Glyph::Triangle, glossy.glyphColour = Hex(0x1E1E1E);
    glossy.thumbInset = 2, glossy.thumbRadius = 6.5;
    glossy.thumbLeft = Hex(0x7DB4F5), glossy.thumbMiddle = Hex(0x3C7ED9), glossy.thumbRight = Hex(0x2457A8), glossy.thumbBorder = Hex(0x1B3F7A);
    glossy.thumbGloss = 0.55, glossy.grip = Grip::Lines, glossy.gripDark = Hex(0x9CC6F7);

    // 2: the same on a light grey track.
    themes[2] = glossy;
    themes[2].trackMiddle = Hex(0xDEDEDE), themes[2].trackEdge = Hex(0xC9C9C9);

    // 3: silver-white classic buttons and thumb on a light grey track.
    Theme& classic = themes[3];
    classic.trackMiddle = Hex(0xD8D8D8), classic.trackEdge = Hex(0xD0D0D0), classic.trackDots = 0.6;
    classic.bevel = true;
    classic.buttonTop = Hex(0xF7F7F7), classic.buttonBottom = Hex(0xE2E2E2), classic.buttonBorder = Hex(0x6A6A6A);
    classic.glyph = Glyph::Triangle, classic.glyphColour = Hex(0x000000);
    classic.thumbLeft = Hex(0xF7F7F7), classic.thumbMiddle = Hex(0xEEEEEE), classic.thumbRight = Hex(0xE2E2E2), classic.thumbBorder = Hex(0x6A6A6A);

    // 4: white buttons with dotted arrows, dark navy track, white thumb.
    Theme& navy = themes[4];
    navy.trackMiddle = Hex(0x1A2A4C), navy.trackEdge = Hex(0x0E1831);
    navy.buttonInset = 1, navy.buttonRadius = 2;
    navy.buttonTop = Hex(0xFFFFFF), navy.buttonBottom = Hex(0xE6EBF2), navy.buttonBorder = Hex(0x97A3BA);
    navy.glyph = Glyph::Dotted, navy.glyphColour = Hex(0x1A2A4C);
    navy.thumbInset = 1.5, navy.thumbRadius = 3;
    navy.thumbLeft = Hex(0xFFFFFF), navy.thumbMiddle = Hex(0xF7F9FC), navy.thumbRight = Hex(0xE2E7EF), navy.thumbBorder = Hex(0xB2BCCE);

    // 5: graphite track, light grey thumb, small dark arrows.
    Theme& graphite = themes[5];
    graphite.trackMiddle = Hex(0x3E4145), graphite.trackEdge = Hex(0x2C2E31);
    graphite.buttonInset = 1.5, graphite.buttonRadius = 3;
    graphite.buttonTop = Hex(0xB9BCC1), graphite.buttonBottom = Hex(0x979BA1), graphite.buttonBorder = Hex(0x2A2C2F), graphite.buttonGloss = 0.15;
    graphite.glyph = Glyph::Small, graphite.glyphColour = Hex(0x202225);
    graphite.thumbInset = 2.5, graphite.thumbRadius = 4;
    graphite.thumbLeft = Hex(0xE0E2E5), graphite.thumbMiddle = Hex(0xCFD2D6), graphite.thumbRight = Hex(0xB4B8BE), graphite.thumbBorder = Hex(0x585C62);
    graphite.grip = Grip::Lines, graphite.gripDark = Hex(0x8A8E94);

    // 6: blue-grey crystal: gem-shaped arrows and a hexagonal gem thumb.
    Theme& crystal = themes[6];
    crystal.trackMiddle = Hex(0x95A3B6), crystal.trackEdge = Hex(0x7A889C);
    crystal.buttonInset = 1, crystal.buttonRadius = 4;
    crystal.buttonTop = Hex(0xC3CFDD), crystal.buttonBottom = Hex(0x7C91AA), crystal.buttonBorder = Hex(0x4B5D74), crystal.buttonGloss = 0.45;
    crystal.glyph = Glyph::Gem, crystal.glyphColour = Hex(0x6E8BB0), crystal.glyphLight = Hex(0xEAF2FC);
    crystal.thumbShape = ThumbShape::Hexagon, crystal.thumbInset = 1.5;
    crystal.thumbLeft = Hex(0xE1EAF5), crystal.thumbMiddle = Hex(0xAFC1D7), crystal.thumbRight = Hex(0x7289A6), crystal.thumbBorder = Hex(0x43566E);
    crystal.thumbGloss = 0.3;

    // 7: cream with brown outlines, chevron arrows, rectangular thumb.
    Theme& cream = themes[7];
    cream.trackMiddle = Hex(0xF6EDD6), cream.trackEdge = Hex(0xE9DAB7);
    cream.buttonInset = 0.5, cream.buttonRadius = 1;
    cream.buttonTop = Hex(0xFCF5E3), cream.buttonBottom = Hex(0xEEDDB8), cream.buttonBorder = Hex(0x7A5230);
    cream.glyph = Glyph::Chevron, cream.glyphColour = Hex(0x6B4423);
    cream.thumbInset = 1.5, cream.thumbRadius = 0.75;
    cream.thumbLeft = Hex(0xF8ECCF), cream.thumbMiddle = Hex(0xF0E0BB), cream.thumbRight = Hex(0xE3CE9E), cream.thumbBorder = Hex(0x7A5230);
    cream.grip = Grip::Lines, cream.gripDark = Hex(0x9C7450);
    return themes;
}

}  // namespace

Status GenerateScrollerThemes(const QDir& folder) {
    const auto themes = Themes();
    for (int i = 0; i < int(themes.size()); ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A 32-bit image without alpha is written as a 24-bit bitmap.
        if (!DrawTheme(themes[std::size_t(i)]).save(&buffer, "BMP")) return fail(QStringLiteral("cannot encode scroller theme %1").arg(i));
        if (const Status done = WriteOutput(folder, QStringLiteral("bitmap/SCROLLERSTYLE%1.bmp").arg(i), bytes); !done) return done;
    }
    return ok();
}

}  // namespace kelvo::resgen
