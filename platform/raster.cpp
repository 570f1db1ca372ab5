#include "raster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kelvo {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

// Kernels get RGB32 data whose alpha bytes are all 0xFF, so every formula below keeps them 0xFF.
QImage readable(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

void makeWritable(QImage& image) {
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
}

// The destination columns of a scaled row and how to fetch their source pixels eight at a time.
// Where a block's eight source pixels lie within 8, 16 or 32 consecutive ones, which any
// enlargement and any reduction to no less than a quarter gives, the block loads those and
// shuffles them into place; that is several times cheaper than fetching eight scattered pixels, above all
// on processors whose gathers are slow. Other blocks gather.
struct ColumnPlan {
    const int* columns;  // the source column of each destination column
    const int* offsets;  // columns[k] − the base of k's block
    const int* bases;    // per whole block of eight: the first of the source pixels it draws from
    const std::uint8_t* windows;  // per block: 8, 16 or 32 consecutive source pixels from the base, or 0 to gather
};

// Picks the source pixels of one row by the plan; AVX2 fetches eight at a time where it exists.
void gatherRow(quint32* out, const quint32* row, const ColumnPlan& plan, int n);

// Maps the destination rectangle onto the source by pixel centres and hands each clipped
// destination row, with the matching source pixels laid out contiguously, to `kernel(d, s, n)`.
// The shallow copy of the source makes writing into the destination detach it when both share
// pixels, so a source that is the destination itself is read as it was before the call.
// `gatherKernel(d, sourceRow, plan, n)`, when given, picks the source pixels itself and saves
// the pass through the gathered row.
// With `copies`, each row's result depends on the source row alone (a plain copy), so a destination
// row drawn from the same source row as the one before it is that row again: an enlargement copies
// it rather than picking its pixels anew.
struct NoGatherKernel {};

// With `clip`, only destination pixels inside it are drawn; the mapping stays the whole rectangles'.
template <typename Kernel, typename GatherKernel = NoGatherKernel>
void mapRows(QImage& dst, Rect d, const QImage& src, Rect s, Kernel kernel, GatherKernel gatherKernel = {}, bool copies = false,
             std::optional<Rect> clip = std::nullopt) {
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0 || dst.isNull() || src.isNull()) return;
    const QImage source = readable(src);
    makeWritable(dst);

    // All index arithmetic is 64-bit: rectangles come from hosts and stored values, and a start
    // near the end of the int range must clip, not wrap around into memory. Products stay below
    // 2⁶³: (2j + 1) < 2³² for j inside a destination, times a source size below 2³¹.
    using i64 = std::int64_t;
    auto sourceIndex = [](i64 j, i64 destSize, i64 srcSize, i64 srcStart) {
        return srcStart + ((2 * j + 1) * srcSize) / (2 * destSize);
    };
    // The centres (2j + 1)·sw / (2·dw) for j = first, first + 1, …, stepped without a division each:
    // the numerator grows by 2·sw over a denominator of 2·dw.
    struct Stepper {
        i64 q, r, den, stepQ, stepR;
        Stepper(i64 first, i64 destSize, i64 srcSize) : den(2 * destSize) {
            const i64 numerator = (2 * first + 1) * srcSize;
            q = numerator / den, r = numerator % den;
            stepQ = (2 * srcSize) / den, stepR = (2 * srcSize) % den;
        }
        void next() {
            q += stepQ, r += stepR;
            if (r >= den) r -= den, ++q;
        }
    };
    // Columns: the destination span that lands inside both images. The mapping is monotonic, so the
    // valid columns are one contiguous run.
    i64 j0 = std::max<i64>(0, -i64(d.x)), j1 = std::min<i64>(d.w, i64(dst.width()) - d.x);
    i64 i0 = std::max<i64>(0, -i64(d.y)), i1 = std::min<i64>(d.h, i64(dst.height()) - d.y);
    if (clip) {
        if (clip->w <= 0 || clip->h <= 0) return;
        j0 = std::max<i64>(j0, i64(clip->x) - d.x), j1 = std::min<i64>(j1, i64(clip->x) + clip->w - d.x);
        i0 = std::max<i64>(i0, i64(clip->y) - d.y), i1 = std::min<i64>(i1, i64(clip->y) + clip->h - d.y);
    }
    while (j0 < j1 && sourceIndex(j0, d.w, s.w, s.x) < 0) ++j0;
    while (j0 < j1 && sourceIndex(j1 - 1, d.w, s.w, s.x) >= source.width()) --j1;
    if (j0 >= j1 || i0 >= i1) return;
    const int n = int(j1 - j0);
    const int firstDest = int(i64(d.x) + j0), firstSource = int(i64(s.x) + j0);

    const bool sameWidth = d.w == s.w;
    // Plans are kept between calls: faces are redrawn many times a second with the same few
    // mappings, and one drawing uses several (the shadow maps each ring's bands, the icon's halo
    // each of its copies). A plan depends on the columns' mapping and the source's width alone.
    struct Planned {
        std::array<i64, 6> key{-1, -1, -1, -1, -1, -1};
        std::vector<int> columns, offsets, bases;
        std::vector<std::uint8_t> windows;
    };
    constexpr std::size_t kPlansKept = 32;
    thread_local std::array<Planned, kPlansKept> plans;
    thread_local std::size_t nextPlan = 0;
    thread_local std::vector<quint32> gathered;
    const std::array<i64, 6> planKey{j0, n, d.w, s.w, s.x, source.width()};
    Planned* planned = nullptr;
    if (!sameWidth) {
        // The last plan found is asked first: calls in a row mostly map the same columns.
        thread_local std::size_t lastFound = 0;
        // Field by field: the arrays' own comparison calls the library's memcmp for every plan asked.
        const auto same = [&](const Planned& p) {
            for (std::size_t k = 0; k < planKey.size(); ++k)
                if (p.key[k] != planKey[k]) return false;
            return true;
        };
        for (std::size_t k = 0; k < kPlansKept && !planned; ++k) {
            const std::size_t at = (lastFound + k) % kPlansKept;
            if (same(plans[at])) planned = &plans[at], lastFound = at;
        }
        if (!planned) {
            planned = &plans[nextPlan];
            nextPlan = (nextPlan + 1) % kPlansKept;
            planned->key = planKey;
            std::vector<int>& columns = planned->columns;
            std::vector<int>& offsets = planned->offsets;
            std::vector<int>& bases = planned->bases;
            std::vector<std::uint8_t>& windows = planned->windows;
            columns.resize(std::size_t(n));
            Stepper column(j0, d.w, s.w);
            for (int k = 0; k < n; ++k, column.next()) columns[std::size_t(k)] = int(i64(s.x) + column.q);
            const int width = source.width(), blocks = n / 8;
            offsets.resize(std::size_t(n));
            bases.resize(std::size_t(blocks));
            windows.resize(std::size_t(blocks));
            for (int b = 0; b < blocks; ++b) {
                const int k = 8 * b;
                std::uint8_t window = 0;
                int base = 0;
                for (int size : {8, 16, 32}) {
                    // A window that would run past the row's end starts earlier instead.
                    base = std::max(0, std::min(columns[std::size_t(k)], width - size));
                    if (width >= size && columns[std::size_t(k) + 7] - base < size) {
                        window = std::uint8_t(size);
                        break;
                    }
                }
                bases[std::size_t(b)] = base, windows[std::size_t(b)] = window;
                for (int j = k; j < k + 8; ++j) offsets[std::size_t(j)] = columns[std::size_t(j)] - base;
            }
        }
        if (gathered.size() < std::size_t(n)) gathered.resize(std::size_t(n));
    }
    const ColumnPlan plan = planned ? ColumnPlan{planned->columns.data(), planned->offsets.data(), planned->bases.data(), planned->windows.data()}
                                    : ColumnPlan{};

    // Row addresses by stride: asking the image for each row would check for sharing every time.
    uchar* const dstBits = dst.bits();
    const qsizetype dstStride = dst.bytesPerLine(), srcStride = source.bytesPerLine();
    const uchar* const srcBits = source.constBits();
    const i64 sourceHeight = source.height();
    Stepper row(i0, d.h, s.h);
    i64 lastSource = -1, gatheredSource = -1;
    const quint32* lastRow = nullptr;
    for (i64 i = i0; i < i1; ++i, row.next()) {
        const i64 sr = i64(s.y) + row.q;
        if (sr < 0 || sr >= sourceHeight) continue;
        const auto* srow = reinterpret_cast<const quint32*>(srcBits + sr * srcStride);
        auto* drow = reinterpret_cast<quint32*>(dstBits + (i64(d.y) + i) * dstStride) + firstDest;
        if (copies && sr == lastSource) {
            std::memcpy(drow, lastRow, std::size_t(n) * 4);
            continue;
        }
        lastSource = sr, lastRow = drow;
        if (sameWidth) {
            kernel(drow, srow + firstSource, n);
        } else {
            if constexpr (std::is_same_v<GatherKernel, NoGatherKernel>) {
                // An enlargement reads a source row for several rows in turn: it is picked once.
                if (sr != gatheredSource) gatherRow(gathered.data(), srow, plan, n), gatheredSource = sr;
                kernel(drow, gathered.data(), n);
            } else {
                gatherKernel(drow, srow, plan, n);
            }
        }
    }
}

