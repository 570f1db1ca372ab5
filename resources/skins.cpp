// The thirteen button skins. Each state of each skin is described as a Face (shape, fill ramp,
// frame, inner rim, gloss, glow) and shaded per pixel from signed distances, so the outlines are
// anti-aliased without a rasteriser and the result is the same on every machine.
//
// The control stretches a whole skin image over the button and makes the mask colour see-through,
// so every image keeps two promises: a skin with rounded corners paints its outside exactly black
// and never uses black inside, and the task bar skin (whose mask colour is white) never uses white.
// The shader keeps them by construction; CheckMaskRule refuses any image that breaks them.

#include "imagewriters.h"
#include "resgen.h"

#include <QImage>
#include <QSize>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kelvo::resgen {

namespace {

struct Rgbd {
    double r = 0, g = 0, b = 0;
};

constexpr Rgbd kWhite{255, 255, 255};

Rgbd Mix(Rgbd from, Rgbd to, double amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount};
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double SmoothStep(double edge0, double edge1, double x) {
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A vertical colour ramp: stops at fractions of the height from top (0) to bottom (1). Two stops
// close together make the hard break of a glass face.
struct Stop {
    double at = 0;
    Rgbd colour;
};
using Ramp = std::vector<Stop>;

Rgbd Sample(const Ramp& ramp, double t) {
    if (t <= ramp.front().at) return ramp.front().colour;
    for (std::size_t i = 1; i < ramp.size(); ++i) {
        if (t <= ramp[i].at) {
            const double span = ramp[i].at - ramp[i - 1].at;
            return Mix(ramp[i - 1].colour, ramp[i].colour, span > 0 ? (t - ramp[i - 1].at) / span : 1);
        }
    }
    return ramp.back().colour;
}

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Signed distance from a point to a rounded rectangle: negative inside, in pixels.
double RoundedBoxDistance(double x, double y, const Box& box, double radius) {
    const double halfWidth = (box.right - box.left) / 2, halfHeight = (box.bottom - box.top) / 2;
    radius = std::min({radius, halfWidth, halfHeight});
    const double qx = std::abs(x - (box.left + halfWidth)) - halfWidth + radius;
    const double qy = std::abs(y - (box.top + halfHeight)) - halfHeight + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// How much of a pixel lies inside an edge at signed distance d from its centre.
double Coverage(double d) { return Clamp01(0.5 - d); }

// A band just inside the frame: a bevel highlight, an inner shadow or a coloured outline.
struct Rim {
    double width = 0;
    Rgbd top, bottom;
    double alphaTop = 0, alphaBottom = 0;
};

// The soft light band over the upper part of glossy faces, inset from the frame.
struct Gloss {
    double alphaTop = 0, alphaBottom = 0;
    double bottom = 0.5;  // fraction of the height where the band ends
    double inset = 2;
};

// Light rising from below the middle of the bottom edge, fading out over an ellipse.
struct Glow {
    Rgbd colour;
    double alpha = 0;
    double centreY = 1;                // fraction of the height
    double radiusX = 0.5, radiusY = 0.5;  // fractions of the width and height
};

// What the corners outside a rounded shape show: the mask colour (see-through on the button),
// or an opaque colour for skins that fill their whole rectangle.
enum class Outside { Mask, Opaque };

struct Face {
    double radius = 0;
    Outside outside = Outside::Mask;
    Rgbd corner = kWhite;  // the colour around the shape when Outside::Opaque
    Ramp fill;
    Rgbd frame;
    double frameWidth = 1;
    Rim rim;
    Gloss gloss;
    Glow glow;
};

// Rounded outlines are anti-aliased against this light grey, the face of the usual container,
// because blending towards the mask colour would make the edge pixels nearly (or exactly) black.
constexpr Rgbd kEdgeBlend{236, 236, 236};
// Outline pixels covered less than this much are left to the mask and become see-through.
constexpr double kEdgeCutoff = 0.25;

int ToByte(double v) { return int(std::floor(std::clamp(v, 0.0, 255.0) + 0.5)); }

QImage Shade(QSize size, const Face& face) {
    const double width = size.width(), height = size.height();
    const Box outer{0, 0, width, height};
    const double fw = face.frameWidth;
    const Box glossBox{face.gloss.inset + fw, face.gloss.inset + fw, width - face.gloss.inset - fw,
                       height * face.gloss.bottom};
    const double glossRadius = std::max(face.radius - face.gloss.inset, 2.0);

    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5, t = py / height;
            const double d = RoundedBoxDistance(px, py, outer, face.radius);
            const double shape = Coverage(d);
            if (face.outside == Outside::Mask && shape < kEdgeCutoff) {
                row[x] = qRgb(0, 0, 0);
                continue;
            }

            Rgbd colour = Sample(face.fill, t);
            if (face.glow.alpha > 0) {
                const double ex = (px - width / 2) / (face.glow.radiusX * width);
                const double ey = (py - face.glow.centreY * height) / (face.glow.radiusY * height);
                colour = Mix(colour, face.glow.colour, face.glow.alpha * SmoothStep(1, 0, std::hypot(ex, ey)));
            }
            if (face.gloss.alphaTop > 0 || face.gloss.alphaBottom > 0) {
                const double inGloss = Coverage(RoundedBoxDistance(px, py, glossBox, glossRadius));
                const double along = Clamp01((py - glossBox.top) / (glossBox.bottom - glossBox.top));
                const double alpha = face.gloss.alphaTop + (face.gloss.alphaBottom - face.gloss.alphaTop) * along;
                colour = Mix(colour, kWhite, inGloss * alpha);
            }
            const double insideFrame = Coverage(d + fw);
            if (face.rim.width > 0) {
                const double band = insideFrame - Coverage(d + fw + face.rim.width);
                const double alpha = face.rim.alphaTop + (face.rim.alphaBottom - face.rim.alphaTop) * t;
                colour = Mix(colour, Mix(face.rim.top, face.rim.bottom, t), band * alpha);
            }
            colour = Mix(face.frame, colour, insideFrame);
            const Rgbd around = face.outside == Outside::Mask ? kEdgeBlend : face.corner;
            colour = Mix(around, colour, shape);
            row[x] = qRgb(ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
        }
    }
    return image;
}

// Which pure colour an image must keep for the mask and which it must never contain.
enum class MaskRule {
    BlackOutside,  // rounded: exactly the outside is black
    NoBlack,       // opaque rectangle on a black mask
    NoWhite,       // the task bar: black belongs to the face, white is the mask
};

Status CheckMaskRule(const QImage& image, const Face& face, MaskRule rule, const QString& name) {
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool outside = rule == MaskRule::BlackOutside &&
                                 Coverage(RoundedBoxDistance(x + 0.5, y + 0.5, {0, 0, double(image.width()), double(image.height())},
                                                             face.radius)) < kEdgeCutoff;
            const bool broken = rule == MaskRule::NoWhite ? pixel == white : (pixel == black) != outside;
            if (broken)
                return fail(QStringLiteral("skin %1 breaks its mask rule at (%2, %3)").arg(name).arg(x).arg(y));
        }
    }
    return ok();
}

