// The colour picker's pictures and cursors:
//
//   bitmap/CPPALETTE.bmp  171 × 60, 24-bit: the hue/lightness palette the user picks from
//   bitmap/CPOK.bmp       50 × 27, 24-bit: the "Ok" button image
//   cursor/201.cur        the eyedropper shown over the palette, hot spot (4, 5) at its tip
//   cursor/202.cur        the pointing hand shown over the "Ok" image
//
// The picker reads a picked colour back from the palette's pixels, so the palette is a file of
// exact colours: 24-bit, never quantised, and computed with integer-exact anchors so that the
// pure hues land on the columns where the picker's users expect them.

#include "imagewriters.h"
#include "resgen.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo::resgen {

namespace {

// Half-to-even rounding of a channel, as everywhere else in Kelvo.
int RoundChannel(double v) { return std::clamp(int(std::nearbyint(v)), 0, 255); }

// The palette's columns: hue runs from red through yellow, green, cyan, blue and magenta back to
// red, linearly between these anchor columns.
constexpr std::array<int, 7> kHueAnchors{0, 28, 57, 85, 114, 142, 170};
// The fully saturated colour at each anchor.
constexpr std::array<std::array<int, 3>, 7> kHueColours{{
    {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0},
}};
// The palette's rows: white to row 7, the pure hue at row 30, black from row 54 down.
constexpr int kLastWhiteRow = 7, kPureRow = 30, kFirstBlackRow = 54;
constexpr int kPaletteWidth = 171, kPaletteHeight = 60;

std::array<double, 3> PureHue(int x) {
    int segment = 0;
    while (segment < 5 && x > kHueAnchors[std::size_t(segment) + 1]) ++segment;
    const double t = double(x - kHueAnchors[std::size_t(segment)]) /
                     double(kHueAnchors[std::size_t(segment) + 1] - kHueAnchors[std::size_t(segment)]);
    std::array<double, 3> rgb{};
    for (std::size_t c = 0; c < 3; ++c)
        rgb[c] = kHueColours[std::size_t(segment)][c] + (kHueColours[std::size_t(segment) + 1][c] - kHueColours[std::size_t(segment)][c]) * t;
    return rgb;
}

QImage DrawPalette() {
    QImage image(kPaletteWidth, kPaletteHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPaletteHeight; ++y) {
        for (int x = 0; x < kPaletteWidth; ++x) {
            const auto hue = PureHue(x);
            std::array<int, 3> rgb{};
            for (std::size_t c = 0; c < 3; ++c) {
                double v;
                if (y <= kLastWhiteRow) v = 255;
                else if (y <= kPureRow) v = 255 + (hue[c] - 255) * double(y - kLastWhiteRow) / double(kPureRow - kLastWhiteRow);
                else if (y < kFirstBlackRow) v = hue[c] * double(kFirstBlackRow - y) / double(kFirstBlackRow - kPureRow);
                else v = 0;
                rgb[c] = RoundChannel(v);
            }
            image.setPixel(x, y, qRgb(rgb[0], rgb[1], rgb[2]));
        }
    }
    return image;
}

// ----- Shapes for the "Ok" image and the cursors, as signed distances (negative inside).

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double RoundedBox(double x, double y, double left, double top, double right, double bottom, double radius) {
    const double hw = (right - left) / 2, hh = (bottom - top) / 2;
    radius = std::min({radius, hw, hh});
    const double qx = std::abs(x - (left + hw)) - hw + radius, qy = std::abs(y - (top + hh)) - hh + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double Segment(double x, double y, double ax, double ay, double bx, double by, double halfWidth) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const double t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - t * dx, py - t * dy) - halfWidth;
}

double Ring(double x, double y, double cx, double cy, double rx, double ry, double halfWidth) {
    // An ellipse's outline, thickened; the distance is scaled to the mean radius, which is close
    // enough for a glyph a few pixels tall.
    const double nx = (x - cx) / rx, ny = (y - cy) / ry;
    return std::abs(std::hypot(nx, ny) - 1.0) * (rx + ry) / 2 - halfWidth;
}