// Row kernels. Each has an SSE2 body for 16 bytes (4 pixels) at a time and a scalar tail computing
// the same formula, so results never depend on where a pixel falls.

// d = Round((s·a + d·(255 − a)) / 255) per byte.
void blendConstantRowScalar(std::uint8_t* d, const std::uint8_t* s, int bytes, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    for (int k = 0; k < bytes; ++k) d[k] = std::uint8_t(Div255(s[k] * a + d[k] * ia));
}

// The sum fits 16 bits, so 8 channels go per register.
void blendConstantRow(std::uint8_t* d, const std::uint8_t* s, int bytes, std::uint32_t a) {
    int k = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), va = _mm_set1_epi16(short(a)), via = _mm_set1_epi16(short(255 - a));
    const __m128i half = _mm_set1_epi16(128);
    auto mix = [&](__m128i s16, __m128i d16) {
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, va), _mm_mullo_epi16(d16, via)), half);
        return _mm_mulhi_epu16(x, _mm_set1_epi16(257));  // (x + (x >> 8)) >> 8, exactly, for any 16-bit x
    };
    for (; k + 16 <= bytes; k += 16) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i lo = mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(lo, hi));
    }
#endif
    blendConstantRowScalar(d + k, s + k, bytes - k, a);
}

// d = min(255, d + Round(s·a / 255)) per byte.
void blendAddRowScalar(std::uint8_t* d, const std::uint8_t* s, int bytes, std::uint32_t a) {
    for (int k = 0; k < bytes; ++k) d[k] = std::uint8_t(std::min<std::uint32_t>(255, d[k] + Div255(s[k] * a)));
}