// The three states, in resource order.
enum State { kNormal = 0, kOver = 1, kDown = 2 };

Face Aqua(int state) {
    Face face;
    face.radius = 30;
    face.rim = {1.5, {10, 40, 110}, {210, 245, 255}, 0.35, 0.55};
    face.gloss = {0.92, 0.12, 0.5, 3};
    switch (state) {
    case kNormal:
        face.fill = {{0, {30, 95, 200}}, {0.45, {60, 140, 232}}, {1, {140, 210, 255}}};
        face.frame = {20, 60, 140};
        face.glow = {{170, 230, 255}, 0.55, 1.0, 0.42, 0.6};
        break;
    case kOver:
        face.fill = {{0, {62, 134, 228}}, {0.45, {98, 178, 248}}, {1, {180, 234, 255}}};
        face.frame = {38, 90, 172};
        face.glow = {{200, 242, 255}, 0.7, 1.0, 0.45, 0.65};
        break;
    default:
        face.fill = {{0, {14, 56, 144}}, {0.45, {32, 94, 184}}, {1, {84, 158, 226}}};
        face.frame = {10, 38, 100};
        face.gloss = {0.62, 0.08, 0.5, 3};
        face.glow = {{130, 200, 250}, 0.35, 1.0, 0.4, 0.55};
        break;
    }
    return face;
}

