#include "colorfx.h"
#include "lanes.h"

#include "fastdrawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelvo {

namespace {

constexpr quint32 kOpaque = 0xFF000000u;

int BlueIn(quint32 p) { return int(p & 0xFF); }
int GreenIn(quint32 p) { return int(p >> 8 & 0xFF); }
int RedIn(quint32 p) { return int(p >> 16 & 0xFF); }
quint32 Pixel(int r, int g, int b) { return kOpaque | quint32(r) << 16 | quint32(g) << 8 | quint32(b); }
bool IsBlack(quint32 p) { return (p & 0x00FFFFFFu) == 0; }
// The integer average of the three channels: (b + g + r) \ 3.
int AverageOf(quint32 p) { return (BlueIn(p) + GreenIn(p) + RedIn(p)) / 3; }

std::uint8_t ToByte(double value) { return std::uint8_t(ClampByte(RoundEven(value))); }

// 2³² / d rounded up, for d = 1..255. For n < 2¹⁶, (n · this) >> 32 is exactly n / d (the error
// of the rounded-up reciprocal, under d / 2³², never carries past the next whole number), which
// spares the blend tint three hardware divisions per pixel.
constexpr std::array<std::uint64_t, 256> kReciprocals = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t d = 1; d < 256; ++d) table[d] = ((std::uint64_t(1) << 32) + d - 1) / d;
    return table;
}();