void blendAddRow(std::uint8_t* d, const std::uint8_t* s, int bytes, std::uint32_t a) {
    int k = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), va = _mm_set1_epi16(short(a)), half = _mm_set1_epi16(128);
    auto scale = [&](__m128i s16) {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(s16, va), half);
        return _mm_mulhi_epu16(x, _mm_set1_epi16(257));  // (x + (x >> 8)) >> 8, exactly, for any 16-bit x
    };
    for (; k + 16 <= bytes; k += 16) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i t = _mm_packus_epi16(scale(_mm_unpacklo_epi8(sv, zero)), scale(_mm_unpackhi_epi8(sv, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_adds_epu8(dv, t));
    }
#endif
    blendAddRowScalar(d + k, s + k, bytes - k, a);
}

// d = s unless s's RGB is the key.
void keyedCopyRowScalar(quint32* d, const quint32* s, int n, quint32 keyRgb) {
    for (int k = 0; k < n; ++k)
        if ((s[k] & 0x00FFFFFFu) != keyRgb) d[k] = s[k] | kOpaque;
}

void keyedCopyRow(quint32* d, const quint32* s, int n, quint32 keyRgb) {
    int k = 0;
#ifdef __SSE2__
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF), key = _mm_set1_epi32(int(keyRgb));
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    for (; k + 4 <= n; k += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(sv, rgbMask), key);
        const __m128i out = _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(keep, _mm_or_si128(sv, opaque)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), out);
    }
