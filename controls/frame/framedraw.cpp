#include "framedraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace kelvo::frame {

namespace {

constexpr int kButtonHighlight = 20, kButtonFaceIndex = 15, kButtonShadow = 16;

// A colour as drawing uses it: a system colour becomes its RGB value when it translates; one that
// does not is used as it stands, and its channels are those of the raw number.
OleColor Translated(OleColor c) { return TranslateColor(c).value_or(c); }

OleColor ShiftedShade(OleColor c, int by) {
    return Rgb(ClampByte(RedOf(c) + by), ClampByte(GreenOf(c) + by), ClampByte(BlueOf(c) + by));
}

struct Channels {
    std::array<int, 3> first{}, second{};
    explicit Channels(OleColor c1, OleColor c2)
        : first{RedOf(c1), GreenOf(c1), BlueOf(c1)}, second{RedOf(c2), GreenOf(c2), BlueOf(c2)} {}

    // The change per pixel of each channel: the channel's whole run over `span` pixels, scaled by
    // `scale`, towards the second colour. Over no pixels the step cannot be computed and stays 0.
    std::array<double, 3> steps(double span, double scale) const {
        std::array<double, 3> step{};
        if (span == 0) return step;
        for (int i = 0; i < 3; ++i) {
            step[i] = std::abs(first[i] - second[i]) / span * scale;
            if (second[i] < first[i]) step[i] = -step[i];
        }
        return step;
    }

