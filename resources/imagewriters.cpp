/*
 * Turns QImages into the bytes of palette bitmaps, icons and cursors. Quantise builds a sorted
 * histogram of RGB colours, gives each requested exact colour its own entry, reduces the remaining
 * colours by median cut when they do not fit, and maps every pixel through a per-colour lookup.
 * WriteBmpRle8 validates an IndexedImage and wraps the EncodeRle8 stream in file and info headers
 * with the palette. WriteIcon and WriteCursor check sizes and build one DirectoryEntry per image,
 * holding PNG data from PngEntry or a bitmap from IconBitmap, which calls Quantise for depths up
 * to 8, then hand the entries to IconContainer. Every multi-byte field goes through the
 * little-endian Put helpers.
 */
#include "imagewriters.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <limits>

namespace kelvo {

namespace {

// Clears the alpha byte, so pixels that differ only in alpha share one histogram entry and one
// palette index.
constexpr QRgb kRgbBits = 0x00FFFFFFu;

// Bitmap headers are little-endian whatever the machine; these append one field each.
void PutU8(QByteArray& out, int value) { out.append(char(value & 0xFF)); }
// Low byte first: 0x1234 appends 0x34 then 0x12, and PutU8 keeps only the low 8 bits of each part.
void PutU16(QByteArray& out, std::uint32_t value) {
    PutU8(out, int(value));
    PutU8(out, int(value >> 8));
}
// Built from two PutU16 calls, so 40 is written as 28 00 00 00.
void PutU32(QByteArray& out, std::uint32_t value) {
    PutU16(out, value);
    PutU16(out, value >> 16);
}

// One histogram entry; MedianCut and Representative weight each colour by its count.
struct ColourCount {
    QRgb rgb = 0;  // 0x00RRGGBB
    std::uint64_t count = 0;
};

// Axis 0 is red and 1 is green; any other value gives blue.
int Channel(QRgb rgb, int axis) { return axis == 0 ? qRed(rgb) : axis == 1 ? qGreen(rgb) : qBlue(rgb); }

// Squared RGB distance, at most 3 × 255² = 195075, which fits an int.
int SquaredDistance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// Every distinct colour of the image with how often it occurs, ordered by value.
std::vector<ColourCount> Histogram(const QImage& argb) {
    // Flattens the pixels row by row. Sorting them and merging equal neighbours gives a histogram
    // in ascending rgb order, which the binary_search and lower_bound calls in Quantise rely on.
    std::vector<QRgb> pixels;
    pixels.reserve(std::size_t(argb.width()) * std::size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) pixels.push_back(row[x] & kRgbBits);
    }
    std::sort(pixels.begin(), pixels.end());
    std::vector<ColourCount> histogram;
    for (QRgb rgb : pixels) {
        // A new entry starts at count 0 and is raised on the next line, so every entry counts at
        // least one pixel.
        if (histogram.empty() || histogram.back().rgb != rgb) histogram.push_back({rgb, 0});
        ++histogram.back().count;
    }
    return histogram;
}

// A box of median cut: a range of the colour list with its population-weighted spread.
struct Box {
    // A half-open range [begin, end) of the colour list; boxes never overlap, so sorting one
    // leaves the others intact.
    std::size_t begin = 0, end = 0;
    double error = 0;  // sum of the per-axis variances times the population
    int axis = 0;      // the axis of the largest spread, where the box is split
};

// Computes each axis's spread as the sum of squares minus sum²/n, weighted by count. For two
// colours with red 0 and 100, one pixel each: sum 100, squares 10000, spread 10000 − 10000/2 =
// 5000.
Box MeasureBox(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    Box box{begin, end, 0, 0};
    double n = 0;
    std::array<double, 3> sum{}, squares{};
    for (std::size_t i = begin; i < end; ++i) {
        const double weight = double(colours[i].count);
        n += weight;
        for (int axis = 0; axis < 3; ++axis) {
            const double v = Channel(colours[i].rgb, axis);
            sum[axis] += weight * v;
            squares[axis] += weight * v * v;
        }
    }
    // Starting below zero makes the first axis win even when every spread is 0, as in a one-colour
    // box; the strict comparison keeps the lower axis on a tie.
    double widest = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const double spread = squares[axis] - sum[axis] * sum[axis] / n;
        box.error += spread;
        if (spread > widest) {
            widest = spread;
            box.axis = axis;
        }
    }
    return box;
}

