#include "colorfx.h"

#include "fastdrawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

namespace {

// Byte order of a pixel in the array.
constexpr int kB = 0, kG = 1, kR = 2;

// Visits every pixel of a pixel array once, handing the effect a pointer to its blue, green and
// red bytes. Both effects go through here so the row arithmetic lives in one place: rows are
// padded to four bytes and the padding is never touched. That the rows run bottom-up does not
// matter to an effect that looks at one pixel at a time.
template <typename PerPixel>
void ForEachPixel(std::vector<std::uint8_t>& pixels, int width, int height, PerPixel perPixel) {
    const std::size_t stride = std::size_t(PixelArrayRowLength(width));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = pixels.data() + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x, p += 3) perPixel(p);
    }
}

std::uint8_t ToByte(double value) { return std::uint8_t(ClampByte(RoundEven(value))); }

// 2³² / d rounded up, for d = 1..255. For n < 2¹⁶, (n · this) >> 32 is exactly n / d (the error
// of the rounded-up reciprocal, under d / 2³², never carries past the next whole number), which
// spares the blend tint three hardware divisions per pixel.
constexpr std::array<std::uint64_t, 256> kReciprocals = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t d = 1; d < 256; ++d) table[d] = ((std::uint64_t(1) << 32) + d - 1) / d;
    return table;
}();

// numerator / divisor (divisor 1..255) rounded to nearest, ties to even, and clamped to 0..255.
// The quotient is clamped by clamping the numerator, which keeps it under 2¹⁶ for the reciprocal.
std::uint8_t DivideToByte(std::int64_t numerator, int divisor) {
    const auto n = std::uint32_t(std::min(std::max(numerator, std::int64_t(0)), std::int64_t(255) * divisor));
    const auto d = std::uint32_t(divisor);
    const auto q = std::uint32_t((std::uint64_t(n) * kReciprocals[d]) >> 32);
    // Up when the rest is over half the divisor, or exactly half and the quotient odd.
    const std::uint32_t twiceRest = 2 * (n - q * d);
    return std::uint8_t(q + (twiceRest + (q & 1) > d));
}

// Most tints make each new channel a function of one byte, so the function is evaluated once per
// possible byte instead of once per pixel; the result is the same, exactly rounded, for far less work.
using ChannelTable = std::array<std::uint8_t, 256>;

template <typename F>
ChannelTable Tabulate(F channel) {
    ChannelTable table{};
    for (int v = 0; v < 256; ++v) table[std::size_t(v)] = ToByte(channel(v));
    return table;
}

// Writes a pixel array of the source's size onto the destination's top left. A destination of
// another size gets the array on a source-sized copy of its top-left region, which is then put
// back clipped, so nothing outside the overlap changes.
Status WriteAtTopLeft(Surface& dst, int width, int height, const std::vector<std::uint8_t>& pixels) {
    if (dst.image().isNull()) return fail(QStringLiteral("no surface to draw the effect on"));
    if (dst.width() == width && dst.height() == height) return SetImageDataStream(dst, pixels);
    QImage region = dst.image().copy(0, 0, width, height);
    if (auto written = WritePixelArray(region, pixels); !written) return written;
    BitBlt(dst.image(), 0, 0, width, height, region, 0, 0);
    return ok();
}