// n / d for n in 0..255·d and d in 1..255, rounded to nearest, ties to even.
int DivideRounded(std::uint32_t n, std::uint32_t d) {
    const auto q = std::uint32_t((std::uint64_t(n) * kReciprocals[d]) >> 32);
    // Up when the rest is over half the divisor, or exactly half and the quotient odd.
    const std::uint32_t twiceRest = 2 * (n - q * d);
    return int(q + (twiceRest + (q & 1) > d));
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

// What a tint does to a pixel, worked out for every byte before the first pixel.
struct TintTables {
    // Normal: the whole new pixel by the average. Metal, Glow: each channel by itself. Frost: red
    // by green, green by blue, blue by red.
    std::array<quint32, 256> byAverage{};
    ChannelTable red{}, green{}, blue{};
    quint32 frostBlack = 0;
    // Blend: each channel's numerator (channel + brightness) · tint, clamped to 0..255·255, which
    // is all the quotient can use: the divisor, an average, is 255 at most.
    std::array<std::int32_t, 256> numRed{}, numGreen{}, numBlue{};
};

TintTables TablesFor(OleColor tint, int brightness, int tintType) {
    TintTables t;
    const double tr = RedOf(tint), tg = GreenOf(tint), tb = BlueOf(tint);
    const double off = brightness;
    switch (tintType) {
    case TintKind::Normal: {
        const ChannelTable r = Tabulate([&](int a) { return tr * (a / 256.0) + off; });
        const ChannelTable g = Tabulate([&](int a) { return tg * (a / 256.0) + off; });
        const ChannelTable b = Tabulate([&](int a) { return tb * (a / 256.0) + off; });
        for (std::size_t a = 0; a < 256; ++a) t.byAverage[a] = Pixel(r[a], g[a], b[a]);
        break;
    }
    case TintKind::Metal:
        t.red = Tabulate([&](int v) { return v * tr / 155 + off; });
        t.green = Tabulate([&](int v) { return v * tg / 155 + off; });
        t.blue = Tabulate([&](int v) { return v * tb / 155 + off; });
        break;
    case TintKind::Glow:
        t.red = Tabulate([&](int v) { return (v + off) * tr / 100; });
        t.green = Tabulate([&](int v) { return (v + off) * tg / 100; });
        t.blue = Tabulate([&](int v) { return (v + off) * tb / 100; });
        break;
    case TintKind::Blend: {
        const auto numerators = [&](double channel) {
            std::array<std::int32_t, 256> n{};
            for (int v = 0; v < 256; ++v)
                n[std::size_t(v)] = std::int32_t(std::clamp<std::int64_t>((v + std::int64_t(brightness)) * std::int64_t(channel), 0, 255 * 255));
            return n;
        };
        t.numRed = numerators(tr), t.numGreen = numerators(tg), t.numBlue = numerators(tb);
        break;
    }
    case TintKind::Frost:
        // New red comes from green, new green from blue and new blue from red, each plus the tint
        // channel of the same colour as its source. Black gets the tint alone, without brightness.
        t.red = Tabulate([&](int g) { return g + off + tg; });
        t.green = Tabulate([&](int b) { return b + off + tb; });
        t.blue = Tabulate([&](int r) { return r + off + tr; });
        t.frostBlack = Pixel(ToByte(tg), ToByte(tb), ToByte(tr));
        break;
    default: break;
    }
    return t;
}

// One pixel by the formulas, on the image's own 32-bit pixels: no pixel array is made and read back.
template <int Type>
quint32 TintOne(quint32 p, const TintTables& t) {
    p |= kOpaque;
    if constexpr (Type == TintKind::Normal) {
        // Black has average 0 and no brightness, so it would come out black again and is left alone.
        return IsBlack(p) ? p : t.byAverage[std::size_t(AverageOf(p))];
    } else if constexpr (Type == TintKind::Metal || Type == TintKind::Glow) {
        // 0 · tint, and (0 + 0) · tint: black stays.
        return IsBlack(p) ? p : Pixel(t.red[std::size_t(RedIn(p))], t.green[std::size_t(GreenIn(p))], t.blue[std::size_t(BlueIn(p))]);
    } else if constexpr (Type == TintKind::Blend) {
        // The divisor is the pixel's own average, so only the numerators are tabulated; they are
        // whole numbers, and so is the divisor, so the quotient is rounded exactly in integers.
        const int average = AverageOf(p);
        if (average == 0) return p;  // nothing to divide by: pixels whose channels sum below 3 stay
        const auto d = std::uint32_t(average), top = 255 * d;
        const auto div = [&](std::int32_t n) { return DivideRounded(std::min(std::uint32_t(n), top), d); };
        return Pixel(div(t.numRed[std::size_t(RedIn(p))]), div(t.numGreen[std::size_t(GreenIn(p))]), div(t.numBlue[std::size_t(BlueIn(p))]));
    } else if constexpr (Type == TintKind::Frost) {
        return IsBlack(p) ? t.frostBlack : Pixel(t.red[std::size_t(GreenIn(p))], t.green[std::size_t(BlueIn(p))], t.blue[std::size_t(RedIn(p))]);
    } else {
        return p;
    }
}

template <int Type>
void TintRowPlain(quint32* out, const quint32* in, int n, const TintTables& t) {
    for (int x = 0; x < n; ++x) out[x] = TintOne<Type>(in[x], t);
}

using TintRowKernel = void (*)(quint32*, const quint32*, int, const TintTables&);

// Each type's row loop on its own, so that no pixel asks which type it is.
TintRowKernel RowFor(int type) {
    switch (type) {
    case TintKind::Normal: return TintRowPlain<TintKind::Normal>;
    case TintKind::Metal: return TintRowPlain<TintKind::Metal>;
    case TintKind::Glow: return TintRowPlain<TintKind::Glow>;
    case TintKind::Blend: return TintRowPlain<TintKind::Blend>;
    case TintKind::Frost: return TintRowPlain<TintKind::Frost>;
    default: return TintRowPlain<-1>;
    }
}

// Hands `row(out, in, width)` each row of the destination's top left and the source's matching
// row, both as 32-bit pixels, clipped to the smaller of the two: the effect is written at the
// source's size, and nothing outside the overlap changes. A surface drawn onto itself is changed in
// place, each pixel read before it is written.
template <typename Row>
void EachRowOntoTopLeft(Surface& dst, const Surface& src, Row row) {
    QImage& out = dst.image();
    if (out.format() != QImage::Format_RGB32) out = out.convertToFormat(QImage::Format_RGB32);
    QImage copy;
    if (&src != &dst) copy = src.image().format() == QImage::Format_RGB32 ? src.image() : src.image().convertToFormat(QImage::Format_RGB32);
    const QImage& source = &src == &dst ? out : copy;
    const int w = std::min(source.width(), out.width()), h = std::min(source.height(), out.height());
    for (int y = 0; y < h; ++y) row(reinterpret_cast<quint32*>(out.scanLine(y)), reinterpret_cast<const quint32*>(source.constScanLine(y)), w);
}

// ----- Every type on several pixels at once.
//
// The register forms work in single precision and give exactly what the tables give, as long as
// the brightness is within kVectorBrightness and so every value below stays a whole number, or a
// whole number of 256ths, under 2²⁴, which a float holds exactly:
// - Normal (tint · average / 256 + brightness) and Frost (channel + brightness + tint) are exact;
// - Glow ((channel + brightness) · tint / 100) and Blend ((channel + brightness) · tint / average)
//   divide whole numbers once, and a division of floats is rounded correctly: a quotient exactly
//   half-way between two whole numbers comes out exactly, and any other of 0..256 lies at least
//   1/510 from half-way, far beyond the error of one rounding (beyond 256 the clamp decides);
// - Metal (channel · tint / 155 + brightness) is never half-way (155 is odd) and lies at least
//   1/310 from it, beyond the error of its two roundings;
// - every value stays under 2²² either way, where adding 1.5 · 2²³ rounds it to the nearest whole
//   number, ties to even, as the tables and DivideRounded round.
// The tables cost a build of 768 bytes a call and three dependent reads a pixel; a register
// handles 4 or 8 pixels with no memory but the pixels'. Blend's three divisions a pixel also cost
// less than one division by the average and an exact correction of each quotient by its remainder.
constexpr int kVectorBrightness = 4096;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KELVO_TINT_VECTORS 1
// The wide types never cross a call (every user is inlined), so the note that passing them would
// change the calling convention does not apply; GCC gives it at the end of the file, hence no pop.
#pragma GCC diagnostic ignored "-Wpsabi"

struct TintConstants {
    float tint[3];  // red, green, blue
    float brightness;
    quint32 frostBlack;
};

// A value's nearest whole number, ties to even, clamped to 0..255. Adding 1.5 · 2²³ to a value
// under 2²² either way rounds it to a whole number, which the float's low bits then hold; the clamp
// is on whole numbers, which the processor does in one instruction each.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::U RoundedByte(typename Lanes<N>::F v) {
    using I = typename Lanes<N>::I;
    constexpr float kShift = 12582912.0f;
    constexpr std::int32_t kShiftBits = 0x4B400000;
    I whole = I(v + kShift) - kShiftBits;
    whole = whole > 0 ? whole : I{};
    whole = whole > 255 ? I{} + 255 : whole;  // written so, GCC makes it a minimum, not a compare and a blend
    return typename Lanes<N>::U(whole);
}

