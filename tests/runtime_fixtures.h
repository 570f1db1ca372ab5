#pragma once
// Small picture files for the runtime tests, written out byte by byte where the exact layout is
// the point (an RLE8 bitmap, a cursor with its hot spot, a GIF with a transparent colour) and
// assembled from QImage otherwise. Shared by the tests and by the program that makes the
// test-only resources, so no binary fixture needs to be kept in the tree.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>

#include <initializer_list>

namespace fixtures {

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += char(v);
    return out;
}

// 4 x 2, 8 bits per pixel, RLE8, bottom-up. Palette: 0 blue, 1 green, 2 red. The bottom row is
// one encoded run of four green pixels; the top row is an absolute run of blue, green, red, red.
inline QByteArray Rle8Bitmap() {
    return Bytes({
        'B', 'M', 80, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0,          // file header, data at 66
        40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,         // 40-byte header, 4 x 2, 8 bpp
        1, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,         // RLE8, 14 bytes of data
        3, 0, 0, 0, 0, 0, 0, 0,                                  // three colours used
        255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0,                // palette (B, G, R, 0)
        4, 1, 0, 0,                                              // bottom row: 4 x green, end of line
        0, 4, 0, 1, 2, 2, 0, 0,                                  // top row: absolute 0 1 2 2, end of line
        0, 1,                                                    // end of bitmap
    });
}
inline const QList<QRgb> kRle8Pixels{0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000,
                                     0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};

// A 2 x 2 cursor, 32 bits per pixel with alpha, hot spot at (1, 0). Pixels, top row first:
// opaque blue, half-transparent green; opaque red, fully transparent.
inline QByteArray Cursor2x2() {
    return Bytes({
        0, 0, 2, 0, 1, 0,                                        // type 2 (cursor), one entry
        2, 2, 0, 0, 1, 0, 0, 0, 64, 0, 0, 0, 22, 0, 0, 0,        // 2 x 2, hot spot (1, 0), 64 bytes at 22
        40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 32, 0,        // colour and mask: height doubled
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 255, 0, 0, 0, 0,                              // bottom row (B, G, R, A)
        255, 0, 0, 255, 0, 255, 0, 128,                          // top row
        0, 0, 0, 0, 0, 0, 0, 0,                                  // AND mask, unused with alpha
    });
}
inline constexpr QPoint kCursorHotSpot{1, 0};
inline const QList<QRgb> kCursorPixels{0xFF0000FF, 0x8000FF00, 0xFFFF0000, 0x00000000};

// A 2 x 2 GIF whose colour 3 is transparent. Pixels: red, blue; green, transparent.
inline QByteArray TransparentGif() {
    return Bytes({
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0,    // screen 2 x 2, 4-colour table
        255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0,                // red, blue, green, black
        0x21, 0xF9, 4, 1, 0, 0, 3, 0,                            // colour 3 is transparent
        0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,                         // one 2 x 2 frame
        2, 3, 0x44, 0x34, 0x05, 0,                               // LZW: clear 0 1 2 3 end
        0x3B,
    });
}
inline const QList<QRgb> kGifPixels{0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0x00000000};

// An icon or cursor file from images. Each entry is stored as PNG, or as a bitmap with the
// given depth (32 with alpha, or 8 with a palette from the image's colours).
struct IconImage {
    QImage image;
    int depth = 32;
    bool png = false;
    QPoint hotSpot;
};

inline void Put16(QByteArray& out, int v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); }
inline void Put32(QByteArray& out, quint32 v) { Put16(out, int(v & 0xFFFF)), Put16(out, int(v >> 16)); }

inline QByteArray IconPayload(const IconImage& entry) {
    QByteArray out;
    if (entry.png) {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        entry.image.save(&buffer, "PNG");
        return out;
    }
    const QImage image = entry.depth == 32 ? entry.image.convertToFormat(QImage::Format_ARGB32)
                                           : entry.image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const int w = image.width(), h = image.height();
    Put32(out, 40);
    Put32(out, quint32(w));
    Put32(out, quint32(h * 2));
    Put16(out, 1);
    Put16(out, entry.depth);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    if (entry.depth == 8) {
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < image.colorCount() ? image.color(i) : 0;
            out += char(qBlue(c)), out += char(qGreen(c)), out += char(qRed(c)), out += char(0);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        if (entry.depth == 32) {
            out += QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), w * 4);
        } else {
            QByteArray row(reinterpret_cast<const char*>(image.constScanLine(y)), w);
            row.append((4 - w % 4) % 4, '\0');
            out += row;
        }
    }
    const int maskStride = ((w + 31) / 32) * 4;
    out += QByteArray(maskStride * h, '\0');
    return out;
}

inline QByteArray IconFile(const QList<IconImage>& entries, bool cursor = false) {
    QByteArray out;
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, int(entries.size()));
    QList<QByteArray> payloads;
    for (const IconImage& e : entries) payloads.append(IconPayload(e));
    quint32 offset = quint32(6 + 16 * entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const IconImage& e = entries[i];
        out += char(e.image.width() >= 256 ? 0 : e.image.width());
        out += char(e.image.height() >= 256 ? 0 : e.image.height());
        out += char(0);  // colour count: 0 means 256 or more
        out += char(0);
        Put16(out, cursor ? e.hotSpot.x() : 1);
        Put16(out, cursor ? e.hotSpot.y() : e.depth);
        Put32(out, quint32(payloads[i].size()));
        Put32(out, offset);
        offset += quint32(payloads[i].size());
    }
    for (const QByteArray& p : payloads) out += p;
    return out;
}

inline QImage Filled(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace fixtures
