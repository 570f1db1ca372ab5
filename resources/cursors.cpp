// The cursors. The button's hand (id 101) is a monochrome pointer, so it is drawn without
// anti-aliasing: the hand is a union of rounded boxes and capsules sampled at pixel centres, white
// inside, outlined in black where a pixel borders it, and transparent elsewhere.

#include "imagewriters.h"
#include "resgen.h"

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo::resgen {

namespace {

struct Point {
    double x = 0, y = 0;
};

// A stroke of constant radius between two points: a finger.
struct Capsule {
    Point from, to;
    double radius = 0;

    bool contains(double x, double y) const {
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double lengthSquared = dx * dx + dy * dy;
        const double t = lengthSquared > 0 ? std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSquared, 0.0, 1.0) : 0;
        return std::hypot(x - (from.x + t * dx), y - (from.y + t * dy)) <= radius;
    }
};

// A box with rounded corners in pixel coordinates (edges between pixels).
struct RoundedBox {
    double left = 0, top = 0, right = 0, bottom = 0, radius = 0;

    bool contains(double x, double y) const {
        const double halfWidth = (right - left) / 2, halfHeight = (bottom - top) / 2;
        const double qx = std::abs(x - (left + halfWidth)) - halfWidth + radius;
        const double qy = std::abs(y - (top + halfHeight)) - halfHeight + radius;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) <= radius;
    }
};

constexpr int kHandSize = 32;

// The pointing finger's tip is the hot spot: its top outline pixel, at the finger's middle.
constexpr QPoint kHandHotSpot{6, 0};

QImage DrawHand() {
    // Fingers are capsules along their middle line, so their tips come out round. The folded
    // fingers stand one pixel apart; the outline fills each gap and so draws the creases.
    const std::vector<Capsule> fingers{
        {{6.5, 2.5}, {6.5, 14.5}, 1.6},     // index, pointing up
        {{10.5, 7.6}, {10.5, 14.5}, 1.6},   // middle
        {{14.5, 8.6}, {14.5, 14.5}, 1.6},   // ring
        {{18, 10.2}, {18, 14.5}, 1.2},      // little
        {{2.6, 14.2}, {6.0, 19.5}, 1.7},    // thumb
    };
    const std::vector<RoundedBox> blocks{
        {5, 13, 19, 22, 3.2},  // palm
        {7, 22, 17, 26, 0},    // cuff
    };
    auto inHand = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kHandSize || y >= kHandSize) return false;
        for (const RoundedBox& block : blocks)
            if (block.contains(x + 0.5, y + 0.5)) return true;
        for (const Capsule& finger : fingers)
            if (finger.contains(x + 0.5, y + 0.5)) return true;
        return false;
    };
    // The creases between the folded fingers run a little way into the palm, and a line divides
    // the cuff from the hand.
    auto crease = [](int x, int y) {
        return ((x == 8 || x == 12 || x == 16) && y >= 7 && y <= 15) || (y == 22 && x >= 7 && x <= 16);
    };

    // The outline takes the pixels beside the hand, not those only diagonal to it: a line one
    // pixel thin that follows curves in steps, as hand-drawn cursor art does.
    QImage image(kHandSize, kHandSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kHandSize; ++y) {
        for (int x = 0; x < kHandSize; ++x) {
            const bool touches = inHand(x - 1, y) || inHand(x + 1, y) || inHand(x, y - 1) || inHand(x, y + 1);
            if (inHand(x, y) && !crease(x, y))
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
            else if (inHand(x, y) || touches)
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    }
    return image;
}

}  // namespace

Status GenerateCursors(const QDir& folder) {
    auto hand = WriteCursor(DrawHand(), kHandHotSpot);
    if (!hand) return fail(QStringLiteral("hand cursor: %1").arg(hand.error()));
    return WriteOutput(folder, QStringLiteral("cursor/101.cur"), *hand);
}

}  // namespace kelvo::resgen