// How much of a pixel lies inside an edge at signed distance d from its centre.
double Coverage(double d) { return Clamp01(0.5 - d); }

QRgb Mix(QRgb from, QRgb to, double amount) {
    auto m = [&](int a, int b) { return RoundChannel(a + (b - a) * amount); };
    return qRgb(m(qRed(from), qRed(to)), m(qGreen(from), qGreen(to)), m(qBlue(from), qBlue(to)));
}

// A 50 × 27 raised button with a blue-grey gloss and the word "Ok" in dark blue. The corners show
// the picker's panel colour, as the image lies on the panel.
QImage DrawOk() {
    constexpr int kWidth = 50, kHeight = 27;
    constexpr QRgb kPanel = 0xFFECE9D8, kBorder = 0xFF4A5A7A, kTop = 0xFFFFFFFF, kBottom = 0xFFC8D0E0, kText = 0xFF1C2E5A;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double face = RoundedBox(px, py, 0.5, 0.5, kWidth - 0.5, kHeight - 0.5, 5);
            // Lighter above the middle, as if lit from above.
            const double t = Clamp01((py - 2) / (kHeight - 4));
            QRgb c = Mix(kTop, kBottom, t < 0.5 ? t * 0.6 : 0.3 + (t - 0.5) * 1.4);
            c = Mix(c, kBorder, Coverage(std::abs(face + 0.6) - 0.6));
            // "O": an ellipse ring; "k": a stem and two arms.
            const double o = Ring(px, py, 19.5, 13.5, 5.2, 6.4, 1.15);
            const double k = std::min({Segment(px, py, 29, 6.5, 29, 20.5, 1.1), Segment(px, py, 29.5, 15.5, 35, 10.5, 1.1),
                                       Segment(px, py, 31, 14, 35.5, 20.5, 1.1)});
            c = Mix(c, kText, Coverage(std::min(o, k)));
            image.setPixel(x, y, Mix(kPanel, c, Coverage(face)));
        }
    }
    return image;
}

// An eyedropper lying from the top left to the bottom right: its glass tip at the hot spot (4, 5),
// then the barrel and the rubber bulb. Cursors are two-level: a pixel is inside or not.
constexpr QPoint kEyedropperHotSpot{4, 5};

QImage DrawEyedropper() {
    constexpr int kSize = 32;
    constexpr QRgb kOutline = 0xFF000000, kGlass = 0xFFFFFFFF, kBarrel = 0xFFB8C4D4, kBulb = 0xFF303848;
    // The dropper's axis runs from the tip at the hot spot's pixel centre down to the right.
    const double tipX = kEyedropperHotSpot.x() + 0.5, tipY = kEyedropperHotSpot.y() + 0.5;
    const double ux = 1 / std::sqrt(2.0), uy = 1 / std::sqrt(2.0);
    // Distances along the axis from the tip: the glass ends at 9, the barrel at 17, the bulb's centre is at 21.5.
    const double glassEndX = tipX + ux * 9, glassEndY = tipY + uy * 9;
    const double barrelEndX = tipX + ux * 17, barrelEndY = tipY + uy * 17;
    const double bulbX = tipX + ux * 21.5, bulbY = tipY + uy * 21.5;
    // Which part of the dropper a pixel belongs to: 0 none, 1 glass, 2 barrel, 3 bulb.
    auto partAt = [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        if (std::hypot(px - bulbX, py - bulbY) <= 4.2) return 3;
        if (Segment(px, py, barrelEndX - ux * 8, barrelEndY - uy * 8, barrelEndX, barrelEndY, 2.6) <= 0) return 2;
        if (Segment(px, py, tipX, tipY, glassEndX, glassEndY, 1.3) <= 0 || (x == kEyedropperHotSpot.x() && y == kEyedropperHotSpot.y()))
            return 1;
        return 0;
    };
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int part = partAt(x, y);
            if (part != 0) {
                // The tip pixel itself is black, so the point that picks is plain to see.
                const bool tip = x == kEyedropperHotSpot.x() && y == kEyedropperHotSpot.y();
                image.setPixel(x, y, tip ? kOutline : part == 1 ? kGlass : part == 2 ? kBarrel : kBulb);
            } else if (partAt(x - 1, y) || partAt(x + 1, y) || partAt(x, y - 1) || partAt(x, y + 1)) {
                image.setPixel(x, y, kOutline);
            }
        }
    }
    return image;
}