    // The colour `t` steps along, each channel rounded and kept within 0..255.
    OleColor at(double t, const std::array<double, 3>& step) const {
        return Rgb(ClampByte(RoundEven(first[0] + t * step[0])), ClampByte(RoundEven(first[1] + t * step[1])),
                   ClampByte(RoundEven(first[2] + t * step[2])));
    }
};

// Where along its band a row (or column) of a banded gradient lies: nearest(i × extent ÷ size)
// modulo nearest(extent). A position that cannot be computed (a band size of 0, no extent, a
// quotient beyond 32 bits) keeps the one before, as the pass has always done.
void BandPosition(long long& t, double i, double extent, double size) {
    const int modulus = RoundEven(extent);
    if (size == 0 || modulus == 0) return;
    const double q = i * extent / size;
    if (!std::isfinite(q) || std::abs(q) > double(std::numeric_limits<std::int32_t>::max())) return;
    t = RoundEven(q) % modulus;
}

// The rings of the rings gradient: a circle of radius i about the centre for every i from 0 to n,
// each two pixels wide and drawn over the ones before. A pixel whose centre lies d from the centre
// is covered last by the largest i that reaches it, i = floor(d) + 1, so the pass colours each
// pixel once with that ring's colour instead of drawing n circles over each other.
//
// Distances are kept doubled and squared, D = (2dx)² + (2dy)², which are whole numbers because
// pixel centres lie half a pixel from the grid; ring k holds the pixels with 4(k − 1)² ≤ D < 4k².
// Each row is walked from the centre outwards, where the ring only grows, and mirrored.
void PaintRings(Surface& surface, const Channels& channels, const std::array<double, 3>& step, int n) {
    QImage& image = surface.image();
    if (image.isNull() || n < 0) return;
    std::vector<QRgb> colours(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) colours[std::size_t(i)] = ToQRgb(channels.at(i, step));
    using i64 = long long;
    const i64 width = image.width(), height = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto outer = [](i64 k) { return 4 * k * k; };  // D where ring k ends
    for (i64 y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        const i64 twiceDy = 2 * y + 1 - height;
        i64 x = width / 2, twiceDx = 2 * x + 1 - width;  // the first pixel right of the centre (or on it)
        i64 d2 = twiceDx * twiceDx + twiceDy * twiceDy;
        i64 ring = i64(std::sqrt(double(d2)) / 2) + 1;
        while (ring > 1 && outer(ring - 1) > d2) --ring;
        for (; x < width; ++x) {
            while (outer(ring) <= d2) ++ring;
            const QRgb colour = colours[std::size_t(std::min<i64>(ring, n))];
            row[x] = colour;
            row[width - 1 - x] = colour;
            d2 += 4 * twiceDx + 4;
            twiceDx += 2;
        }
    }
}

// One outline of the border: a rounded rectangle at the nearest pixels of the corners given, in a
// colour that becomes the surface's fore colour. A rectangle given with its corners swapped (a side
// collapsed onto or past the opposite one) is drawn between the same corners the right way round,
// so a frame reduced to one side still draws that side.
void Outline(Surface& surface, OleColor colour, double left, double top, double right, double bottom, QSize corner) {
    surface.setForeColor(colour);
    int x1 = RoundEven(left), y1 = RoundEven(top), x2 = RoundEven(right), y2 = RoundEven(bottom);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    surface.roundRect(x1, y1, x2, y2, corner.width(), corner.height());
}

// Rings of the glow, from the outermost (BorderSize pixels in, darkest) to the edge colour inside.
// A ring that lies wholly off the surface changes nothing and is skipped.
void DrawGlow(Surface& surface, const FrameRect& r, std::int16_t size, OleColor edge, QSize corner) {
    for (int j = size; j >= 0; --j) {
        const OleColor ring = ShiftedShade(edge, 10 * j - 10 * size);
        const double x1 = std::min(r.left + j, r.right - j), x2 = std::max(r.left + j, r.right - j);
        const double y1 = std::min(r.top + j, r.bottom - j), y2 = std::max(r.top + j, r.bottom - j);
        const bool off = RoundEven(x2) <= 0 || RoundEven(y2) <= 0 || RoundEven(x1) >= surface.width() || RoundEven(y1) >= surface.height();
        if (off && j > 0) continue;  // the last ring always sets the fore colour
        Outline(surface, ring, r.left + j, r.top + j, r.right - j, r.bottom - j, corner);
    }
}

void DrawBorder(Surface& surface, const FrameLook& look, const FrameRect& r, QSize corner, const Shades& shades) {
    if (look.borderSize > 0) surface.setDrawWidth(look.borderSize);
    const double L = r.left, T = r.top, R = r.right, B = r.bottom;
    switch (look.borderStyle) {
    case FrameBorderStyle::Border_Etched:
        Outline(surface, shades.mid, L, T, R - 1, B - 1, corner);
        Outline(surface, shades.light, L + 1, T + 1, R - 1, B - 1, corner);
        Outline(surface, shades.dark, L + 1, T + 1, R, B, corner);
        break;
    case FrameBorderStyle::Border_Bump:
        Outline(surface, shades.mid, L, T, R - 1, B - 1, corner);
        Outline(surface, shades.light, L + 2, T + 2, R + 1, B + 1, corner);
        Outline(surface, shades.dark, L + 1, T + 1, R, B, corner);
        break;
    case FrameBorderStyle::Border_Deep:
        Outline(surface, shades.mid, L, T, R - 1, B - 1, corner);
        Outline(surface, shades.light, L + 2, T + 2, R + 1, B + 1, corner);
        Outline(surface, shades.dark, L + 2, T + 2, R + 3, B + 3, corner);
        break;
    case FrameBorderStyle::Border_Shadow:
        Outline(surface, shades.mid, L, T, R - 1, B - 1, corner);
        Outline(surface, shades.dark, L + 1, T + 1, R, B, corner);
        break;
    case FrameBorderStyle::Border_Single: Outline(surface, shades.mid, L, T, R + 1, B + 1, corner); break;
    case FrameBorderStyle::Border_Glow: DrawGlow(surface, r, look.borderSize, shades.edge, corner); break;
    default: break;
    }
}

// The tab behind the caption: a block w3 wide and H2 high at the caption's side, a strip along the
// top, and one line per row from 0 to H3 that gives the block a sloping side, H3 wide at the top
// and ending at row H3.
void DrawTab(Surface& s, const FrameLook& look, const CaptionMetrics& m, OleColor edge) {
    const double sw = s.width(), bs = look.borderSize, w3 = m.w3, h3 = m.h3;
    // Rows below the surface (by more than the pen reaches) show nothing; a caption of many lines
    // would otherwise draw hundreds of thousands of them.
    const double lastRow = std::min(h3, double(s.height()) + s.drawWidth());
    Surface::LineRun run(s);
    switch (look.alignment) {
    case FrameAlignment::Align_Left:
        s.fillBox(0, 0, w3, m.h2, edge);
        s.fillBox(0, 0, sw - 2 * bs, bs + 2, edge);
        for (double i = 0; i <= lastRow; ++i) run.line(w3, i, w3 + (h3 - i), i, edge);
        break;
    case FrameAlignment::Align_Right:
        s.fillBox(sw - w3, 0, sw, m.h2, edge);
        s.fillBox(0, 0, sw - 2 * bs, bs + 2, edge);
        for (double i = 0; i <= lastRow; ++i) run.line((sw - w3) - (h3 - i), i, sw - w3, i, edge);
        break;
    case FrameAlignment::Align_Center: {
        const double c = RoundEven(sw - m.w4) / 2;
        s.fillBox(c, 0, c + w3, m.h2, edge);
        s.fillBox(0, 0, sw - 3 * bs, bs + 2, edge);
        for (double i = 0; i <= lastRow; ++i) run.line(c - (h3 - i), i, c + w3 + (h3 - i), i, edge);
        break;
    }
    default: break;
    }
}

void DrawCaptionDecoration(Surface& s, const FrameLook& look, const CaptionMetrics& m, const Shades& shades) {
    const double sw = s.width();
    switch (look.captionStyle) {
    case CaptionStyle::Caption_Etched:
        s.line(0, m.h2, sw, m.h2, shades.dark);
        s.line(0, m.h3, sw, m.h3, shades.light);
        break;
    case CaptionStyle::Caption_TitleBar:
        s.fillBox(0, 0, sw, m.h2, shades.edge);
        s.line(0, m.h3, sw, m.h3, shades.light);
        break;
    case CaptionStyle::Caption_Tab: DrawTab(s, look, m, shades.edge); break;
    default: break;
    }
}

// The caption set into the top line: a box of the back colour cut out of the line where the text goes.
void DrawCaptionGap(Surface& s, const FrameLook& look, const CaptionMetrics& m) {
    const double sw = s.width(), bs = look.borderSize;
    switch (look.alignment) {
    case FrameAlignment::Align_Left: s.fillBox(bs + 4, 0, bs + m.w3, m.h2, s.backColor()); break;
    case FrameAlignment::Align_Right: s.fillBox(sw - m.w3, 0, sw - 6, m.h2, s.backColor()); break;
    case FrameAlignment::Align_Center: {
        const double c = RoundEven(sw - m.w4) / 2;
        s.fillBox(c + 3, 0, c + m.w3, m.h2, s.backColor());
        break;
    }
    default: break;
    }
}

void DrawCaptionText(Surface& s, const FrameLook& look, const CaptionMetrics& m) {
    const unsigned format = CaptionFormat(look.alignment);
    if (look.captionShadow) {
        s.setForeColor(look.captionShadowColor);
        s.drawText(look.caption, CaptionShadowRect(s.width(), look.borderSize, m.th), format);
    }
    s.setForeColor(look.captionColor);
    s.drawText(look.caption, CaptionTextRect(s.width(), look.borderSize, m.th), format);
}

// The width of a text as it stands, an "&" being a character like any other (the text measure
// takes it for an access-key marker, so each is doubled first).
double LiteralWidth(const FontValue& font, QString text) {
    return MeasureText(font, text.replace(QLatin1Char('&'), QStringLiteral("&&"))).width();
}

// The width of a text in a font, as it stands, measured no further than needed to know that it
// exceeds `enough`: a caption of a megabyte is measured by its first few thousand characters once
// they are wider than anything the measure is compared with.
double WidthUpTo(const FontValue& font, const QString& text, double enough) {
    for (qsizetype cut = 1024;; cut *= 4) {
        if (cut >= text.size()) return LiteralWidth(font, text);
        qsizetype at = cut;
        if (text.at(at - 1).isHighSurrogate()) ++at;  // never half a character
        const double width = LiteralWidth(font, text.left(at));
        if (width > enough) return width;
    }
}

}  // namespace

