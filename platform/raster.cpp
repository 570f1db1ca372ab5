#include "raster.h"

#include <algorithm>
#include <cstring>
#include <limits>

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

// Maps the destination rectangle onto the source by pixel centres and hands each clipped
// destination row, with the matching source pixels laid out contiguously, to `kernel(d, s, n)`.
// The shallow copy of the source makes writing into the destination detach it when both share
// pixels, so a source that is the destination itself is read as it was before the call.
template <typename Kernel>
void mapRows(QImage& dst, Rect d, const QImage& src, Rect s, Kernel kernel) {
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0 || dst.isNull() || src.isNull()) return;
    const QImage source = readable(src);
    makeWritable(dst);

    auto sourceIndex = [](int j, int destSize, int srcSize, int srcStart) {
        return srcStart + int((std::int64_t(2 * j + 1) * srcSize) / (std::int64_t(2) * destSize));
    };
    // Columns: the destination span that lands inside both images. The mapping is monotonic, so the
    // valid columns are one contiguous run.
    int j0 = std::max(0, -d.x), j1 = std::min(d.w, dst.width() - d.x);
    while (j0 < j1 && sourceIndex(j0, d.w, s.w, s.x) < 0) ++j0;
    while (j0 < j1 && sourceIndex(j1 - 1, d.w, s.w, s.x) >= source.width()) --j1;
    if (j0 >= j1) return;
    const int n = j1 - j0;

    const bool sameWidth = d.w == s.w;
    std::vector<int> columns;
    std::vector<quint32> gathered;
    if (!sameWidth) {
        columns.resize(n);
        for (int k = 0; k < n; ++k) columns[k] = sourceIndex(j0 + k, d.w, s.w, s.x);
        gathered.resize(n);
    }

    const int i0 = std::max(0, -d.y), i1 = std::min(d.h, dst.height() - d.y);
    for (int i = i0; i < i1; ++i) {
        const int sr = sourceIndex(i, d.h, s.h, s.y);
        if (sr < 0 || sr >= source.height()) continue;
        const auto* srow = reinterpret_cast<const quint32*>(source.constScanLine(sr));
        auto* drow = reinterpret_cast<quint32*>(dst.scanLine(d.y + i)) + d.x + j0;
        if (sameWidth) {
            kernel(drow, srow + s.x + j0, n);
        } else {
            for (int k = 0; k < n; ++k) gathered[k] = srow[columns[k]];
            kernel(drow, gathered.data(), n);
        }
    }
}

}  // namespace

void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy) {
    StretchBlt(dst, {dx, dy, w, h}, src, {sx, sy, w, h});
}

void StretchBlt(QImage& dst, Rect d, const QImage& src, Rect s) {
    mapRows(dst, d, src, s, [](quint32* dp, const quint32* sp, int n) { std::memcpy(dp, sp, std::size_t(n) * 4); });
}

void TransparentBlt(QImage& dst, Rect d, const QImage& src, Rect s, OleColor key) {
    const quint32 keyRgb = ToQRgb(key) & 0x00FFFFFFu;
    mapRows(dst, d, src, s, [keyRgb](quint32* dp, const quint32* sp, int n) {
        for (int k = 0; k < n; ++k)
            if ((sp[k] & 0x00FFFFFFu) != keyRgb) dp[k] = sp[k] | kOpaque;
    });
}

Status AlphaBlend(QImage& dst, Rect d, const QImage& src, Rect s, std::uint32_t blendFunction) {
    const BlendFunction bf = BlendFunction::unpack(blendFunction);
    if (bf.operation != 0 || bf.flags != 0 || bf.alphaFormat > kAlphaFormatPerPixel)
        return fail(QStringLiteral("unsupported blend description 0x%1").arg(blendFunction, 8, 16, QLatin1Char('0')));
    const std::uint32_t a = bf.constantAlpha;
    if (bf.alphaFormat == kAlphaFormatConstant) {
        // d = (s·a + d·(255 − a)) / 255, rounded; on bytes so the compiler can vectorise it.
        mapRows(dst, d, src, s, [a](quint32* dp, const quint32* sp, int n) {
            auto* db = reinterpret_cast<std::uint8_t*>(dp);
            const auto* sb = reinterpret_cast<const std::uint8_t*>(sp);
            const std::uint32_t ia = 255 - a;
            for (int k = 0; k < n * 4; ++k) db[k] = std::uint8_t(Div255(sb[k] * a + db[k] * ia));
        });
    } else {
        // d = min(255, d + s·a / 255), rounded.
        mapRows(dst, d, src, s, [a](quint32* dp, const quint32* sp, int n) {
            auto* db = reinterpret_cast<std::uint8_t*>(dp);
            const auto* sb = reinterpret_cast<const std::uint8_t*>(sp);
            for (int k = 0; k < n * 4; ++k) db[k] = std::uint8_t(std::min<std::uint32_t>(255, db[k] + Div255(sb[k] * a)));
        });
    }
    return ok();
}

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
