#include "shadow.h"

#include "colorfx.h"
#include "lanes.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kelvo {

namespace {

// A copy of the whole source onto a destination rectangle that leaves out the source's pixels of
// the key. A key that is no colour at all leaves nothing out, as the shape mask treats it.
void KeyedCopy(QImage& dst, Rect d, const QImage& src, OleColor key) {
    if (const auto rgb = TranslateColor(key)) TransparentBlt(dst, d, src, Rect::of(src), *rgb);
    else StretchBlt(dst, d, src, Rect::of(src));
}

// Whether any of the n pixels has the key's RGB. A whole pass rather than an early exit: the
// pixels are checked many at a step, and a span is read whole anyway when it is clear, as it
// mostly is.
bool AnyKeyed(const quint32* row, int n, quint32 keyRgb) {
    int keyed = 0;
    for (int p = 0; p < n; ++p) keyed += (row[p] & 0x00FFFFFFu) == keyRgb;
    return keyed != 0;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) bool AnyKeyedAvx2(const quint32* row, int n, quint32 keyRgb) {
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF), key = _mm256_set1_epi32(int(keyRgb));
    __m256i keyed = _mm256_setzero_si256();
    int p = 0;
    for (; p + 8 <= n; p += 8)
        keyed = _mm256_or_si256(keyed, _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + p)), rgbMask), key));
    return _mm256_movemask_epi8(keyed) != 0 || AnyKeyed(row + p, n - p, keyRgb);
}
#else
bool AnyKeyedAvx2(const quint32* row, int n, quint32 keyRgb) { return AnyKeyed(row, n, keyRgb); }
#endif

// The part of the face rectangle `f` that the face drawn back covers wholly, in the face surface's
// coordinates; empty when the middle of the face is see-through. Found from the saved face's
// samples as the keyed copy takes them: each row's opaque run through the middle column, the rows
// from the middle outwards while their run stays at least three quarters as wide as the middle
// one's, and the columns all those runs share. (Any covered rectangle would do; this one is most of
// the face for the usual rounded shapes and costs one look at each pixel.)
Rect CoveredByFace(const QImage& saved, Rect f, OleColor maskColour) {
    if (f.w <= 0 || f.h <= 0 || saved.isNull()) return {};
    const auto key = TranslateColor(maskColour);
    if (!key) return f;  // nothing is keyed out: the whole rectangle is face
    const quint32 keyRgb = ToQRgb(*key) & 0x00FFFFFFu;
    const bool avx2 = CurrentKernelPath() == KernelPath::Avx2;
    const QImage face = saved.format() == QImage::Format_RGB32 ? saved : saved.convertToFormat(QImage::Format_RGB32);
    using i64 = std::int64_t;
    // The keyed copy's nearest-neighbour columns, once for all rows.
    thread_local std::vector<int> columns;
    columns.resize(std::size_t(f.w));
    for (int j = 0; j < f.w; ++j) columns[std::size_t(j)] = int((i64(2) * j + 1) * face.width() / (i64(2) * f.w));
    auto run = [&](int i) -> std::pair<int, int> {
        const auto* row = reinterpret_cast<const quint32*>(face.constScanLine(int((i64(2) * i + 1) * face.height() / (i64(2) * f.h))));
        auto opaque = [&](int j) { return (row[columns[std::size_t(j)]] & 0x00FFFFFFu) != keyRgb; };
        int a = f.w / 2, b = f.w / 2;
        if (!opaque(a)) return {a, a};
        while (a > 0 && opaque(a - 1)) --a;
        while (b + 1 < f.w && opaque(b + 1)) ++b;
        return {a, b + 1};
    };
    const int middle = f.h / 2;
    // Plain variables, not a structured binding, so the lambdas below can capture them on every compiler.
    const auto middleRun = run(middle);
    int left = middleRun.first, right = middleRun.second;
    if (left >= right) return {};
    const int enough = (right - left) * 3 / 4;
    // A row whose source pixels under the current columns are all opaque keeps them without a
    // closer look; that is every row of an opaque face, checked in one plain pass over the row.
    auto wholeSpan = [&](int i) {
        const auto* row = reinterpret_cast<const quint32*>(face.constScanLine(int((i64(2) * i + 1) * face.height() / (i64(2) * f.h))));
        const int first = columns[std::size_t(left)], last = columns[std::size_t(right - 1)];
        return !(avx2 ? AnyKeyedAvx2 : AnyKeyed)(row + first, last - first + 1, keyRgb);
    };
    int top = middle, bottom = middle + 1;
    auto take = [&](int i) {
        if (wholeSpan(i)) return true;
        const auto [a, b] = run(i);
        if (b - a < enough || b - a <= 0) return false;
        left = std::max(left, a), right = std::min(right, b);
        return true;
    };
    while (top > 0 && take(top - 1)) --top;
    while (bottom < f.h && take(bottom)) ++bottom;
    return {f.x + left, f.y + top, right - left, bottom - top};
}

