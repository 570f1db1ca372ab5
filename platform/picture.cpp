#include "picture.h"

#include "bytesdevice.h"
#include "color.h"
#include "wholefile.h"

#include <QImageReader>
#include <cstring>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace kelvo {

namespace {

// Files larger than this are refused before any decoder sees them: no picture a control shows
// comes near it, and a decoder fed a huge damaged file can spend minutes before it gives up.
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

// A little-endian reader over bytes that may end anywhere; every read past the end yields
// nothing, so the structure walks below cannot overrun a damaged file.
class Bytes {
public:
    explicit Bytes(const QByteArray& data) : data_(data) {}
    qint64 size() const { return data_.size(); }
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && count >= 0 && pos <= size() && count <= size() - pos; }
    int u8(qint64 pos) const { return has(pos, 1) ? static_cast<unsigned char>(data_[pos]) : -1; }
    std::int64_t u16(qint64 pos) const { return has(pos, 2) ? u8(pos) | (u8(pos + 1) << 8) : -1; }
    std::int64_t u16be(qint64 pos) const { return has(pos, 2) ? (u8(pos) << 8) | u8(pos + 1) : -1; }
    std::int64_t u32(qint64 pos) const {
        return has(pos, 4) ? std::int64_t(u16(pos)) | (std::int64_t(u16(pos + 2)) << 16) : -1;
    }
    std::int64_t i32(qint64 pos) const { return has(pos, 4) ? std::int32_t(std::uint32_t(u32(pos))) : 0; }
    bool startsWith(qint64 pos, const char* magic, qint64 length) const {
        return has(pos, length) && data_.mid(pos, length) == QByteArray(magic, length);
    }

private:
    const QByteArray& data_;
};

// Some decoders return a partly filled image, without any error, for a file cut short (the BMP
// reader leaves the missing rows blank and the JPEG reader greys them). A control would then
// show a damaged face as if nothing were wrong, so the structure of those formats is checked
// here. Each check answers only "cut short" or "no opinion"; damage of other kinds is left to
// the decoder.
bool BmpIsTruncated(const Bytes& b) {
    const std::int64_t offset = b.u32(10);
    const std::int64_t headerSize = b.u32(14);
    if (offset < 0 || headerSize < 0) return true;
    std::int64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (headerSize == 12) {
        width = b.u16(18);
        height = b.u16(20);
        bits = b.u16(24);
    } else if (headerSize >= 16) {
        width = b.i32(18);
        height = b.i32(22);
        bits = b.u16(28);
        compression = headerSize >= 20 ? b.u32(30) : 0;
        imageSize = headerSize >= 24 ? b.u32(34) : 0;
    } else {
        return false;
    }
    if (!b.has(14, headerSize)) return true;
    static constexpr std::int64_t kDepths[] = {1, 2, 4, 8, 16, 24, 32, 64};
    if (std::find(std::begin(kDepths), std::end(kDepths), bits) == std::end(kDepths)) return false;
    if (width <= 0 || compression < 0 || imageSize < 0) return false;
    if (height < 0) height = -height;
    // Compression 3 is bit fields on the desktop but Huffman coding in the second OS/2 header;
    // only the uncompressed layouts have a size that follows from the header alone.
    const bool os2v2 = headerSize == 64;
    const bool uncompressed = compression == 0 || ((compression == 3 || compression == 6) && !os2v2);
    if (uncompressed) {
        // Compared by division: a damaged header's width times height can overflow 64 bits.
        const std::int64_t stride = ((width * bits + 31) / 32) * 4;
        const std::int64_t room = b.size() - offset;
        return room < 0 || (height > 0 && stride > room / height);
    }
    return imageSize > 0 && offset + imageSize > b.size();
}

bool JpegIsTruncated(const Bytes& b) {
    qint64 pos = 2;
    while (true) {
        if (!b.has(pos, 1)) return true;
        if (b.u8(pos) != 0xFF) return false;
        while (b.u8(pos) == 0xFF) ++pos;
        const int marker = b.u8(pos++);
        if (marker < 0) return true;
        if (marker == 0xD9) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const std::int64_t length = b.u16be(pos);
        if (length < 0) return true;
        if (length < 2) return false;
        if (!b.has(pos, length)) return true;
        pos += length;
        if (marker != 0xDA) continue;
        // Entropy-coded data follows a scan header; inside it 0xFF is only ever followed by a
        // stuffed zero, a restart marker or more fill, so the next other marker ends the scan.
        while (true) {
            if (!b.has(pos, 2)) return true;
            if (b.u8(pos) == 0xFF) {
                const int next = b.u8(pos + 1);
                if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
                pos += next == 0xFF ? 1 : 2;
            } else {
                ++pos;
            }
        }
    }
}