// The pointing hand over the "Ok" image: a hand with its index finger up, shaded from white at
// the fingertips to light grey at the cuff and outlined in black. The finger's tip is the hot spot.
constexpr QPoint kHandHotSpot{6, 0};

QImage DrawPointingHand() {
    constexpr int kSize = 32;
    auto inHand = [](int x, int y) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
        const double px = x + 0.5, py = y + 0.5;
        return RoundedBox(px, py, 5, 13, 19, 22, 3.2) <= 0 || RoundedBox(px, py, 7, 22, 17, 26, 0) <= 0 ||
               Segment(px, py, 6.5, 2.5, 6.5, 14.5, 1.6) <= 0 || Segment(px, py, 10.5, 7.6, 10.5, 14.5, 1.6) <= 0 ||
               Segment(px, py, 14.5, 8.6, 14.5, 14.5, 1.6) <= 0 || Segment(px, py, 18, 10.2, 18, 14.5, 1.2) <= 0 ||
               Segment(px, py, 2.6, 14.2, 6.0, 19.5, 1.7) <= 0;
    };
    auto crease = [](int x, int y) { return ((x == 8 || x == 12 || x == 16) && y >= 7 && y <= 15) || (y == 22 && x >= 7 && x <= 16); };
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool touches = inHand(x - 1, y) || inHand(x + 1, y) || inHand(x, y - 1) || inHand(x, y + 1);
            if (inHand(x, y) && !crease(x, y)) {
                const int shade = 255 - RoundChannel(40.0 * y / 26);
                image.setPixel(x, y, qRgba(shade, shade, shade, 255));
            } else if (inHand(x, y) || touches) {
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
            }
        }
    }
    return image;
}

Result<QByteArray> Bmp24(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A 32-bit image without alpha is written as a 24-bit bitmap, every colour kept exactly.
    if (!image.save(&buffer, "BMP")) return fail(QStringLiteral("cannot encode a bitmap"));
    return bytes;
}

}  // namespace

Status GeneratePickerArt(const QDir& folder) {
    auto palette = Bmp24(DrawPalette());
    if (!palette) return fail(QStringLiteral("palette: %1").arg(palette.error()));
    if (auto s = WriteOutput(folder, QStringLiteral("bitmap/CPPALETTE.bmp"), *palette); !s) return s;
    auto ok = Bmp24(DrawOk());
    if (!ok) return fail(QStringLiteral("Ok image: %1").arg(ok.error()));
    if (auto s = WriteOutput(folder, QStringLiteral("bitmap/CPOK.bmp"), *ok); !s) return s;
    auto eyedropper = WriteCursor(DrawEyedropper(), kEyedropperHotSpot);
    if (!eyedropper) return fail(QStringLiteral("eyedropper cursor: %1").arg(eyedropper.error()));
    if (auto s = WriteOutput(folder, QStringLiteral("cursor/201.cur"), *eyedropper); !s) return s;
    auto hand = WriteCursor(DrawPointingHand(), kHandHotSpot);
    if (!hand) return fail(QStringLiteral("pointing hand cursor: %1").arg(hand.error()));
    return WriteOutput(folder, QStringLiteral("cursor/202.cur"), *hand);
}

}  // namespace kelvo::resgen