Face Cherry(int state) {
    Face face;
    face.radius = 20;
    face.rim = {1.5, {90, 0, 30}, {255, 210, 225}, 0.3, 0.5};
    face.gloss = {0.85, 0.1, 0.5, 3};
    switch (state) {
    case kNormal:
        face.fill = {{0, {188, 22, 62}}, {0.45, {218, 46, 92}}, {1, {248, 122, 162}}};
        face.frame = {118, 12, 42};
        face.glow = {{255, 172, 202}, 0.5, 1.0, 0.42, 0.6};
        break;
    case kOver:
        face.fill = {{0, {228, 44, 90}}, {0.45, {248, 82, 128}}, {1, {255, 166, 198}}};
        face.frame = {152, 22, 58};
        face.glow = {{255, 198, 220}, 0.65, 1.0, 0.45, 0.65};
        break;
    default:
        face.fill = {{0, {136, 10, 40}}, {0.45, {166, 24, 60}}, {1, {206, 78, 118}}};
        face.frame = {88, 6, 30};
        face.gloss = {0.6, 0.06, 0.5, 3};
        face.glow = {{240, 140, 176}, 0.3, 1.0, 0.4, 0.55};
        break;
    }
    return face;
}

Face Cream(int state) {
    Face face;
    face.radius = 6;
    switch (state) {
    case kNormal:
        face.fill = {{0, {250, 244, 226}}, {1, {236, 224, 196}}};
        face.frame = {176, 156, 120};
        face.rim = {1, kWhite, {214, 198, 166}, 0.75, 0.5};
        break;
    case kOver:
        face.fill = {{0, {238, 222, 188}}, {1, {218, 196, 152}}};
        face.frame = {158, 132, 92};
        face.rim = {1, {252, 244, 226}, {200, 176, 132}, 0.7, 0.5};
        break;
    default:
        // Pressed: the light comes from below, as if the face had sunk.
        face.fill = {{0, {206, 180, 134}}, {1, {226, 206, 166}}};
        face.frame = {142, 116, 78};
        face.rim = {1.5, {168, 142, 100}, {246, 236, 214}, 0.7, 0.4};
        break;
    }
    return face;
}

Face Crystal(int state) {
    Face face;
    face.radius = 14;
    face.rim = {1, kWhite, kWhite, 0.8, 0.5};
    face.gloss = {0.75, 0.25, 0.5, 2};
    switch (state) {
    case kNormal:
        face.fill = {{0, {212, 232, 250}}, {0.5, {184, 214, 244}}, {0.52, {164, 200, 238}}, {1, {200, 228, 250}}};
        face.frame = {120, 160, 205};
        break;
    case kOver:
        face.fill = {{0, {222, 242, 255}}, {0.5, {192, 226, 252}}, {0.52, {166, 212, 252}}, {1, {214, 240, 255}}};
        face.frame = {92, 148, 216};
        face.glow = {{232, 250, 255}, 0.55, 1.0, 0.45, 0.6};
        break;
    default:
        face.fill = {{0, {226, 214, 246}}, {0.5, {202, 186, 238}}, {0.52, {184, 164, 230}}, {1, {214, 200, 244}}};
        face.frame = {138, 118, 194};
        face.gloss = {0.55, 0.15, 0.5, 2};
        break;
    }
    return face;
}