FrameLook NewFrameLook() {
    const auto& t = Properties();
    const auto get = [&](Prop id) -> const Value& { return t[id].first; };
    FrameLook look;
    look.caption = std::get<QString>(get(Prop::Caption));
    look.captionStyle = std::get<std::int32_t>(get(Prop::CaptionStyle));
    look.borderStyle = std::get<std::int32_t>(get(Prop::BorderStyle));
    look.borderSides = std::get<std::int32_t>(get(Prop::BorderSides));
    look.gradientType = std::get<std::int32_t>(get(Prop::GradientType));
    look.alignment = std::get<std::int32_t>(get(Prop::Alignment));
    look.useCustomColor = std::get<bool>(get(Prop::UseCustomColor));
    look.roundBorder = std::get<bool>(get(Prop::RoundBorder));
    look.gradientFill = std::get<bool>(get(Prop::GradientFill));
    look.showBorder = std::get<bool>(get(Prop::ShowBorder));
    look.captionShadow = std::get<bool>(get(Prop::CaptionShadow));
    look.captionShow = std::get<bool>(get(Prop::CaptionShow));
    look.roundSize = std::get<double>(get(Prop::RoundSize));
    look.gradientSize = std::get<double>(get(Prop::GradientSize));
    look.gradientColor1 = std::get<std::int32_t>(get(Prop::GradientColor1));
    look.gradientColor2 = std::get<std::int32_t>(get(Prop::GradientColor2));
    look.borderColor = std::get<std::int32_t>(get(Prop::BorderColor));
    look.captionColor = std::get<std::int32_t>(get(Prop::CaptionColor));
    look.captionShadowColor = std::get<std::int32_t>(get(Prop::CaptionShadowColor));
    look.borderSize = std::int16_t(std::get<std::int32_t>(get(Prop::BorderSize)));
    return look;
}