void Tint(std::vector<std::uint8_t>& pixels, int w, int h, OleColor tint, int brightness, int tintType) {
    // Tint channels in the array's byte order.
    const double t[3] = {double(BlueOf(tint)), double(GreenOf(tint)), double(RedOf(tint))};
    const double off = brightness;
    auto isBlack = [](const std::uint8_t* p) { return p[kB] == 0 && p[kG] == 0 && p[kR] == 0; };

    switch (tintType) {
    case TintKind::Normal: {
        // Indexed by the pixel's integer average. Black has average 0 and no brightness, so it
        // would come out black again and is left alone.
        ChannelTable out[3];
        for (int c = 0; c < 3; ++c) out[c] = Tabulate([&](int a) { return t[c] * (a / 256.0) + off; });
        ForEachPixel(pixels, w, h, [&](std::uint8_t* p) {
            if (isBlack(p)) return;
            const int average = (p[kB] + p[kG] + p[kR]) / 3;
            for (int c = 0; c < 3; ++c) p[c] = out[c][std::size_t(average)];
        });
        break;
    }
    case TintKind::Metal: {
        ChannelTable out[3];
        for (int c = 0; c < 3; ++c) out[c] = Tabulate([&](int v) { return v * t[c] / 155 + off; });
        ForEachPixel(pixels, w, h, [&](std::uint8_t* p) {
            if (isBlack(p)) return;  // 0 · tint with no brightness
            for (int c = 0; c < 3; ++c) p[c] = out[c][p[c]];
        });
        break;
    }
    case TintKind::Glow: {
        ChannelTable out[3];
        for (int c = 0; c < 3; ++c) out[c] = Tabulate([&](int v) { return (v + off) * t[c] / 100; });
        ForEachPixel(pixels, w, h, [&](std::uint8_t* p) {
            if (isBlack(p)) return;  // (0 + 0) · tint
            for (int c = 0; c < 3; ++c) p[c] = out[c][p[c]];
        });
        break;
    }
    case TintKind::Blend: {
        // The divisor is the pixel's own average, so only the numerators can be tabulated. They are
        // whole numbers, and so is the divisor: the quotient is rounded exactly in integers, which
        // gives what real division and RoundEven give, without a division per channel.
        std::array<std::int64_t, 256> numerator[3];
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v) numerator[c][std::size_t(v)] = (v + std::int64_t(brightness)) * std::int64_t(t[c]);
        ForEachPixel(pixels, w, h, [&](std::uint8_t* p) {
            const int average = (p[kB] + p[kG] + p[kR]) / 3;
            if (average == 0) return;  // nothing to divide by: pixels whose channels sum below 3 stay
            const std::uint8_t in[3] = {p[kB], p[kG], p[kR]};
            for (int c = 0; c < 3; ++c) p[c] = DivideToByte(numerator[c][in[c]], average);
        });
        break;
    }
    case TintKind::Frost: {
        // New red comes from green, new green from blue and new blue from red, each plus the tint
        // channel of the same colour as its source. Black gets the tint alone, without brightness.
        const ChannelTable red = Tabulate([&](int g) { return g + off + t[kG]; });
        const ChannelTable green = Tabulate([&](int b) { return b + off + t[kB]; });
        const ChannelTable blue = Tabulate([&](int r) { return r + off + t[kR]; });
        const std::uint8_t black[3] = {ToByte(t[kR]), ToByte(t[kB]), ToByte(t[kG])};
        ForEachPixel(pixels, w, h, [&](std::uint8_t* p) {
            if (isBlack(p)) {
                p[kB] = black[0], p[kG] = black[1], p[kR] = black[2];
                return;
            }
            const std::uint8_t r = p[kR], g = p[kG], b = p[kB];
            p[kR] = red[g], p[kG] = green[b], p[kB] = blue[r];
        });
        break;
    }
    default:
        break;
    }
}

}  // namespace

Status TintPicture(Surface& dst, const Surface& src, OleColor tint, int brightness, int tintType) {
    std::vector<std::uint8_t> pixels;
    if (auto read = GetImageDataStream(src, pixels); !read) return fail(QStringLiteral("cannot tint: ") + read.error());
    Tint(pixels, src.width(), src.height(), tint, brightness, tintType);
    if (auto written = WriteAtTopLeft(dst, src.width(), src.height(), pixels); !written)
        return fail(QStringLiteral("cannot tint: ") + written.error());
    return ok();
}

Status PaintSilhouette(Surface& dst, const Surface& src, OleColor key, OleColor paint) {
    if (src.image().isNull()) return fail(QStringLiteral("cannot paint a silhouette: no image to read"));
    if (dst.image().isNull()) return fail(QStringLiteral("cannot paint a silhouette: no surface to draw the effect on"));

    // Both colours are taken as the values they are, as TintPicture takes its tint: a pixel
    // survives when RGB(R, G, B) is the key value itself, and the paint colour is split into
    // channels by the stored-value rule. A system-colour key matches no pixel, so everything is
    // painted, and a system-colour paint gives whatever channels its bytes split into.
    //
    // The silhouette is built for every shadowed drawing, so it works on the surface's own 32-bit
    // rows, one read and one write of each pixel, rather than through a 24-bit array: the result is
    // the same, without the two conversions.
    const bool keyIsRgb = (static_cast<std::uint32_t>(key) & 0xFF000000u) == 0;
    const quint32 keyRgb = keyIsRgb ? ToQRgb(key) & 0x00FFFFFFu : 0xFFFFFFFFu;  // never a pixel's RGB when not a colour
    const quint32 painted = ToQRgb(Rgb(RedOf(paint), GreenOf(paint), BlueOf(paint)));
    QImage& out = dst.image();
    if (out.format() != QImage::Format_RGB32) out = out.convertToFormat(QImage::Format_RGB32);
    // A surface painted onto itself is changed in place: each pixel is read before it is written.
    QImage copy;
    if (&src != &dst) copy = src.image().format() == QImage::Format_RGB32 ? src.image() : src.image().convertToFormat(QImage::Format_RGB32);
    const QImage& source = &src == &dst ? out : copy;
    // Written at the destination's top left with the source's size, clipped to the destination.
    const int w = std::min(source.width(), out.width()), h = std::min(source.height(), out.height());
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
        auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = (in[x] & 0x00FFFFFFu) == keyRgb ? in[x] | 0xFF000000u : painted;
    }
    return ok();
}

}  // namespace kelvo