Face Ice(int state) {
    Face face;
    face.outside = Outside::Opaque;
    switch (state) {
    case kNormal:
        face.fill = {{0, kWhite}, {1, {240, 244, 248}}};
        face.frame = {214, 220, 228};
        break;
    case kOver:
        face.fill = {{0, kWhite}, {1, {232, 242, 252}}};
        face.frame = {148, 194, 236};
        face.rim = {1, {206, 230, 252}, {190, 220, 248}, 1, 1};
        break;
    default:
        face.fill = {{0, {222, 236, 250}}, {1, {246, 250, 255}}};
        face.frame = {128, 178, 228};
        face.rim = {1, {184, 212, 242}, {214, 232, 250}, 1, 1};
        break;
    }
    return face;
}

Face Longhorn(int state) {
    Face face;
    face.radius = 4;
    face.outside = Outside::Opaque;
    face.corner = kWhite;
    switch (state) {
    case kNormal:
        face.fill = {{0, {253, 253, 253}}, {0.5, {240, 241, 244}}, {0.51, {228, 230, 235}}, {1, {243, 244, 247}}};
        face.frame = {150, 154, 162};
        face.rim = {1, kWhite, kWhite, 0.9, 0.5};
        break;
    case kOver:
        face.fill = {{0, {250, 252, 255}}, {0.5, {226, 238, 252}}, {0.51, {206, 224, 248}}, {1, {232, 242, 253}}};
        face.frame = {110, 136, 176};
        face.rim = {1, kWhite, kWhite, 1, 0.6};
        break;
    default:
        face.fill = {{0, {220, 222, 226}}, {0.5, {230, 232, 236}}, {1, {246, 247, 249}}};
        face.frame = {108, 112, 120};
        face.rim = {1.5, {176, 178, 184}, kWhite, 0.7, 0.3};
        break;
    }
    return face;
}

Face Mac(int state) {
    Face face;
    face.radius = 6;
    face.rim = {1, kWhite, kWhite, 0.6, 0.3};
    face.gloss = {0.7, 0.2, 0.48, 2};
    switch (state) {
    case kNormal:
        face.fill = {{0, {246, 246, 246}}, {0.5, {226, 226, 226}}, {0.52, {208, 208, 208}}, {1, {236, 236, 236}}};
        face.frame = {128, 128, 128};
        break;
    case kOver:
        face.fill = {{0, {214, 234, 252}}, {0.5, {170, 210, 246}}, {0.52, {140, 192, 240}}, {1, {190, 226, 252}}};
        face.frame = {70, 120, 180};
        break;
    default:
        face.fill = {{0, {178, 210, 244}}, {0.5, {128, 178, 232}}, {0.52, {98, 158, 222}}, {1, {150, 200, 240}}};
        face.frame = {48, 92, 152};
        face.gloss = {0.5, 0.1, 0.48, 2};
        break;
    }
    return face;
}

Face Office2007(int state) {
    Face face;
    face.radius = 4;
    face.rim = {1, kWhite, kWhite, 0.9, 0.5};
    switch (state) {
    case kNormal:
        face.fill = {{0, {246, 248, 251}}, {0.45, {230, 234, 240}}, {0.46, {214, 220, 229}}, {1, {232, 237, 243}}};
        face.frame = {166, 176, 190};
        break;
    case kOver:
        face.fill = {{0, {253, 254, 255}}, {0.45, {240, 244, 250}}, {0.46, {226, 233, 243}}, {1, {244, 248, 252}}};
        face.frame = {138, 158, 190};
        face.glow = {kWhite, 0.45, 1.0, 0.45, 0.6};
        break;
    default:
        face.fill = {{0, {214, 228, 246}}, {0.45, {190, 210, 238}}, {0.46, {168, 194, 230}}, {1, {200, 220, 244}}};
        face.frame = {108, 138, 184};
        face.rim = {1, {150, 176, 214}, kWhite, 0.6, 0.5};
        break;
    }
    return face;
}