// Splits at the population median along the box's widest axis. Ties in that channel are ordered
// by the whole colour value, so the order, and with it the palette, never depends on the sort.
std::pair<Box, Box> SplitBox(std::vector<ColourCount>& colours, const Box& box) {
    const int axis = box.axis;
    // Sorts only this box's range in place, so the order of the other boxes' ranges is unchanged.
    std::sort(colours.begin() + std::ptrdiff_t(box.begin), colours.begin() + std::ptrdiff_t(box.end),
              [axis](const ColourCount& a, const ColourCount& b) {
                  const int ca = Channel(a.rgb, axis), cb = Channel(b.rgb, axis);
                  return ca != cb ? ca < cb : a.rgb < b.rgb;
              });
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    std::uint64_t running = 0;
    // The first index where half the population is reached ends the low half. With counts 1, 1, 5
    // (total 7), running reaches 7 at the third colour, so split becomes end, and the clamp below
    // moves it to end − 1, leaving the heavy colour alone in the high box.
    std::size_t split = box.begin + 1;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        running += colours[i].count;
        if (2 * running >= total) {
            split = i + 1;
            break;
        }
    }
    // Keeps both halves non-empty; this needs at least two colours, which MedianCut checks before
    // splitting.
    split = std::clamp(split, box.begin + 1, box.end - 1);
    return {MeasureBox(colours, box.begin, split), MeasureBox(colours, split, box.end)};
}

// The member closest to the box's weighted mean stands for the box, so the palette only holds
// colours the image really has; a mean could land on a mask colour, a member never does.
QRgb Representative(const std::vector<ColourCount>& colours, const Box& box) {
    // Weighted mean of the box, then the member with the smallest squared distance to it; with
    // strict comparison the first such member in the current order wins a tie.
    double n = 0;
    std::array<double, 3> sum{};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        n += double(colours[i].count);
        for (int axis = 0; axis < 3; ++axis) sum[axis] += double(colours[i].count) * Channel(colours[i].rgb, axis);
    }
    QRgb best = colours[box.begin].rgb;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = box.begin; i < box.end; ++i) {
        double distance = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const double d = Channel(colours[i].rgb, axis) - sum[axis] / n;
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = colours[i].rgb;
        }
    }
    return best;
}

// Takes the list by value because SplitBox reorders it. Repeatedly splits the box with the largest
// error among those holding two or more colours, until count boxes exist or none can be split.
std::vector<QRgb> MedianCut(std::vector<ColourCount> colours, int count) {
    // Quantise calls this only when there are more colours than room, so the first box is never
    // empty.
    std::vector<Box> boxes{MeasureBox(colours, 0, colours.size())};
    while (int(boxes.size()) < count) {
        std::size_t widest = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            // Strict comparison picks the lowest index when errors tie.
            if (widest == boxes.size() || boxes[i].error > boxes[widest].error) widest = i;
        }
        // Every box holds one colour, so the palette ends up with fewer than count entries.
        if (widest == boxes.size()) break;
        const auto [low, high] = SplitBox(colours, boxes[widest]);
        // The low half takes the old box's slot and the high half is appended.
        boxes[widest] = low;
        boxes.push_back(high);
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes) palette.push_back(Representative(colours, box));
    // Sorting makes the palette order independent of the order in which boxes were split.
    std::sort(palette.begin(), palette.end());
    return palette;
}