#endif
    keyedCopyRowScalar(d + k, s + k, n - k, keyRgb);
}

#if defined(__x86_64__) || defined(__i386__)
// The same kernels 32 bytes at a time, chosen at run time on processors that have AVX2. Unpack and
// pack work within each 128-bit half, so the byte order comes back as it went in.
#define KELVO_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
// The C library's feature header is written in C: GCC takes its `_Bool` in C++, clang does not.
#if !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif

// The last few pixels of a row, fewer than one register holds, go through the register body too,
// loaded and stored under a mask: narrow rows (the bands beside a shadowed face are a few pixels
// wide) would otherwise take the scalar formula for most of their bytes. Rows are whole pixels.
template <typename Body>
KELVO_AVX2 inline void ShortTail(std::uint8_t* d, const std::uint8_t* s, int bytes, Body body) {
    if (bytes <= 0) return;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(bytes / 4), lanes);
    const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s), mask);
    const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d), mask, body(sv, dv));
}

KELVO_AVX2 void blendConstantRowAvx2(std::uint8_t* d, const std::uint8_t* s, int bytes, std::uint32_t a) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256(), va = _mm256_set1_epi16(short(a)), via = _mm256_set1_epi16(short(255 - a));
    const __m256i half = _mm256_set1_epi16(128);
    auto mix = [&](__m256i s16, __m256i d16) KELVO_AVX2 {
        __m256i x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, va), _mm256_mullo_epi16(d16, via)), half);
        return _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));  // (x + (x >> 8)) >> 8, exactly
    };
    auto body = [&](__m256i sv, __m256i dv) KELVO_AVX2 {
        const __m256i lo = mix(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero));
        const __m256i hi = mix(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero));
        return _mm256_packus_epi16(lo, hi);
    };
    for (; k + 32 <= bytes; k += 32) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), body(sv, dv));
    }
    ShortTail(d + k, s + k, bytes - k, body);
}

KELVO_AVX2 void blendAddRowAvx2(std::uint8_t* d, const std::uint8_t* s, int bytes, std::uint32_t a) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256(), va = _mm256_set1_epi16(short(a)), half = _mm256_set1_epi16(128);
    auto scale = [&](__m256i s16) KELVO_AVX2 {
        __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(s16, va), half);
        return _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));  // (x + (x >> 8)) >> 8, exactly
    };
    auto body = [&](__m256i sv, __m256i dv) KELVO_AVX2 {
        const __m256i t = _mm256_packus_epi16(scale(_mm256_unpacklo_epi8(sv, zero)), scale(_mm256_unpackhi_epi8(sv, zero)));
        return _mm256_adds_epu8(dv, t);
    };
    for (; k + 32 <= bytes; k += 32) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), body(sv, dv));
    }
    ShortTail(d + k, s + k, bytes - k, body);
}

KELVO_AVX2 void keyedCopyRowAvx2(quint32* d, const quint32* s, int n, quint32 keyRgb) {
    int k = 0;
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF), key = _mm256_set1_epi32(int(keyRgb));
    const __m256i opaque = _mm256_set1_epi32(int(kOpaque));
    for (; k + 8 <= n; k += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        const __m256i keep = _mm256_cmpeq_epi32(_mm256_and_si256(sv, rgbMask), key);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_blendv_epi8(_mm256_or_si256(sv, opaque), dv, keep));
    }
    keyedCopyRow(d + k, s + k, n - k, keyRgb);
}

