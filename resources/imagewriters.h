#pragma once
// Writers for the picture formats the executable carries as resources: palette bitmaps with
// run-length compression (the button skins), cursors and icon groups. The generator draws its
// pictures as QImages and turns them into files here; the tests use the same writers to make
// fixtures at run time, so no binary fixture needs to be kept in the tree.

#include "result.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace kelvo {

// A picture as palette indices: width × height bytes, the top row first.
struct IndexedImage {
    int width = 0;
    int height = 0;
    QList<QRgb> palette;  // opaque colours, at most 256
    std::vector<std::uint8_t> indices;
};

struct QuantiseOptions {
    int maxColours = 256;
    // Colours that keep an entry of their own wherever they occur and are never given to any other
    // pixel. Mask colours belong here: rounding a face pixel onto the mask colour would punch a
    // hole into the button, and rounding the mask onto a face colour would fill its corners.
    std::vector<QRgb> exact;
};

// Reduces an image to at most maxColours colours (alpha is ignored). An image with few enough
// colours keeps every pixel exactly. Otherwise the colours are split by median cut and every
// pixel takes the nearest palette colour; each palette colour is one of the image's own colours,
// so nothing is invented. The result depends only on the pixels: the same image always gives the
// same palette and indices.
Result<IndexedImage> Quantise(const QImage& image, const QuantiseOptions& options = {});

// A complete Windows bitmap file: file header, 40-byte info header, the palette (biClrUsed
// entries) and the RLE8 data of the rows bottom-up: encoded runs of up to 255 pixels, absolute
// runs of 3 to 255 pixels padded to 16 bits, 00 00 after every row and 00 01 at the end. Fails for
// an image without pixels, a palette of more than 256 colours or an index outside the palette.
Result<QByteArray> WriteBmpRle8(const IndexedImage& image);

// Quantise (with the options given) and WriteBmpRle8 in one step.
Result<QByteArray> WriteBmpRle8(const QImage& image, const QuantiseOptions& options = {});

// A cursor file with one entry, a PNG with the image's own alpha, and its hot spot.
Result<QByteArray> WriteCursor(const QImage& image, QPoint hotSpot);

enum class IconEncoding { Bitmap, Png };

// One image of an icon group. Bitmap entries are written with the given depth: 1, 4 or 8 bits
// per pixel (quantised, transparency from the AND mask), 24 or 32 (32 keeps the alpha). Png
// entries are written as PNG data, as large icons usually are.
struct IconImage {
    QImage image;  // at most 256 × 256
    int bitsPerPixel = 32;
    IconEncoding encoding = IconEncoding::Bitmap;
};

// An icon file holding every image given, in that order.
Result<QByteArray> WriteIcon(const std::vector<IconImage>& images);

}  // namespace kelvo