QImage ToArgb32(const QImage& image) {
    // Later code reads scan lines as QRgb arrays, which relies on this 32-bit format; an image
    // already in it is returned as is.
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// A device-independent bitmap as an icon or cursor entry holds it: an info header with twice the
// image height (colour rows, then the AND mask), the palette for the paletted depths, the colour
// rows and the AND mask, all bottom-up with rows padded to 32 bits.
Result<QByteArray> IconBitmap(const QImage& source, int bitsPerPixel) {
    const QImage argb = ToArgb32(source);
    const int width = argb.width(), height = argb.height();
    // Alpha below 128 counts as transparent, both for the AND mask and for the black colour bits
    // of paletted entries.
    auto transparent = [&argb](int x, int y) { return qAlpha(argb.pixel(x, y)) < 128; };

    QList<QRgb> palette;
    std::vector<std::uint8_t> indices;
    // Only depths 1, 4 and 8 need a palette and indices; 24 and 32 read the pixels straight from
    // argb.
    if (bitsPerPixel <= 8) {
        // Transparent pixels carry black colour bits, so that screen AND 1 XOR 0 leaves the
        // screen unchanged where the mask says so.
        QImage opaque(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                opaque.setPixel(x, y, transparent(x, y) ? qRgb(0, 0, 0) : (argb.pixel(x, y) | 0xFF000000u));
        // The palette holds 2, 16 or 256 entries. Black is passed as exact, so when it occurs it
        // stays black and takes index 0, ahead of the median-cut colours.
        auto quantised = Quantise(opaque, {1 << bitsPerPixel, {qRgb(0, 0, 0)}});
        if (!quantised) return Error{quantised.error()};
        palette = quantised->palette;
        indices = quantised->indices;
        while (palette.size() < (1 << bitsPerPixel)) palette.append(qRgb(0, 0, 0));
    }

    // Rows are padded to multiples of 32 bits. For width 5 at 4 bits, 20 bits become 32, so 4
    // bytes; the 1-bit mask row of width 5 is also 4 bytes.
    const int colourStride = ((width * bitsPerPixel + 31) / 32) * 4;
    const int maskStride = ((width + 31) / 32) * 4;
    QByteArray out;
    PutU32(out, 40);
    PutU32(out, std::uint32_t(width));
    // Doubled height covers the colour rows followed by the mask rows.
    PutU32(out, std::uint32_t(2 * height));
    PutU16(out, 1);
    PutU16(out, std::uint32_t(bitsPerPixel));
    PutU32(out, 0);  // uncompressed
    // Image size field: both strides times the height.
    PutU32(out, std::uint32_t((colourStride + maskStride) * height));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte.
    for (QRgb rgb : palette) {
        PutU8(out, qBlue(rgb));
        PutU8(out, qGreen(rgb));
        PutU8(out, qRed(rgb));
        PutU8(out, 0);
    }
    // Bottom-up: the last image row is written first.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // At 24 and 32 bits, transparent pixels keep their colour bits; only the 32-bit form
            // stores alpha.
            if (bitsPerPixel == 32 || bitsPerPixel == 24) {
                const int bytes = bitsPerPixel / 8;
                row[x * bytes] = char(qBlue(pixel));
                row[x * bytes + 1] = char(qGreen(pixel));
                row[x * bytes + 2] = char(qRed(pixel));
                if (bytes == 4) row[x * bytes + 3] = char(qAlpha(pixel));
            } else {
                // Indices are stored top row first, width entries per row.
                const int index = indices[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                const int bit = x * bitsPerPixel;
                // Packs the leftmost pixel into the high bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 3 shifts by 8 − 1 − 3 = 4.
                const int shift = 8 - bitsPerPixel - bit % 8;
                row[bit / 8] = char(row[bit / 8] | (index << shift));
            }
        }
        out.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (transparent(x, y)) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

// The RLE8 stream; the caller has checked that the indices fill the image.
QByteArray EncodeRle8(const IndexedImage& image) {
    QByteArray out;
    // A negative width is treated as zero.
    const std::size_t width = std::size_t(std::max(image.width, 0));
    // Bottom-up, matching the positive height written in the header.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.indices.data() + std::size_t(y) * width;
        // Length of equal values starting at x, at least 1 and capped at 255 and at the row's end.
        auto runAt = [&](std::size_t x) {
            std::size_t n = 1;
            while (x + n < width && n < 255 && row[x + n] == row[x]) ++n;
            return n;
        };
        std::size_t x = 0;
        while (x < width) {
            const std::size_t run = runAt(x);
            // Encoded mode is a count then the index. Row 5 5 5 7 8 9 9 9 gives 03 05, then the
            // literal 7 8 written as 01 07 01 08 because it is shorter than three pixels, then 03
            // 09 and the row end 00 00.
            if (run >= 2) {
                PutU8(out, int(run));
                PutU8(out, row[x]);
                x += run;
                continue;
            }
            // A literal stretch ends where a run of three or more begins: from there an encoded
            // run is shorter than the same pixels spelled out.
            std::size_t end = x + 1;
            while (end < width && end - x < 255 && runAt(end) < 3) ++end;
            const std::size_t length = end - x;
            if (length < 3) {
                // Absolute mode needs three pixels at least; counts 1 and 2 are escape codes.
                for (std::size_t i = x; i < end; ++i) {
                    PutU8(out, 1);
                    PutU8(out, row[i]);
                }
            } else {
                // Absolute mode is 00, the count and the indices, padded to an even length; five
                // pixels get one zero byte.
                PutU8(out, 0);
                PutU8(out, int(length));
                for (std::size_t i = x; i < end; ++i) PutU8(out, row[i]);
                if (length % 2) PutU8(out, 0);
            }
            x = end;
        }
        // End-of-row marker.
        PutU8(out, 0);
        PutU8(out, 0);
    }
    // End-of-bitmap marker.
    PutU8(out, 0);
    PutU8(out, 1);
    return out;
}

// One directory entry with its data; the last two int fields carry planes and depth for icons and
// the hot spot for cursors.
struct DirectoryEntry {
    int width = 0, height = 0;
    int colourCount = 0;
    int planesOrHotX = 0, bitsOrHotY = 0;
    QByteArray data;
};

// The icon container: a directory of entries, then their data in the same order. Cursors use
// the same layout with type 2 and the hot spot where icons keep planes and depth.
QByteArray IconContainer(int type, const std::vector<DirectoryEntry>& entries) {
    QByteArray out;
    PutU16(out, 0);
    PutU16(out, std::uint32_t(type));
    PutU16(out, std::uint32_t(entries.size()));
    // Data starts after the 6-byte header and 16 bytes per entry; each offset then grows by the
    // preceding data size, matching the append order below.
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const DirectoryEntry& entry : entries) {
        // The field is one byte, so 256 is written as 0; CheckIconSize caps both dimensions at
        // 256.
        PutU8(out, entry.width == 256 ? 0 : entry.width);
        PutU8(out, entry.height == 256 ? 0 : entry.height);
        PutU8(out, entry.colourCount);
        // Reserved byte.
        PutU8(out, 0);
        PutU16(out, std::uint32_t(entry.planesOrHotX));
        PutU16(out, std::uint32_t(entry.bitsOrHotY));
        PutU32(out, std::uint32_t(entry.data.size()));
        PutU32(out, offset);
        offset += std::uint32_t(entry.data.size());
    }
    for (const DirectoryEntry& entry : entries) out.append(entry.data);
    return out;
}

// Encodes into an in-memory buffer; converting to ARGB32 first keeps each pixel's alpha in the
// PNG.
Result<QByteArray> PngEntry(const QImage& image, const char* what) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!ToArgb32(image).save(&buffer, "PNG"))
        return fail(QStringLiteral("%1: the %2 × %3 image could not be encoded as PNG").arg(QLatin1String(what)).arg(image.width()).arg(image.height()));
    return data;
}