// Eight source pixels of a block: shuffled out of 16 loaded ones where the plan allows, else gathered.
KELVO_AVX2 inline __m256i fetchBlockAvx2(const quint32* row, const ColumnPlan& plan, int k) {
    const int window = plan.windows[k / 8];
    if (window != 0) {
        const quint32* from = row + plan.bases[k / 8];
        const __m256i offset = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.offsets + k));
        auto load = [from](int i) KELVO_AVX2 { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)); };
        if (window == 8) return _mm256_permutevar8x32_epi32(load(0), offset);
        // The shuffle reads the low three bits of each offset; bit 3 picks the upper of two eights.
        const __m256i upper = _mm256_cmpgt_epi32(_mm256_and_si256(offset, _mm256_set1_epi32(8)), _mm256_setzero_si256());
        const __m256i first = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(load(0), offset), _mm256_permutevar8x32_epi32(load(8), offset), upper);
        if (window == 16) return first;
        // Bit 4 picks the upper sixteen.
        const __m256i second = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(load(16), offset), _mm256_permutevar8x32_epi32(load(24), offset), upper);
        return _mm256_blendv_epi8(first, second, _mm256_cmpgt_epi32(offset, _mm256_set1_epi32(15)));
    }
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.columns + k));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), index, 4);
}

// Each takes a copy of the plan, so the compiler knows the row's stores leave its pointers alone
// and keeps them in registers.
KELVO_AVX2 void gatherRowAvx2(quint32* out, const quint32* row, const ColumnPlan& columnPlan, int n) {
    const ColumnPlan plan = columnPlan;
    int k = 0;
    for (; k + 8 <= n; k += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), fetchBlockAvx2(row, plan, k));
    for (; k < n; ++k) out[k] = row[plan.columns[k]];
}

// d = the fetched source pixel unless its RGB is the key. Blending with the loaded destination and
// storing whole is cheaper than a masked store, which some processors execute slowly.
KELVO_AVX2 void keyedGatherRowAvx2(quint32* d, const quint32* row, const ColumnPlan& columnPlan, int n, quint32 keyRgb) {
    const ColumnPlan plan = columnPlan;
    int k = 0;
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF), key = _mm256_set1_epi32(int(keyRgb));
    const __m256i opaque = _mm256_set1_epi32(int(kOpaque));
    for (; k + 8 <= n; k += 8) {
        const __m256i sv = fetchBlockAvx2(row, plan, k);
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        const __m256i keep = _mm256_cmpeq_epi32(_mm256_and_si256(sv, rgbMask), key);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_blendv_epi8(_mm256_or_si256(sv, opaque), dv, keep));
    }
    for (; k < n; ++k)
        if ((row[plan.columns[k]] & 0x00FFFFFFu) != keyRgb) d[k] = row[plan.columns[k]] | kOpaque;
}

// The C library has read the processor's features before the program starts; asking it costs
// nothing. The compiler's own detection would ask the processor again, dozens of questions at every
// start, and under a hypervisor each one is a trap out of the virtual machine.
#if defined(CPU_FEATURE_ACTIVE)
const bool kHaveAvx2 = CPU_FEATURE_ACTIVE(AVX2);
#else
// The detection runs here, during static initialisation, so it is started explicitly first.
const bool kHaveAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif
#else
#define keyedGatherRowAvx2 keyedGatherRowScalar
#define gatherRowAvx2 gatherRowScalar
const bool kHaveAvx2 = false;
#define blendConstantRowAvx2 blendConstantRow
#define blendAddRowAvx2 blendAddRow
#define keyedCopyRowAvx2 keyedCopyRow
#endif

// The column list is held apart from the plan, as in the register forms, so it stays in a register.
void gatherRowScalar(quint32* out, const quint32* row, const ColumnPlan& plan, int n) {
    const int* const columns = plan.columns;
    for (int k = 0; k < n; ++k) out[k] = row[columns[k]];
}
void keyedGatherRowScalar(quint32* d, const quint32* row, const ColumnPlan& plan, int n, quint32 keyRgb) {
    const int* const columns = plan.columns;
    for (int k = 0; k < n; ++k)
        if ((row[columns[k]] & 0x00FFFFFFu) != keyRgb) d[k] = row[columns[k]] | kOpaque;
}