FrameRect SidesRect(std::int32_t borderSides, std::int16_t borderSize, double width, double height) {
    FrameRect r{0, 0, width - 1, height - 1};
    // The push is 16-bit arithmetic: beyond it the push fails and the sides stay where they are.
    const int push = 5 * int(borderSize);
    const double k = push >= std::numeric_limits<std::int16_t>::min() && push <= std::numeric_limits<std::int16_t>::max() ? push : 0;
    switch (borderSides) {
    case BorderSides::Sides_Top: r.bottom = 0; break;
    case BorderSides::Sides_Bottom: r.top = r.bottom; break;
    case BorderSides::Sides_Left: r.right = 0; break;
    case BorderSides::Sides_Right: r.left = r.right; break;
    case BorderSides::Sides_TopBottom: r.left -= k, r.right += k; break;
    case BorderSides::Sides_LeftRight: r.top -= k, r.bottom += k; break;
    case BorderSides::Sides_TopLeft: r.bottom += k, r.right += k; break;
    case BorderSides::Sides_TopRight: r.left -= k, r.bottom += k; break;
    case BorderSides::Sides_LeftBottom: r.top -= k, r.right += k; break;
    case BorderSides::Sides_RightBottom: r.left -= k, r.top -= k; break;
    default: break;
    }
    return r;
}

QSize CornerEllipse(bool roundBorder, double roundSize, double width, double height) {
    if (!roundBorder) return {0, 0};
    return {RoundEven(width / 500 * roundSize), RoundEven(height / 500 * roundSize)};
}

Shades FrameShades(bool useCustomColor, OleColor borderColor) {
    if (!useCustomColor) {
        return {SystemColor(kButtonHighlight).value_or(0), SystemColor(kButtonFaceIndex).value_or(0),
                SystemColor(kButtonShadow).value_or(0), 0};
    }
    const OleColor c = Translated(borderColor);
    return {ShiftedShade(c, 55), Rgb(RedOf(c), GreenOf(c), BlueOf(c)), ShiftedShade(c, -55), c};
}

CaptionMetrics MeasureCaption(const FontValue& font, const QString& caption, std::int16_t borderSize) {
    CaptionMetrics m;
    // A text's height counts its lines; an empty text is one line high.
    m.th = double(MeasureText(font, QString()).height()) * double(caption.count(QLatin1Char('\n')) + 1);
    m.h2 = m.th + borderSize + 2;
    m.h3 = m.th + borderSize + 3;
    // No surface is as wide as this: a tab or gap wider than it covers the same pixels whatever the
    // exact width, so a longer caption need not be measured to its end.
    constexpr double kWiderThanAnySurface = 1 << 16;
    m.w3 = WidthUpTo(font, QStringLiteral("   ") + caption, kWiderThanAnySurface);
    m.w4 = WidthUpTo(font, QStringLiteral("    ") + caption, kWiderThanAnySurface);
    return m;
}

unsigned CaptionFormat(std::int32_t alignment) {
    constexpr unsigned kMiddle = TextFormat::VCenter | TextFormat::WordBreak;
    switch (alignment) {
    case FrameAlignment::Align_Left: return TextFormat::Left | kMiddle;
    case FrameAlignment::Align_Right: return TextFormat::Right | kMiddle;
    case FrameAlignment::Align_Center: return TextFormat::Center | kMiddle;
    default: return TextFormat::Left | TextFormat::Top;
    }
}

EdgeRect CaptionTextRect(double width, std::int16_t borderSize, double th) {
    return {borderSize + 6, borderSize + 2, RoundEven(width - borderSize - 6), RoundEven(borderSize + 2 + th)};
}

EdgeRect CaptionShadowRect(double width, std::int16_t borderSize, double th) {
    return {borderSize + 7, borderSize + 3, RoundEven(width - borderSize - 5), RoundEven(borderSize + 3 + th)};
}