// Skips a chain of GIF data sub-blocks; false when the file ends inside it.
bool SkipGifSubBlocks(const Bytes& b, qint64& pos) {
    while (true) {
        const int length = b.u8(pos++);
        if (length < 0) return false;
        if (length == 0) return true;
        pos += length;
        if (pos > b.size()) return false;
    }
}

// Only the first frame is shown, so the file must hold that frame whole.
bool GifIsTruncated(const Bytes& b) {
    if (!b.has(0, 13)) return true;
    qint64 pos = 13;
    const int screenFlags = b.u8(10);
    if (screenFlags & 0x80) pos += 3LL << ((screenFlags & 7) + 1);
    while (true) {
        const int block = b.u8(pos++);
        if (block < 0) return true;
        if (block == 0x21) {
            ++pos;
            if (!SkipGifSubBlocks(b, pos)) return true;
        } else if (block == 0x2C) {
            if (!b.has(pos, 9)) return true;
            const int imageFlags = b.u8(pos + 8);
            pos += 9;
            if (imageFlags & 0x80) pos += 3LL << ((imageFlags & 7) + 1);
            ++pos;  // the LZW minimum code size
            return !SkipGifSubBlocks(b, pos);
        } else {
            return false;
        }
    }
}

// The directory of an icon or cursor file: six header bytes, then sixteen bytes per entry.
struct IconEntry {
    qint64 area = 0;
    int depth = 0;
    QPoint hotSpot;
    bool truncated = false;
    bool png = false;  // a whole PNG file rather than a bitmap without its file header
    qint64 offset = 0, size = 0;
};

struct IconDirectory {
    bool cursor = false;
    QList<IconEntry> entries;
};

std::optional<IconDirectory> ReadIconDirectory(const Bytes& b) {
    if (b.u16(0) != 0) return std::nullopt;
    const std::int64_t type = b.u16(2);
    const std::int64_t count = b.u16(4);
    if ((type != 1 && type != 2) || count <= 0 || !b.has(6, count * 16)) return std::nullopt;
    IconDirectory dir;
    dir.cursor = type == 2;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = 6 + 16 * i;
        IconEntry e;
        const int w = b.u8(at) == 0 ? 256 : b.u8(at);
        const int h = b.u8(at + 1) == 0 ? 256 : b.u8(at + 1);
        e.area = qint64(w) * h;
        const std::int64_t bytes = b.u32(at + 8);
        const std::int64_t offset = b.u32(at + 12);
        e.truncated = !b.has(offset, bytes);
        e.offset = offset, e.size = bytes;
        // The depth is taken from the embedded image itself: in a cursor the directory's
        // depth field holds the hot spot, and icon writers often leave it zero.
        if (b.startsWith(offset, "\x89PNG", 4)) {
            e.depth = 32;
            e.png = true;
        } else if (b.u32(offset) >= 40) {
            e.depth = int(b.u16(offset + 14));
        } else if (!dir.cursor) {
            e.depth = int(b.u16(at + 6));
        }
        if (dir.cursor) e.hotSpot = QPoint(int(b.u16(at + 4)), int(b.u16(at + 6)));
        dir.entries.append(e);
    }
    return dir;
}

Error Damaged(const QString& what) { return fail(QStringLiteral("%1 is not a picture or is damaged").arg(what)); }
Error Truncated(const QString& what) { return fail(QStringLiteral("%1 is truncated").arg(what)); }

// Qt's allocation limit is left at its default on purpose: a damaged header that claims an
// enormous image then fails at once instead of exhausting memory.
// The format a picture's first bytes name unmistakably, or nothing. Naming it spares the reader
// from loading every image plugin to ask each whether it reads the data, which is most of what
// decoding a small picture costs a program that has just started.
QByteArray SniffedFormat(const QByteArray& bytes) {
    const auto starts = [&](const char* magic, qsizetype size) { return bytes.size() >= size && std::memcmp(bytes.constData(), magic, std::size_t(size)) == 0; };
    if (starts("BM", 2)) return "bmp";
    if (starts("\x89PNG\r\n\x1a\n", 8)) return "png";
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "gif";
    if (starts("\xff\xd8\xff", 3)) return "jpeg";
    if (starts("\0\0\1\0", 4) || starts("\0\0\2\0", 4)) return "ico";
    return {};
}

void PrepareReader(QImageReader& reader, const QByteArray& bytes) {
    // The format comes from the content: a file's extension says nothing reliable about it.
    if (const QByteArray format = SniffedFormat(bytes); !format.isEmpty()) reader.setFormat(format);
    else reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
}

QImage DecodeWhole(const QByteArray& bytes) {
    BytesDevice device(bytes);
    QImageReader reader(&device);
    PrepareReader(reader, bytes);
    return reader.read();
}