Face Ooz(int state) {
    Face face;
    face.radius = 7;
    face.frameWidth = 1.5;
    face.rim = {1, {180, 255, 170}, {120, 230, 110}, 0.35, 0.4};
    face.gloss = {0.75, 0.1, 0.5, 2.5};
    switch (state) {
    case kNormal:
        face.fill = {{0, {42, 150, 50}}, {0.5, {30, 124, 40}}, {1, {90, 198, 88}}};
        face.frame = {12, 48, 18};
        face.glow = {{150, 240, 140}, 0.45, 1.0, 0.42, 0.6};
        break;
    case kOver:
        face.fill = {{0, {84, 192, 82}}, {0.5, {62, 170, 62}}, {1, {142, 234, 132}}};
        face.frame = {22, 72, 26};
        face.glow = {{186, 250, 170}, 0.55, 1.0, 0.45, 0.65};
        break;
    default:
        face.fill = {{0, {26, 104, 32}}, {0.5, {18, 84, 26}}, {1, {56, 150, 60}}};
        face.frame = {8, 34, 12};
        face.gloss = {0.5, 0.06, 0.5, 2.5};
        face.glow = {{110, 210, 110}, 0.3, 1.0, 0.4, 0.55};
        break;
    }
    return face;
}

Face Silver(int state) {
    Face face;
    face.outside = Outside::Opaque;
    switch (state) {
    case kNormal:
        face.fill = {{0, {236, 234, 244}}, {1, {212, 209, 226}}};
        face.frame = {176, 172, 196};
        face.rim = {1, kWhite, kWhite, 0.8, 0.3};
        break;
    case kOver:
        face.fill = {{0, {246, 244, 253}}, {1, {224, 218, 242}}};
        face.frame = {148, 138, 200};
        face.rim = {1, kWhite, {232, 226, 250}, 0.9, 0.6};
        break;
    default:
        face.fill = {{0, kWhite}, {1, {246, 246, 250}}};
        face.frame = {170, 166, 190};
        face.rim = {1, {220, 218, 230}, kWhite, 0.8, 0.3};
        break;
    }
    return face;
}

// The corners are cut wide enough that they stay black, and so see-through, when the skin is
// shrunk to an ordinary button: a tighter curve leaves only the frame's grey edge pixels there.
Face Vista(int state) {
    Face face;
    face.radius = 6;
    face.frame = {8, 8, 12};
    face.gloss = {0.35, 0.08, 0.48, 1};
    switch (state) {
    case kNormal:
        face.fill = {{0, {112, 166, 226}}, {0.48, {70, 130, 205}}, {0.5, {30, 80, 165}}, {1, {62, 132, 216}}};
        face.rim = {1, {200, 230, 255}, {120, 190, 255}, 0.8, 0.5};
        face.glow = {{90, 190, 255}, 0.6, 1.0, 0.4, 0.55};
        break;
    case kOver:
        face.fill = {{0, {142, 202, 246}}, {0.48, {96, 166, 236}}, {0.5, {46, 116, 212}}, {1, {92, 182, 250}}};
        face.rim = {1, {220, 242, 255}, {160, 220, 255}, 0.9, 0.6};
        face.glow = {{144, 224, 255}, 0.8, 1.0, 0.45, 0.62};
        break;
    default:
        face.fill = {{0, {50, 90, 150}}, {0.48, {30, 64, 124}}, {0.5, {12, 38, 90}}, {1, {26, 62, 122}}};
        face.rim = {1.5, {4, 18, 48}, {70, 120, 190}, 0.6, 0.35};
        face.gloss = {0.15, 0.04, 0.48, 1};
        face.glow = {{60, 130, 220}, 0.35, 1.0, 0.35, 0.5};
        break;
    }
    return face;
}