// Rejects a null image and any side over 256 pixels.
Status CheckIconSize(const QImage& image, const char* what) {
    if (image.isNull()) return fail(QStringLiteral("%1: the image is empty").arg(QLatin1String(what)));
    if (image.width() > 256 || image.height() > 256)
        return fail(QStringLiteral("%1: %2 × %3 pixels is larger than 256 × 256")
                        .arg(QLatin1String(what))
                        .arg(image.width())
                        .arg(image.height()));
    return ok();
}

}  // namespace

Result<IndexedImage> Quantise(const QImage& image, const QuantiseOptions& options) {
    // Checks the arguments before any pixel is read.
    if (image.isNull()) return fail(QStringLiteral("cannot quantise an empty image"));
    if (options.maxColours < 1 || options.maxColours > 256)
        return fail(QStringLiteral("a palette holds 1 to 256 colours, not %1").arg(options.maxColours));

    const QImage argb = ToArgb32(image);
    std::vector<ColourCount> histogram = Histogram(argb);

    std::vector<QRgb> exact;
    // A requested colour gets an entry only if the image contains it, and only once; its alpha is
    // ignored.
    for (QRgb wanted : options.exact) {
        const QRgb rgb = wanted & kRgbBits;
        const bool present = std::binary_search(histogram.begin(), histogram.end(), ColourCount{rgb, 0},
                                                [](const ColourCount& a, const ColourCount& b) { return a.rgb < b.rgb; });
        if (present && std::find(exact.begin(), exact.end(), rgb) == exact.end()) exact.push_back(rgb);
    }
    std::vector<ColourCount> others;
    for (const ColourCount& colour : histogram)
        if (std::find(exact.begin(), exact.end(), colour.rgb) == exact.end()) others.push_back(colour);

    // Room of zero or less is an error only when other colours remain to be placed.
    const int room = options.maxColours - int(exact.size());
    if (!others.empty() && room < 1)
        return fail(QStringLiteral("%1 exact colours leave no room in a palette of %2")
                        .arg(exact.size())
                        .arg(options.maxColours));

    std::vector<QRgb> chosen;
    // With enough room, every remaining colour is kept, in ascending rgb order.
    if (int(others.size()) <= room) {
        for (const ColourCount& colour : others) chosen.push_back(colour.rgb);
    } else {
        chosen = MedianCut(others, room);
    }

    IndexedImage result;
    result.width = argb.width();
    result.height = argb.height();
    // Exact colours come first, in the order given; every palette entry is made opaque.
    for (QRgb rgb : exact) result.palette.append(0xFF000000u | rgb);
    for (QRgb rgb : chosen) result.palette.append(0xFF000000u | rgb);

    // Each distinct colour is looked up once; exact colours map to their own entry, every other
    // colour to the nearest chosen one (the lowest index on a tie), never to an exact entry.
    std::vector<std::uint8_t> lookup(histogram.size());
    for (std::size_t i = 0; i < histogram.size(); ++i) {
        const QRgb rgb = histogram[i].rgb;
        const auto exactAt = std::find(exact.begin(), exact.end(), rgb);
        if (exactAt != exact.end()) {
            lookup[i] = std::uint8_t(exactAt - exact.begin());
            continue;
        }
        std::size_t best = 0;
        // The search starts above every possible distance, and the strict comparison keeps the
        // lowest index on a tie.
        int bestDistance = std::numeric_limits<int>::max();
        for (std::size_t c = 0; c < chosen.size(); ++c) {
            const int distance = SquaredDistance(rgb, chosen[c]);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
        // The index is offset past the exact entries; the total never exceeds maxColours ≤ 256, so
        // it fits a byte.
        lookup[i] = std::uint8_t(exact.size() + best);
    }

    result.indices.reserve(std::size_t(result.width) * std::size_t(result.height));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb rgb = row[x] & kRgbBits;
            // Each pixel's colour is in the histogram because both come from the same argb, so
            // lower_bound lands on its own entry.
            const auto at = std::lower_bound(histogram.begin(), histogram.end(), rgb,
                                             [](const ColourCount& a, QRgb value) { return a.rgb < value; });
            result.indices.push_back(lookup[std::size_t(at - histogram.begin())]);
        }
    }
    return result;
}