// The row kernels in use: the AVX2 ones where the processor has them, else the SSE2 ones; tests
// switch among these and the plain ones.
struct Kernels {
    decltype(&blendConstantRow) blendConstant;
    decltype(&blendAddRow) blendAdd;
    decltype(&keyedCopyRow) keyedCopy;
    decltype(&gatherRowScalar) gather;
    decltype(&keyedGatherRowScalar) keyedGather;
};
constexpr Kernels kScalar{blendConstantRowScalar, blendAddRowScalar, keyedCopyRowScalar, gatherRowScalar, keyedGatherRowScalar};
constexpr Kernels kPortable{blendConstantRow, blendAddRow, keyedCopyRow, gatherRowScalar, keyedGatherRowScalar};
constexpr Kernels kAvx2{blendConstantRowAvx2, blendAddRowAvx2, keyedCopyRowAvx2, gatherRowAvx2, keyedGatherRowAvx2};
Kernels kernels = kHaveAvx2 ? kAvx2 : kPortable;
KernelPath kernelPath = kHaveAvx2 ? KernelPath::Avx2 : KernelPath::Sse2;

void gatherRow(quint32* out, const quint32* row, const ColumnPlan& plan, int n) { kernels.gather(out, row, plan, n); }

// Rows this short (a shadow's side bands are a pixel or a few wide, one row each) cost more in
// calling and setting up a register kernel than in their pixels: the plain formula is inlined.
constexpr int kFewPixels = 4;

// Both blends on a few pixels, one pixel a register, by the row kernels' formulas.
inline void blendFew(quint32* d, const quint32* s, int n, std::uint32_t a, bool constant) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), exact = _mm_set1_epi16(257);
    const __m128i va = _mm_set1_epi16(short(a)), via = _mm_set1_epi16(short(constant ? 255 - a : 0));
    for (int k = 0; k < n; ++k) {
        const __m128i sv = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s[k])), zero);
        const __m128i dv = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(d[k])), zero);
        __m128i x = _mm_mulhi_epu16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sv, va), _mm_mullo_epi16(dv, via)), half), exact);
        if (!constant) x = _mm_adds_epu8(_mm_packus_epi16(dv, zero), _mm_packus_epi16(x, zero));
        else x = _mm_packus_epi16(x, zero);
        d[k] = quint32(_mm_cvtsi128_si32(x));
    }
#else
    auto* db = reinterpret_cast<std::uint8_t*>(d);
    const auto* sb = reinterpret_cast<const std::uint8_t*>(s);
    if (constant) blendConstantRowScalar(db, sb, n * 4, a);
    else blendAddRowScalar(db, sb, n * 4, a);
#endif
}

}  // namespace

void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy) {
    StretchBlt(dst, {dx, dy, w, h}, src, {sx, sy, w, h});
}

void StretchBlt(QImage& dst, Rect d, const QImage& src, Rect s) {
    mapRows(
        dst, d, src, s, [](quint32* dp, const quint32* sp, int n) { std::memcpy(dp, sp, std::size_t(n) * 4); },
        [](quint32* dp, const quint32* row, const ColumnPlan& plan, int n) { kernels.gather(dp, row, plan, n); }, true);
}

void TransparentBlt(QImage& dst, Rect d, const QImage& src, Rect s, OleColor key) { TransparentBlt(dst, d, src, s, key, Rect::of(dst)); }

void TransparentBlt(QImage& dst, Rect d, const QImage& src, Rect s, OleColor key, Rect clip) {
    const quint32 keyRgb = ToQRgb(key) & 0x00FFFFFFu;
    mapRows(
        dst, d, src, s,
        [keyRgb](quint32* dp, const quint32* sp, int n) {
            if (n < kFewPixels) keyedCopyRowScalar(dp, sp, n, keyRgb);
            else kernels.keyedCopy(dp, sp, n, keyRgb);
        },
        [keyRgb](quint32* dp, const quint32* row, const ColumnPlan& plan, int n) {
            if (n < kFewPixels) keyedGatherRowScalar(dp, row, plan, n, keyRgb);
            else kernels.keyedGather(dp, row, plan, n, keyRgb);
        },
        false, clip);
}