struct SilhouetteColours {
    quint32 maskRgb, keyRgb, cleared, key, painted;
};

// Every pixel becomes one of three colours: the cleared one where masked out, the key where the
// face has the key's colour, else the paint. Whole registers, then the row's last few pixels one
// by one; true when some pixel is left the key.
template <int N>
[[gnu::always_inline]] inline bool SilhouetteRowLanes(quint32* row, int n, const SilhouetteColours& colours) {
    using U = typename Lanes<N>::U;
    using I = typename Lanes<N>::I;
    // A copy of its own, so the compiler knows the row's stores leave the colours alone and keeps
    // them in registers.
    const SilhouetteColours c = colours;
    I keyed{};
    int x = 0;
    for (; x + N <= n; x += N) {
        U v;
        std::memcpy(&v, row + x, sizeof v);
        const U rgb = v & 0x00FFFFFFu;
        const I isMask = rgb == c.maskRgb, isKey = rgb == c.keyRgb && !isMask;
        const U out = c.painted ^ ((U(isMask) & (c.cleared ^ c.painted)) | (U(isKey) & (c.key ^ c.painted)));
        std::memcpy(row + x, &out, sizeof out);
        keyed |= (out & 0x00FFFFFFu) == c.keyRgb;
    }
    bool anyKey = false;
    for (int k = 0; k < N; ++k) anyKey |= keyed[k] != 0;
    for (; x < n; ++x) {
        const quint32 rgb = row[x] & 0x00FFFFFFu;
        row[x] = rgb == c.maskRgb ? c.cleared : rgb == c.keyRgb ? c.key : c.painted;
        anyKey |= (row[x] & 0x00FFFFFFu) == c.keyRgb;
    }
    return anyKey;
}

bool SilhouetteRow(quint32* row, int n, const SilhouetteColours& c) { return SilhouetteRowLanes<4>(row, n, c); }

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) bool SilhouetteRowAvx2(quint32* row, int n, const SilhouetteColours& c) {
    return SilhouetteRowLanes<8>(row, n, c);
}
#else
bool SilhouetteRowAvx2(quint32* row, int n, const SilhouetteColours& c) { return SilhouetteRow(row, n, c); }
#endif

