// The caption layer: writes the caption, and optionally its shadow, on the face surface.

#include "buttondraw.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kelvo {

namespace {

constexpr unsigned kCentred = TextFormat::Center | TextFormat::VCenter | TextFormat::WordBreak;  // 21
constexpr unsigned kLeft = TextFormat::VCenter | TextFormat::WordBreak;                          // 20
constexpr unsigned kRight = TextFormat::Right | TextFormat::VCenter | TextFormat::WordBreak;     // 22

// Integer division of two measures rounded to whole numbers first, truncating toward zero;
// nothing when the divisor rounds to zero.
std::optional<double> wholeDiv(double a, double b) {
    const int d = RoundEven(b);
    if (d == 0) return std::nullopt;
    return double(RoundEven(a) / d);
}

// Stores a measure as a rectangle edge, to nearest; a measure that is no 32-bit number leaves
// the edge as it was, as any failed assignment of the layout does.
void storeEdge(int& edge, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return;
    if (*value < std::numeric_limits<int>::min() - 0.5 || *value > std::numeric_limits<int>::max() + 0.5) return;
    edge = RoundEven(*value);
}

// No face shows more characters than it has pixels, so a caption is laid out up to that many and
// no further: the layout of a caption of a megabyte would otherwise take seconds on every change,
// for lines that lie far outside the face.
QString CaptionThatFits(const QString& caption, int width, int height) {
    const qsizetype capacity = (qsizetype(std::max(width, 0)) + 1) * (qsizetype(std::max(height, 0)) + 1);
    if (caption.size() <= capacity) return caption;
    qsizetype cut = capacity;
    if (caption.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
    return caption.left(cut);
}

}  // namespace

void DrawButtonCaption(ButtonSurfaces& s, const ButtonLook& look) {
    Surface& face = s.face;
    const QString text = CaptionThatFits(look.caption, face.width(), face.height());
    const QSize extent = MeasureText(look.font, text);
    const double sw = face.width(), sh = face.height();
    const double lw = extent.width();
    const double lh = extent.height();
    const double up = look.upOffset;
    const ButtonIconRect& icon = s.icon;
    EdgeRect& r = s.caption;

    // Lines beyond the first that the caption needs in a width a; the vertical centring uses it.
    const auto extra = [&](double a) { return wholeDiv(lw, a + 1); };
    const auto plus = [](std::optional<double> v, double add) { return v ? std::optional(*v + add) : std::nullopt; };

    unsigned format = 0;
    if (look.captionAutoAlign) {
        format = kCentred;
        if (look.iconShow) {
            const double beside = 18 * sw / 20 - icon.width;
            const auto besideTop = [&]() -> std::optional<double> {
                const auto e = extra(beside);
                if (!e) return std::nullopt;
                return (16 * sh / 20 - lh * *e) / 2 + up;
            };
            switch (look.iconPos) {
            case ButtonIconPos::LeftIcon:
                storeEdge(r.left, icon.left + icon.width);
                storeEdge(r.top, besideTop());
                storeEdge(r.right, 19 * sw / 20);
                storeEdge(r.bottom, 19 * sh / 20);
                break;
            case ButtonIconPos::TopIcon:
                storeEdge(r.left, icon.left);
                storeEdge(r.top, icon.top + icon.height + up);
                storeEdge(r.right, 19 * sw / 20);
                storeEdge(r.bottom, 19 * sh / 20);
                break;
            case ButtonIconPos::RightIcon:
                storeEdge(r.left, sw / 20);
                storeEdge(r.top, besideTop());
                storeEdge(r.right, 19 * sw / 20 - icon.width);
                storeEdge(r.bottom, 19 * sh / 20);
                break;
            case ButtonIconPos::BottomIcon: {
                const auto e = extra(beside);
                storeEdge(r.left, sw / 20);
                storeEdge(r.top, e ? std::optional((sh - icon.height / 2 - lh * *e) / 2 + up) : std::nullopt);
                storeEdge(r.right, 19 * sw / 20);
                storeEdge(r.bottom, 19 * sh / 20 - icon.height);
                break;
            }
            case ButtonIconPos::BackgroundIcon: {
                const auto e = extra(19 * sw / 20);
                storeEdge(r.left, wholeDiv(sw - 19 * sw / 20, 2));
                storeEdge(r.top, e ? plus(wholeDiv(sh - lh * *e, 2), up) : std::nullopt);
                storeEdge(r.right, r.left + 19 * sw / 20);
                storeEdge(r.bottom, r.top + 19 * sh / 20);
                break;
            }
            default: break;  // an unknown position keeps the last rectangle
            }
        } else {
            const auto fits = wholeDiv(lw, 19 * sw / 20);
            storeEdge(r.left, wholeDiv(sw - 19 * sw / 20, 2));
            storeEdge(r.top, fits ? plus(wholeDiv(sh - lh * (*fits + 1), 2), up) : std::nullopt);
            storeEdge(r.right, r.left + 19 * sw / 20);
            storeEdge(r.bottom, r.top + 19 * sh / 20);
        }
    } else {
        // Fixed alignment ignores the icon: the caption is written over it.
        constexpr double m = 5;
        storeEdge(r.left, m);
        storeEdge(r.right, sw - m);
        const int alignment = look.captionAlignment;
        if (alignment >= 0 && alignment <= 8) {
            // The alignments come in groups of three (centred, left, right), each middle, top, bottom.
            const int horizontal = alignment / 3, vertical = alignment % 3;
            switch (vertical) {
            case 0:
                storeEdge(r.top, (sh - lh) / 2);
                storeEdge(r.bottom, (sh + lh) / 2);
                break;
            case 1:
                storeEdge(r.top, m);
                storeEdge(r.bottom, m + lh);
                break;
            default:
                storeEdge(r.top, sh - lh - m);
                storeEdge(r.bottom, sh - m);
                break;
            }
            format = horizontal == 0 ? kCentred : horizontal == 1 ? kLeft : kRight;
        }
        storeEdge(r.top, r.top + up);
    }

    face.setFont(look.font);
    if (look.captionShadow) {
        face.setForeColor(look.captionShadowColor);
        face.drawText(text, r, format);
    }
    face.setForeColor(look.captionColor);
    // The caption sits one pixel up-left of its rectangle, so a shadow reads as cast down-right.
    const auto shift = [](int& edge) { edge = edge == std::numeric_limits<int>::min() ? edge : edge - 1; };
    shift(r.left), shift(r.top), shift(r.right), shift(r.bottom);
    face.drawText(text, r, format);
}

}  // namespace kelvo