Result<QByteArray> WriteBmpRle8(const IndexedImage& image) {
    // Each check rejects input that EncodeRle8 or the header fields could not represent.
    if (image.width < 1 || image.height < 1)
        return fail(QStringLiteral("a bitmap needs at least one pixel, not %1 × %2").arg(image.width).arg(image.height));
    if (image.palette.isEmpty() || image.palette.size() > 256)
        return fail(QStringLiteral("an 8-bit palette holds 1 to 256 colours, not %1").arg(image.palette.size()));
    if (image.indices.size() != std::size_t(image.width) * std::size_t(image.height))
        return fail(QStringLiteral("%1 indices do not fill %2 × %3 pixels")
                        .arg(image.indices.size())
                        .arg(image.width)
                        .arg(image.height));
    // The range is non-empty here, because width and height are at least 1 and the index count
    // matches.
    const auto highest = std::max_element(image.indices.begin(), image.indices.end());
    if (*highest >= image.palette.size())
        return fail(QStringLiteral("index %1 lies outside a palette of %2 colours").arg(*highest).arg(image.palette.size()));

    const QByteArray rle = EncodeRle8(image);
    const std::uint32_t paletteBytes = 4 * std::uint32_t(image.palette.size());
    // 14-byte file header plus 40-byte info header plus 4 bytes per palette entry.
    const std::uint32_t dataOffset = 14 + 40 + paletteBytes;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

    QByteArray out;
    out.append("BM");
    // Total file size, then a reserved field.
    PutU32(out, dataOffset + std::uint32_t(rle.size()));
    PutU32(out, 0);
    PutU32(out, dataOffset);
    PutU32(out, 40);
    PutU32(out, std::uint32_t(image.width));
    PutU32(out, std::uint32_t(image.height));  // positive: bottom-up
    PutU16(out, 1);
    PutU16(out, 8);
    PutU32(out, 1);  // RLE8
    // Size of the compressed data.
    PutU32(out, std::uint32_t(rle.size()));
    PutU32(out, kPixelsPerMetre);
    PutU32(out, kPixelsPerMetre);
    // Colours used equals the palette size; a zero count of important colours means all of them.
    PutU32(out, std::uint32_t(image.palette.size()));
    PutU32(out, 0);
    for (QRgb rgb : image.palette) {
        PutU8(out, qBlue(rgb));
        PutU8(out, qGreen(rgb));
        PutU8(out, qRed(rgb));
        PutU8(out, 0);
    }
    out.append(rle);
    return out;
}