// The lower half is pure black on purpose: with this skin the mask colour is white, so black is
// an ordinary, opaque colour of the face.
Face VistaTaskBar(int state) {
    Face face;
    face.outside = Outside::Opaque;
    switch (state) {
    case kNormal:
        face.fill = {{0, {118, 118, 122}}, {0.49, {70, 70, 74}}, {0.5, {0, 0, 0}}, {1, {0, 0, 0}}};
        face.frame = {64, 64, 68};
        face.rim = {1, {170, 170, 176}, {40, 40, 44}, 0.6, 0.3};
        break;
    case kOver:
        face.fill = {{0, {120, 140, 172}}, {0.49, {62, 78, 108}}, {0.5, {0, 0, 0}}, {1, {0, 0, 0}}};
        face.frame = {80, 110, 152};
        face.rim = {1, {180, 210, 250}, {40, 110, 220}, 0.7, 0.6};
        face.glow = {{48, 148, 255}, 0.95, 1.05, 0.42, 0.72};
        break;
    default:
        face.fill = {{0, {70, 70, 74}}, {0.49, {42, 42, 46}}, {0.5, {0, 0, 0}}, {1, {0, 0, 0}}};
        face.frame = {50, 50, 54};
        face.rim = {1.5, {18, 18, 20}, {30, 60, 110}, 0.6, 0.5};
        face.glow = {{28, 88, 180}, 0.45, 1.05, 0.45, 0.6};
        break;
    }
    return face;
}

Face WinXP(int state) {
    Face face;
    face.radius = 4;
    face.frame = {0, 60, 116};
    switch (state) {
    case kNormal:
        face.fill = {{0, kWhite}, {0.8, {240, 240, 234}}, {1, {214, 208, 197}}};
        break;
    case kOver:
        face.fill = {{0, kWhite}, {0.8, {240, 240, 234}}, {1, {214, 208, 197}}};
        face.rim = {2, {255, 240, 207}, {229, 151, 0}, 1, 1};
        break;
    default:
        face.fill = {{0, {220, 218, 208}}, {0.8, {234, 233, 227}}, {1, {242, 241, 236}}};
        face.rim = {1, {190, 186, 172}, kWhite, 0.7, 0.3};
        break;
    }
    return face;
}

struct Skin {
    const char* name;  // the resource name without the state digit
    QSize size;
    MaskRule rule;
    Face (*face)(int state);
};

const std::array<Skin, 13> kSkins{{
    {"AQUA", {300, 60}, MaskRule::BlackOutside, Aqua},
    {"CHERRY", {300, 60}, MaskRule::BlackOutside, Cherry},
    {"CREAM", {300, 60}, MaskRule::BlackOutside, Cream},
    {"CRYSTAL", {300, 60}, MaskRule::BlackOutside, Crystal},
    {"ICE", {100, 40}, MaskRule::NoBlack, Ice},
    {"LONGHORN", {300, 60}, MaskRule::NoBlack, Longhorn},
    {"MAC", {300, 60}, MaskRule::BlackOutside, Mac},
    {"OFFICE2007", {301, 61}, MaskRule::BlackOutside, Office2007},
    {"OOZ", {300, 60}, MaskRule::BlackOutside, Ooz},
    {"SILVER", {300, 60}, MaskRule::NoBlack, Silver},
    {"VISTA", {300, 60}, MaskRule::BlackOutside, Vista},
    {"VISTATASKBAR", {150, 60}, MaskRule::NoWhite, VistaTaskBar},
    {"WINXP", {100, 40}, MaskRule::BlackOutside, WinXP},
}};

}  // namespace

Status GenerateSkins(const QDir& folder) {
    // Both mask colours keep exact palette entries, so quantising can never move a face pixel
    // onto a mask colour nor a mask pixel off it.
    const QuantiseOptions palette{256, {qRgb(0, 0, 0), qRgb(255, 255, 255)}};
    for (const Skin& skin : kSkins) {
        for (int state = kNormal; state <= kDown; ++state) {
            const QString name = QString::fromLatin1(skin.name) + QString::number(state);
            const Face face = skin.face(state);
            const QImage image = Shade(skin.size, face);
            if (Status checked = CheckMaskRule(image, face, skin.rule, name); !checked) return checked;
            auto bytes = WriteBmpRle8(image, palette);
            if (!bytes) return fail(QStringLiteral("skin %1: %2").arg(name, bytes.error()));
            if (Status written = WriteOutput(folder, QStringLiteral("bitmap/%1.bmp").arg(name), *bytes); !written)
                return written;
        }
    }
    return ok();
}

}  // namespace kelvo::resgen
