#include "arrow.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kelvo {

namespace {

// One line of the arrow, from (x1, y1) to (x2, y2) with both ends drawn, as a band of the pen
// width centred on it the way box outlines are. Every line of the layer is horizontal or vertical,
// so a band is exact where a general line would round its caps differently at each end (and costs
// a fraction of a general thick line).
void ArrowLine(Surface& face, double x1, double y1, double x2, double y2, OleColor colour) {
    const int lead = face.drawWidth() / 2, extra = face.drawWidth() - 1;
    int l = RoundEven(x1), t = RoundEven(y1), r = RoundEven(x2), b = RoundEven(y2);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    face.fillBox(double(l) - lead, double(t) - lead, double(r) - lead + extra, double(b) - lead + extra, colour);
}

// A groove line crosses the whole face, in the face's colour at (px, py) as it is just before the
// line is drawn; where there is no face pixel to read, the line is left out.
void GrooveLine(Surface& face, double px, double py, double x1, double y1, double x2, double y2) {
    if (const auto colour = face.point(px, py)) ArrowLine(face, x1, y1, x2, y2, *colour);
}

}  // namespace

void DrawArrow(Surface& face, const ArrowLook& look, ArrowPlacement& placed) {
    const double w = face.width(), h = face.height();
    const double s = look.size;
    const double halfW = face.width() / 2, halfH = face.height() / 2;  // integer halves

    // The centre, and the groove as two lines across the face: (x1, y1)–(x2, y2), ends included, and
    // the same one pixel further.
    struct Groove {
        double x1, y1, x2, y2, dx, dy;
        float pos;
    };
    std::optional<Groove> groove;
    switch (look.position) {
    case ArrowPosition::PositionRight:
        placed.x = w - 2 * s, placed.y = halfH;
        groove = Groove{w - 4 * s, 0, w - 4 * s, h - 1, 1, 0, float(w - 4 * s)};
        break;
    case ArrowPosition::PositionLeft:
        placed.x = 2 * s, placed.y = halfH;
        groove = Groove{4 * s, 0, 4 * s, h - 1, 1, 0, float(4 * s)};
        break;
    case ArrowPosition::PositionBottom:
        placed.x = halfW, placed.y = h - s - 5;
        groove = Groove{0, h - s - 10, w - 1, h - s - 10, 0, 1, float(h - s - 10)};
        break;
    case ArrowPosition::PositionTop:
        placed.x = halfW, placed.y = s + 5;
        groove = Groove{0, s + 10, w - 1, s + 10, 0, 1, float(s + 10)};
        break;
    case ArrowPosition::PositionMiddle: placed.x = halfW, placed.y = halfH; break;
    default: break;  // an unknown position keeps the previous centre and has no groove
    }

    if (look.split && groove) {
        // An engraved groove in the face's own colours: the first line in the colour of the face's
        // centre, the second in the colour a quarter of the way in.
        const Groove& g = *groove;
        GrooveLine(face, w / 2, h / 2, g.x1, g.y1, g.x2, g.y2);
        GrooveLine(face, w / 4, h / 4, g.x1 + g.dx, g.y1 + g.dy, g.x2 + g.dx, g.y2 + g.dy);
        placed.splitPos = g.pos;
    }

    // Line i of the triangle is 2i + 1 pixels long, i from 0 (the apex) to S; a fractional S stops
    // at the last whole step below it. The base lies on the centre line.
    const double x = placed.x, y = placed.y;
    // Sizes beyond any face (a stored value is not clamped) would step for ever for nothing.
    if (!(s >= 0 && s <= 1e9)) return;
    // Only lines that can reach the face are drawn, so a large size costs no more than the face.
    const double m = face.drawWidth() + 1;
    double from = 0, to = s;
    switch (look.direction) {
    case ArrowDirection::ArrowDown: from = y + s - h - m, to = y + s + m; break;
    case ArrowDirection::ArrowUp: from = s - y - m, to = s - y + h + m; break;
    case ArrowDirection::ArrowRight: from = x + s - w - m, to = x + s + m; break;
    case ArrowDirection::ArrowLeft: from = s - x - m, to = s - x + w + m; break;
    default: return;  // an unknown direction draws no triangle
    }
    from = std::max(0.0, std::ceil(from)), to = std::min(s, to);
    for (double i = from; i <= to; i += 1) {
        switch (look.direction) {
        case ArrowDirection::ArrowDown: ArrowLine(face, x - i, y + s - i, x + i, y + s - i, look.colour); break;
        case ArrowDirection::ArrowUp: ArrowLine(face, x - i, y - s + i, x + i, y - s + i, look.colour); break;
        case ArrowDirection::ArrowRight: ArrowLine(face, x + s - i, y - i, x + s - i, y + i, look.colour); break;
        case ArrowDirection::ArrowLeft: ArrowLine(face, x - s + i, y - i, x - s + i, y + i, look.colour); break;
        }
    }
}

bool OnArrowPart(int position, float splitPos, float x, float y) {
    switch (position) {
    case ArrowPosition::PositionRight: return x > splitPos;
    case ArrowPosition::PositionLeft: return x < splitPos;
    case ArrowPosition::PositionBottom: return y > splitPos;
    case ArrowPosition::PositionTop: return y < splitPos;
    default: return false;
    }
}

}  // namespace kelvo