// The face's silhouette on the scratch surface: what clearing it, copying the face over it without
// the mask colour's pixels and painting every pixel that is not the shadow key would leave, in one
// stretch and one pass. True when no pixel is left the key.
bool PaintSilhouetteOf(Surface& sil, const QImage& face, OleColor maskColour, OleColor colour) {
    QImage& image = sil.image();
    if (image.isNull()) return false;
    StretchBlt(image, Rect::of(image), face, Rect::of(face));
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    // The key is never a system colour here; the paint colour splits into channels as stored.
    const quint32 keyRgb = ToQRgb(kShadowKey) & 0x00FFFFFFu;
    const quint32 painted = ToQRgb(Rgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    // A masked-out pixel keeps what clearing left: the back colour, which stays only if it is the key.
    const auto mask = TranslateColor(maskColour);
    const quint32 maskRgb = mask ? ToQRgb(*mask) & 0x00FFFFFFu : 0xFFFFFFFFu;  // no pixel's RGB when not a colour
    const auto backColour = TranslateColor(sil.backColor());
    const quint32 back = backColour ? ToQRgb(*backColour) : 0xFF000000u;
    const quint32 cleared = (back & 0x00FFFFFFu) == keyRgb ? back | 0xFF000000u : painted;
    // Every pixel becomes one of three colours: the cleared one where masked out, the key where the
    // face has the key's colour, else the paint.
    const SilhouetteColours c{maskRgb, keyRgb, cleared, keyRgb | 0xFF000000u, painted};
    const bool avx2 = CurrentKernelPath() == KernelPath::Avx2;
    bool anyKey = false;
    for (int y = 0, w = image.width(); y < image.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        anyKey |= avx2 ? SilhouetteRowAvx2(row, w, c) : SilhouetteRow(row, w, c);
    }
    return !anyKey;
}

// The part of `d` whose pixels a stretch of the whole of a `source`-sized image onto `d` takes
// from inside `inner` (source coordinates), by the pixel centres the stretch samples.
Rect TakenFrom(Rect inner, QSize source, Rect d) {
    using i64 = std::int64_t;
    // Destination j samples source ⌊(2j + 1)·S / 2D⌋, which rises with j: the j sampling [lo, hi)
    // run from the first whose centre reaches lo to the last whose centre stays below hi.
    auto span = [](i64 lo, i64 hi, i64 S, i64 D) -> std::pair<int, int> {
        if (S <= 0 || D <= 0 || hi <= lo) return {0, 0};
        const i64 firstNum = 2 * D * lo - S, lastNum = 2 * D * hi - 1 - S;
        const i64 first = firstNum <= 0 ? 0 : (firstNum + 2 * S - 1) / (2 * S);
        const i64 end = lastNum < 0 ? 0 : lastNum / (2 * S) + 1;
        return {int(std::min(first, D)), int(std::clamp(end, std::min(first, D), D))};
    };
    const auto [x0, x1] = span(inner.x, i64(inner.x) + inner.w, source.width(), d.w);
    const auto [y0, y1] = span(inner.y, i64(inner.y) + inner.h, source.height(), d.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {d.x + x0, d.y + y0, x1 - x0, y1 - y0};
}

std::int64_t Area(Rect r) { return r.w > 0 && r.h > 0 ? std::int64_t(r.w) * r.h : 0; }

// The face without a rectangle that something drawn later covers wholly, as up to four clip
// rectangles. An operation drawn through each leaves exactly the pixels it would leave drawn into
// the whole face (clipping keeps the mapping from destination to source), but for the covered
// ones, which it does not touch: what the shadow's rings and passes would draw there nobody sees.
struct Around {
    std::array<Rect, 4> parts;
    int count = 0;
};

Around Outside(Rect face, Rect c) {
    const int w = face.w, h = face.h;
    // Only the part of the covered rectangle on the face counts (a stored negative size can put the
    // face rectangle beyond it).
    const int cl = std::clamp(c.x, 0, w), ct = std::clamp(c.y, 0, h);
    const int cr = std::clamp(c.w > 0 ? c.x + c.w : cl, cl, w), cb = std::clamp(c.h > 0 ? c.y + c.h : ct, ct, h);
    c = cr > cl && cb > ct ? Rect{cl, ct, cr - cl, cb - ct} : Rect{0, 0, 0, 0};
    Around around;
    auto add = [&](int x, int y, int bw, int bh) {
        if (bw > 0 && bh > 0) around.parts[std::size_t(around.count++)] = {x, y, bw, bh};
    };
    add(0, 0, w, c.y);                          // above
    add(0, c.y + c.h, w, h - (c.y + c.h));      // below
    add(0, c.y, c.x, c.h);                      // left
    add(c.x + c.w, c.y, w - (c.x + c.w), c.h);  // right
    return around;
}

void Blend(QImage& face, const Around& live, Rect d, const QImage& src, Rect s, int alpha) {
    for (int k = 0; k < live.count; ++k)
        (void)AlphaBlend(face, d, src, s, BlendFunction{0, 0, std::uint8_t(alpha), kAlphaFormatConstant}.pack(), live.parts[std::size_t(k)]);
}

void Silhouette(QImage& face, const Around& live, Rect d, const Surface& silhouette) {
    for (int k = 0; k < live.count; ++k)
        TransparentBlt(face, d, silhouette.image(), Rect::of(silhouette.image()), kShadowKey, live.parts[std::size_t(k)]);
}

// The normal style's rings over a silhouette with no see-through pixel. Each ring then paints its
// whole rectangle in the shadow colour before laying the background over it, so a pixel ends as
// the last ring reaching it leaves it: the background over the shadow colour with that ring's
// alpha; outside the first ring, the background over the face with alpha 250. That is computed
// once per pixel here, in place of every ring's two passes over its bands. `covered` is left as it
// is: the face drawn back covers it.
void NormalRingsOverWholeSilhouette(QImage& face, const QImage& under, Rect covered, int rings, quint32 shadow) {
    const int w = face.width(), h = face.height();
    if (face.format() != QImage::Format_RGB32) face = face.convertToFormat(QImage::Format_RGB32);
    const QImage below = under.format() == QImage::Format_RGB32 ? under : under.convertToFormat(QImage::Format_RGB32);
    if (below.size() != face.size()) return;
    // The background is blended over the face at 250 outside the first ring, over the shadow colour
    // with ring i's alpha inside it.
    std::array<std::uint8_t, 16> alpha{};
    alpha[0] = 250;
    for (int i = 1; i <= rings; ++i) alpha[std::size_t(i)] = std::uint8_t(NormalRingAlpha(i));
    const quint32 colour = shadow | 0xFF000000u;
    // A run of pixels of one ring.
    const auto blend = [&](quint32* row, const quint32* back, int n, int d) {
        if (n <= 0) return;
        if (d != 0) std::fill(row, row + n, colour);
        BlendPixels(row, back, n, alpha[std::size_t(std::min(d, rings))]);
    };
    const int cl = std::clamp(covered.x, 0, w), cr = std::clamp(covered.w > 0 ? covered.x + covered.w : cl, cl, w);
    const int ct = std::clamp(covered.y, 0, h), cb = std::clamp(covered.h > 0 ? covered.y + covered.h : ct, ct, h);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<quint32*>(face.scanLine(y));
        const auto* back = reinterpret_cast<const quint32*>(below.constScanLine(y));
        const int dy = std::min(y, h - 1 - y);
        const bool split = y >= ct && y < cb && cl < cr;
        // The pixel's ring is its distance from the nearest edge: x and w − 1 − x at the row's ends,
        // the row's own distance dy between them, where a run of pixels shares one alpha.
        auto pixel = [&](int x) { blend(row + x, back + x, 1, std::min({dy, x, w - 1 - x})); };
        auto span = [&](int x0, int x1) {
            const int middle0 = std::clamp(dy, x0, x1), middle1 = std::clamp(w - dy, middle0, x1);
            for (int x = x0; x < middle0; ++x) pixel(x);
            blend(row + middle0, back + middle0, middle1 - middle0, dy);
            for (int x = middle1; x < x1; ++x) pixel(x);
        };
        if (split) span(0, cl), span(cr, w);
        else span(0, w);
    }
}

}  // namespace