template <int Type, int N>
[[gnu::always_inline]] inline typename Lanes<N>::U TintLanes(typename Lanes<N>::U p, const TintConstants& k) {
    using U = typename Lanes<N>::U;
    using I = typename Lanes<N>::I;
    using F = typename Lanes<N>::F;
    p |= kOpaque;
    const I channel[3] = {I((p >> 16) & 0xFF), I((p >> 8) & 0xFF), I(p & 0xFF)};
    const I black = p == kOpaque;
    U tinted = U{} + kOpaque;
    const auto put = [&](int c, F v) { tinted |= RoundedByte<N>(v) << (16 - 8 * c); };
    const auto value = [&](int c) { return __builtin_convertvector(channel[c], F); };
    const auto averageOf = [&] { return ((channel[0] + channel[1] + channel[2]) * 43691) >> 17; };  // the sum / 3, exactly, for sums of three bytes
    if constexpr (Type == TintKind::Normal) {
        const F a = __builtin_convertvector(averageOf(), F) * (1.0f / 256);
        for (int c = 0; c < 3; ++c) put(c, k.tint[c] * a + k.brightness);
    } else if constexpr (Type == TintKind::Blend) {
        const I average = averageOf();
        const F divisor = __builtin_convertvector(average > 1 ? average : I{} + 1, F);  // 1 for 0: a maximum
        // Not clamped first: a numerator outside 0..255 · average clamps to the same channel
        // afterwards, and a negative one gives a quotient of 0 or below either way.
        for (int c = 0; c < 3; ++c) put(c, (value(c) + k.brightness) * k.tint[c] / divisor);
        return average == 0 ? p : tinted;  // nothing to divide by: the pixel stays
    } else if constexpr (Type == TintKind::Metal) {
        for (int c = 0; c < 3; ++c) put(c, value(c) * k.tint[c] / 155.0f + k.brightness);
    } else if constexpr (Type == TintKind::Glow) {
        for (int c = 0; c < 3; ++c) put(c, (value(c) + k.brightness) * k.tint[c] / 100.0f);
    } else {
        // Frost: new red from green, green from blue, blue from red, each plus its source's tint.
        for (int c = 0; c < 3; ++c) put(c, value((c + 1) % 3) + k.brightness + k.tint[(c + 1) % 3]);
        return black ? U{} + k.frostBlack : tinted;
    }
    return black ? p : tinted;
}