Result<QByteArray> WriteBmpRle8(const QImage& image, const QuantiseOptions& options) {
    // Quantise errors are passed on unchanged.
    auto indexed = Quantise(image, options);
    if (!indexed) return Error{indexed.error()};
    return WriteBmpRle8(*indexed);
}

Result<QByteArray> WriteCursor(const QImage& image, QPoint hotSpot) {
    // The size is checked before the hot spot, which must lie on a pixel of the image.
    if (Status size = CheckIconSize(image, "cursor"); !size) return Error{size.error()};
    if (!image.rect().contains(hotSpot))
        return fail(QStringLiteral("cursor: the hot spot (%1, %2) lies outside the %3 × %4 image")
                        .arg(hotSpot.x())
                        .arg(hotSpot.y())
                        .arg(image.width())
                        .arg(image.height()));
    // A PNG entry keeps every pixel's alpha as the 32-bit bitmap would, and a program reads it with
    // the PNG decoder it has anyway, without loading an icon decoder for its cursors alone.
    auto png = PngEntry(image, "cursor");
    if (!png) return Error{png.error()};
    // Type 2 with a colour count of 0; the hot spot fills the fields that icons use for planes and
    // depth.
    return IconContainer(2, {{image.width(), image.height(), 0, hotSpot.x(), hotSpot.y(), *png}});
}

Result<QByteArray> WriteIcon(const std::vector<IconImage>& images) {
    if (images.empty()) return fail(QStringLiteral("an icon group needs at least one image"));
    // The directory's entry count is a 16-bit field.
    if (images.size() > 0xFFFF) return fail(QStringLiteral("an icon group holds at most 65535 images"));
    std::vector<DirectoryEntry> entries;
    for (const IconImage& icon : images) {
        if (Status size = CheckIconSize(icon.image, "icon"); !size) return Error{size.error()};
        // One plane and 32 bits are the defaults, and PNG entries keep them.
        DirectoryEntry entry{icon.image.width(), icon.image.height(), 0, 1, 32, {}};
        if (icon.encoding == IconEncoding::Png) {
            auto png = PngEntry(icon.image, "icon");
            if (!png) return Error{png.error()};
            entry.data = *png;
        } else {
            const int bits = icon.bitsPerPixel;
            if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
                return fail(QStringLiteral("icon: %1 bits per pixel is not 1, 4, 8, 24 or 32").arg(bits));
            auto bitmap = IconBitmap(icon.image, bits);
            if (!bitmap) return Error{bitmap.error()};
            entry.data = *bitmap;
            entry.bitsOrHotY = bits;
            // 1 and 4 bits record 2 and 16 colours; 8 bits and above record 0.
            entry.colourCount = bits < 8 ? 1 << bits : 0;
        }
        entries.push_back(std::move(entry));
    }
    // Type 1 marks an icon.
    return IconContainer(1, entries);
}

}  // namespace kelvo