int LastNormalRing(double size) {
    // 255 − 15² = 30 is the last alpha a blend can take.
    if (!(size >= 1)) return 0;
    return int(std::min(std::floor(size), 15.0));
}

int GlassPassAlpha(int i) { return 255 - RoundEven(10 * std::pow(7.0, 1.0 / i)); }

void DrawShadow(const ShadowSurfaces& s, const ShadowLook& look, const QImage& background) {
    Surface& face = s.face;
    const int w = face.width(), h = face.height();
    const Rect whole = Rect::of(face.image());

    // 1. Save the face. It goes to the mask surface, so the control keeps the unshadowed shape.
    s.saved.resize(w, h);
    BitBlt(s.saved.image(), 0, 0, w, h, face.image(), 0, 0);

    // 2. The silhouette: the face's opaque pixels, shrunk or stretched to the scratch size, in the
    //    shadow colour on the key colour.
    Surface& sil = s.silhouette;
    const bool silhouetteWhole = PaintSilhouetteOf(sil, s.saved.image(), look.maskColour, look.colour);

    // 3. The container's background under the control.
    //    The second surface would only pass it on to the blends and is overwritten in step 7, so a
    //    background of the face's size is blended from directly.
    Surface& second = s.second;
    second.resize(w, h);
    const bool ready = background.size() == face.image().size() && background.format() == QImage::Format_RGB32;
    if (!ready) StretchBlt(second.image(), Rect::of(second.image()), background, Rect::of(background));
    const QImage& under = ready ? background : second.image();

    // Nothing drawn before a pixel is painted over wholly shows: not where the face drawn back in
    // step 6 covers every pixel, nor, before a ring or pass, where the next one's silhouette does.
    const double size = look.size;
    const int inset = RoundEven(size);
    const Rect faceRect{inset, inset, RoundEven(w - 2 * size), RoundEven(h - 2 * size)};
    const Rect coveredByFace = CoveredByFace(s.saved.image(), faceRect, look.maskColour);
    const bool layered = look.style == ShadowStyle::Shadow_Normal || look.style == ShadowStyle::Shadow_Glass;
    const Rect silhouetteCovers = !layered        ? Rect{}
                                  : silhouetteWhole ? Rect::of(sil.image())
                                                    : CoveredByFace(sil.image(), Rect::of(sil.image()), kShadowKey);
    auto before = [&](std::optional<Rect> next) {
        Rect dead = coveredByFace;
        if (next) {
            const Rect painted = TakenFrom(silhouetteCovers, sil.image().size(), *next);
            if (Area(painted) > Area(dead)) dead = painted;
        }
        return Outside(whole, dead);
    };

    // 4–5. Each style first lays the background over the face almost wholly.
    QImage& target = face.image();
    const int rings = LastNormalRing(size);
    // A stored size is not clamped, so the glass passes stop at a thousand: by then the pass alpha
    // has long settled at 245 and each further pass leaves the pixels as they are.
    const int passes = size >= 1 ? int(std::min(size, 1000.0)) : 0;
    auto ring = [&](int i) { return Rect{i, i, w - 2 * i, h - 2 * i}; };
    switch (look.style) {
    case ShadowStyle::Shadow_Normal:
        if (silhouetteWhole && rings >= 1) {
            // Every silhouette pixel is then the paint colour.
            const quint32 paint = reinterpret_cast<const quint32*>(sil.image().constScanLine(0))[0];
            NormalRingsOverWholeSilhouette(target, under, coveredByFace, rings, paint);
            break;
        }
        Blend(target, before(rings >= 1 ? std::optional(ring(1)) : std::nullopt), whole, under, whole, 250);
        // Ring i: the silhouette at inset i, then the background at inset i laid over it with
        // alpha 255 − i², so each ring further in keeps more of the shadow.
        for (int i = 1; i <= rings; ++i) {
            const Around live = before(i < rings ? std::optional(ring(i + 1)) : std::nullopt);
            Silhouette(target, live, ring(i), sil);
            Blend(target, live, ring(i), under, ring(i), NormalRingAlpha(i));
        }
        break;
    case ShadowStyle::Shadow_Glass:
        Blend(target, before(passes >= 1 ? std::optional(whole) : std::nullopt), whole, under, whole, 250);
        for (int i = 1; i <= passes; ++i) {
            const Around live = before(i < passes ? std::optional(whole) : std::nullopt);
            Silhouette(target, live, whole, sil);
            Blend(target, live, whole, under, whole, GlassPassAlpha(i));
        }
        break;
    case ShadowStyle::Shadow_Box:
        Blend(target, before(std::nullopt), whole, under, whole, 250);
        face.fillBox(2 * size, 2 * size, w, h, look.colour);
        break;
    case ShadowStyle::Shadow_Round:
        Blend(target, before(std::nullopt), whole, under, whole, 250);
        // Outlined in the face's pen width, which the border layer set.
        face.setFillStyle(FillStyle::Solid);
        face.setFillColor(look.colour);
        face.setForeColor(look.colour);
        face.roundRect(RoundEven(2 * size), RoundEven(2 * size), w, h, look.cornerWidth, look.cornerHeight);
        face.setFillStyle(FillStyle::Transparent);
        break;
    default: break;
    }

    // 6. The face drawn back, shrunk by the shadow size on every side; the shadow shows through the
    //    face's transparent parts.
    KeyedCopy(face.image(), faceRect, s.saved.image(), look.maskColour);

    // 7. The second surface holds the shadowed face afterwards, as its picture: the hover effects
    //    that clear it or put its picture back (glow, ghost) then come back to this face, not to
    //    an empty surface.
    second.setPicture(Picture(face.snapshot()));
}

}  // namespace kelvo