// Icons and cursors show the entry with the most pixels, then the most bits per pixel, as the
// sharpest rendition of the group. Entries are ranked from the directory and decoded best first
// until one decodes, so a file listing thousands of entries costs one decode, not thousands.
Result<Picture> LoadIconGroup(const QByteArray& bytes, const QString& what) {
    const Bytes b(bytes);
    const auto dir = ReadIconDirectory(b);
    if (!dir) return Damaged(what);
    QList<qsizetype> order;
    for (qsizetype i = 0; i < dir->entries.size(); ++i) {
        if (dir->entries[i].truncated) return Truncated(what);
        order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        const IconEntry& a = dir->entries[x];
        const IconEntry& c = dir->entries[y];
        return a.area != c.area ? a.area > c.area : a.depth > c.depth;
    });
    constexpr qsizetype kMaxAttempts = 16;
    // A PNG entry is read by itself with the PNG decoder; the group's reader, whose plug-in a
    // program would otherwise load for nothing else, is made for the first bitmap entry.
    BytesDevice device(bytes);
    std::optional<QImageReader> group;
    const auto decode = [&](qsizetype index) -> QImage {
        const IconEntry& e = dir->entries[index];
        if (e.png) return DecodeWhole(bytes.sliced(e.offset, e.size));
        if (!group) PrepareReader(group.emplace(&device), bytes);
        return group->jumpToImage(int(index)) ? group->read() : QImage();
    };
    for (qsizetype attempt = 0; attempt < std::min(kMaxAttempts, order.size()); ++attempt) {
        const qsizetype index = order[attempt];
        const QImage image = decode(index);
        if (image.isNull()) continue;
        if (dir->cursor) return Picture(image, Picture::Kind::Cursor, dir->entries[index].hotSpot);
        return Picture(image, Picture::Kind::Icon);
    }
    return Damaged(what);
}

bool IsShownFormat(const QByteArray& format) {
    static const QList<QByteArray> shown{"bmp", "dib", "ico", "cur", "gif", "jpeg", "jpg", "png"};
    return shown.contains(format);
}

}  // namespace

Picture::Picture(QImage image, Kind kind, QPoint hotSpot) {
    if (image.isNull()) return;
    // One pixel format per kind keeps comparisons and the stored text form exact: opaque
    // bitmaps stay opaque, and anything that can be see-through keeps straight alpha.
    const bool alpha = kind != Kind::Bitmap || image.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    image_ = image.format() == format ? std::move(image) : image.convertToFormat(format);
    kind_ = kind;
    hotSpot_ = hotSpot;
}

QSize Picture::himetricSize() const { return {PixelsToHimetric(width()), PixelsToHimetric(height())}; }

int PixelsToHimetric(int pixels) { return RoundEven(double(pixels) * 2540.0 / 96.0); }

Result<Picture> LoadPictureData(const QByteArray& bytes, const QString& what) {
    if (bytes.isEmpty()) return fail(QStringLiteral("%1 is empty").arg(what));
    if (bytes.size() > kMaxPictureBytes) {
        return fail(QStringLiteral("%1 is too large to be a picture (%2 bytes)").arg(what).arg(bytes.size()));
    }
    // An icon group is checked against its own directory, and each entry read as what it holds.
    if (SniffedFormat(bytes) == "ico") return LoadIconGroup(bytes, what);
    BytesDevice device(bytes);
    QImageReader reader(&device);
    PrepareReader(reader, bytes);
    if (!reader.canRead()) return Damaged(what);
    const QByteArray format = reader.format().toLower();
    if (!IsShownFormat(format)) {
        return fail(QStringLiteral("%1 is in a picture format that cannot be shown (%2)")
                        .arg(what, QString::fromLatin1(format)));
    }
    const Bytes b(bytes);
    const bool truncated = ((format == "bmp" || format == "dib") && BmpIsTruncated(b)) ||
                           ((format == "jpeg" || format == "jpg") && JpegIsTruncated(b)) ||
                           (format == "gif" && GifIsTruncated(b));
    if (truncated) return Truncated(what);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (reader.error() == QImageReader::InvalidDataError || reader.error() == QImageReader::UnknownError) {
            return Damaged(what);
        }
        return fail(QStringLiteral("%1 cannot be read: %2").arg(what, reader.errorString()));
    }
    return Picture(image, Picture::Kind::Bitmap);
}

Result<Picture> LoadPicture(const QString& fileName) {
    if (fileName.isEmpty()) return Picture();
    const auto bytes = ReadFileAtMost(fileName, kMaxPictureBytes);
    if (!bytes) return fail(QStringLiteral("cannot open %1: %2").arg(fileName, bytes.error()));
    return LoadPictureData(*bytes, fileName);
}

}  // namespace kelvo