void BlendPixels(quint32* d, const quint32* s, int n, std::uint8_t a) {
    if (n < kFewPixels) blendFew(d, s, n, a, true);
    else kernels.blendConstant(reinterpret_cast<std::uint8_t*>(d), reinterpret_cast<const std::uint8_t*>(s), n * 4, a);
}

Status AlphaBlend(QImage& dst, Rect d, const QImage& src, Rect s, std::uint32_t blendFunction) {
    return AlphaBlend(dst, d, src, s, blendFunction, Rect::of(dst));
}

Status AlphaBlend(QImage& dst, Rect d, const QImage& src, Rect s, std::uint32_t blendFunction, Rect clip) {
    const BlendFunction bf = BlendFunction::unpack(blendFunction);
    if (bf.operation != 0 || bf.flags != 0 || bf.alphaFormat > kAlphaFormatPerPixel)
        return fail(QStringLiteral("unsupported blend description 0x%1").arg(blendFunction, 8, 16, QLatin1Char('0')));
    const std::uint32_t a = bf.constantAlpha;
    const bool constant = bf.alphaFormat == kAlphaFormatConstant;
    const auto row = constant ? kernels.blendConstant : kernels.blendAdd;
    mapRows(
        dst, d, src, s,
        [a, row, constant](quint32* dp, const quint32* sp, int n) {
            if (n < kFewPixels) blendFew(dp, sp, n, a, constant);
            else row(reinterpret_cast<std::uint8_t*>(dp), reinterpret_cast<const std::uint8_t*>(sp), n * 4, a);
        },
        NoGatherKernel{}, false, clip);
    return ok();
}

KernelPath BestKernelPath() { return kHaveAvx2 ? KernelPath::Avx2 : KernelPath::Sse2; }

bool UseKernelPath(KernelPath path) {
    if (path == KernelPath::Avx2 && !kHaveAvx2) return false;
    kernels = path == KernelPath::Scalar ? kScalar : path == KernelPath::Sse2 ? kPortable : kAvx2;
    kernelPath = path;
    return true;
}

KernelPath CurrentKernelPath() { return kernelPath; }

std::optional<OleColor> GetPixel(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return std::nullopt;
    return FromQRgb(image.pixel(x, y));
}

Result<int> ImageStreamLength(const QImage& image) {
    const std::int64_t length = std::int64_t(image.width()) * image.height() * 3;
    if (length > std::numeric_limits<int>::max()) return fail(QStringLiteral("image too large for a pixel array"));
    return int(length);
}

Result<std::vector<std::uint8_t>> ReadPixelArray(const QImage& image) {
    if (image.isNull()) return fail(QStringLiteral("no image to read"));
    const QImage source = readable(image);
    const int w = source.width(), h = source.height(), stride = PixelArrayRowLength(w);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(source.constScanLine(y));
        std::uint8_t* out = pixels.data() + std::size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x, out += 3) {
            out[0] = std::uint8_t(qBlue(row[x]));
            out[1] = std::uint8_t(qGreen(row[x]));
            out[2] = std::uint8_t(qRed(row[x]));
        }
    }
    return pixels;
}

Status WritePixelArray(QImage& image, const std::vector<std::uint8_t>& pixels) {
    if (pixels.empty()) return fail(QStringLiteral("empty pixel array"));
    if (image.isNull()) return fail(QStringLiteral("no image to write to"));
    const int w = image.width(), h = image.height(), stride = PixelArrayRowLength(w);
    if (pixels.size() < std::size_t(stride) * h) return fail(QStringLiteral("pixel array too short for the image"));
    makeWritable(image);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        const std::uint8_t* in = pixels.data() + std::size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x, in += 3) row[x] = qRgb(in[2], in[1], in[0]);
    }
    return ok();
}

}  // namespace kelvo