// Whole registers, then the last few pixels of a row in one more, its unused lanes idle.
template <int Type, int N>
[[gnu::always_inline]] inline void TintRowLanes(quint32* out, const quint32* in, int n, const TintConstants& constants) {
    using U = typename Lanes<N>::U;
    // A copy of its own, so the compiler knows the row's stores cannot change the constants and
    // keeps them in registers instead of reading them again for every register of pixels.
    const TintConstants k = constants;
    int x = 0;
    for (; x + N <= n; x += N) {
        U p;
        std::memcpy(&p, in + x, sizeof p);
        const U q = TintLanes<Type, N>(p, k);
        std::memcpy(out + x, &q, sizeof q);
    }
    if (x < n) {
        const std::size_t bytes = sizeof(quint32) * std::size_t(n - x);
        U p{};
        std::memcpy(&p, in + x, bytes);
        const U q = TintLanes<Type, N>(p, k);
        std::memcpy(out + x, &q, bytes);
    }
}

template <int Type>
void TintRowSse2(quint32* out, const quint32* in, int n, const TintConstants& k) { TintRowLanes<Type, 4>(out, in, n, k); }

template <int Type>
__attribute__((target("avx2"))) void TintRowAvx2(quint32* out, const quint32* in, int n, const TintConstants& k) {
    TintRowLanes<Type, 8>(out, in, n, k);
}

using TintLanesKernel = void (*)(quint32*, const quint32*, int, const TintConstants&);

template <int Type>
TintLanesKernel LanesFor(KernelPath path) { return path == KernelPath::Avx2 ? TintRowAvx2<Type> : TintRowSse2<Type>; }

TintLanesKernel LanesFor(int type, KernelPath path) {
    switch (type) {
    case TintKind::Normal: return LanesFor<TintKind::Normal>(path);
    case TintKind::Metal: return LanesFor<TintKind::Metal>(path);
    case TintKind::Glow: return LanesFor<TintKind::Glow>(path);
    case TintKind::Blend: return LanesFor<TintKind::Blend>(path);
    case TintKind::Frost: return LanesFor<TintKind::Frost>(path);
    default: return nullptr;
    }
}
#endif

}  // namespace

Status TintPicture(Surface& dst, const Surface& src, OleColor tint, int brightness, int tintType) {
    // The same checks, with the same messages, as the pixel-array functions make.
    if (auto length = GetImageStreamLength(src); !length) return fail(QStringLiteral("cannot tint: ") + length.error());
    if (src.image().isNull()) return fail(QStringLiteral("cannot tint: no image to read"));
    if (dst.image().isNull()) return fail(QStringLiteral("cannot tint: no surface to draw the effect on"));
#ifdef KELVO_TINT_VECTORS
    const KernelPath path = CurrentKernelPath();
    const TintLanesKernel lanes = path == KernelPath::Scalar ? nullptr : LanesFor(tintType, path);
    if (lanes && brightness >= -kVectorBrightness && brightness <= kVectorBrightness) {
        const int tr = RedOf(tint), tg = GreenOf(tint), tb = BlueOf(tint);
        const TintConstants k{{float(tr), float(tg), float(tb)}, float(brightness), Pixel(tg, tb, tr)};
        EachRowOntoTopLeft(dst, src, [&](quint32* out, const quint32* in, int n) { lanes(out, in, n, k); });
        return ok();
    }
#endif
    const TintTables tables = TablesFor(tint, brightness, tintType);
    const TintRowKernel row = RowFor(tintType);
    EachRowOntoTopLeft(dst, src, [&](quint32* out, const quint32* in, int n) { row(out, in, n, tables); });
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
    EachRowOntoTopLeft(dst, src, [&](quint32* row, const quint32* in, int n) {
        for (int x = 0; x < n; ++x) row[x] = (in[x] & 0x00FFFFFFu) == keyRgb ? in[x] | 0xFF000000u : painted;
    });
    return ok();
}

}  // namespace kelvo