GradientLines StraightGradientLines(OleColor colour1, OleColor colour2, std::int32_t kind, double gradientSize, int width, int height) {
    const Channels channels(colour1, colour2);
    const double sw = width, sh = height, gs = gradientSize;
    GradientLines lines;
    lines.columns = kind == FrameGradient::Gradient_LeftToRight || kind == FrameGradient::Gradient_BandsVertical;
    const double n = lines.columns ? sw : sh;
    switch (kind) {
    case FrameGradient::Gradient_LeftToRight:
    case FrameGradient::Gradient_TopToBottom: {
        const auto step = channels.steps(n, gs / 3);
        for (double i = 0; i <= n; ++i) lines.colours.push_back(channels.at(i, step));
        break;
    }
    case FrameGradient::Gradient_BandsHorizontal:
    case FrameGradient::Gradient_BandsVertical: {
        const auto step = channels.steps(n, 1);
        long long t = 0;
        for (double i = 0; i <= n; ++i) {
            BandPosition(t, i, n, gs);
            lines.colours.push_back(channels.at(double(t), step));
        }
        break;
    }
    default: break;
    }
    return lines;
}

namespace {

// The straight gradient's lines, each drawn over the ones before in the surface's pen width. A line
// in a pen w pixels wide covers, end to end across the surface, the w / 2 rows (or columns) before
// its own and the w − 1 − w / 2 after it; so each row shows the last line that reaches it, the one
// w / 2 further on (or the last line of all), and the run colours each pixel once whatever the pen
// width a pass carried in: a line wider than the surface covers what it covers.
void PaintLines(Surface& s, const GradientLines& lines) {
    QImage& image = s.image();
    if (image.isNull() || lines.colours.empty()) return;
    const std::size_t last = lines.colours.size() - 1, reach = std::size_t(s.drawWidth() / 2);
    const auto shown = [&](int at) { return ToQRgb(lines.colours[std::min(last, std::size_t(at) + reach)]); };
    const int width = image.width(), height = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<QRgb> row(std::size_t(width), 0);
    if (lines.columns)
        for (int x = 0; x < width; ++x) row[std::size_t(x)] = shown(x);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
        if (lines.columns) std::copy(row.begin(), row.end(), out);
        else std::fill(out, out + width, shown(y));
    }
}

}  // namespace

void PaintFrameGradient(Surface& s, OleColor colour1, OleColor colour2, std::int32_t kind, double gradientSize) {
    if (kind == FrameGradient::Gradient_Rings) {
        const Channels channels(colour1, colour2);
        const double sw = s.width(), sh = s.height();
        s.setDrawWidth(2);
        const int n = sh > sw ? RoundEven(sh) : RoundEven(sw);
        PaintRings(s, channels, channels.steps(n, gradientSize / 3), n);
        return;
    }
    PaintLines(s, StraightGradientLines(colour1, colour2, kind, gradientSize, s.width(), s.height()));
}

void DrawFrame(Surface& s, const FrameLook& look, const QImage* under) {
    s.clear();
    const OptionalPicture& picture = s.picture();
    const bool hasPicture = picture && !picture->isEmpty();
    if (under && !under->isNull()) {
        BitBlt(s.image(), 0, 0, s.width(), s.height(), *under, 0, 0);
        if (hasPicture) s.paintPicture(picture->image(), Rect::of(picture->image()));
    }
    const double sw = s.width(), sh = s.height();
    FrameRect r = SidesRect(look.borderSides, look.borderSize, sw, sh);
    const QSize corner = CornerEllipse(look.roundBorder, look.roundSize, sw, sh);
    Shades shades = FrameShades(look.useCustomColor, look.borderColor);
    if (look.gradientFill && !hasPicture)
        PaintFrameGradient(s, Translated(look.gradientColor1), Translated(look.gradientColor2), look.gradientType, look.gradientSize);

    const auto border = [&] {
        if (look.showBorder) DrawBorder(s, look, r, corner, shades);
    };
    if (!look.captionShow) {
        if (look.captionStyle != CaptionStyle::Caption_InBorder) border();
        return;
    }
    const CaptionMetrics m = MeasureCaption(s.font(), look.caption, look.borderSize);
    shades.edge = look.useCustomColor ? shades.mid : shades.dark;
    switch (look.captionStyle) {
    case CaptionStyle::Caption_InBorder:
        // The border's top line runs through the middle of the caption, which sits in a gap of it.
        r.top += m.th / 2 + look.borderSize + 2;
        border();
        DrawCaptionGap(s, look, m);
        DrawCaptionText(s, look, m);
        break;
    case CaptionStyle::Caption_Etched:
    case CaptionStyle::Caption_TitleBar:
    case CaptionStyle::Caption_Tab:
        DrawCaptionDecoration(s, look, m, shades);
        DrawCaptionText(s, look, m);
        border();
        break;
    default:
        DrawCaptionText(s, look, m);
        border();
        break;
    }
}

}  // namespace kelvo::frame
