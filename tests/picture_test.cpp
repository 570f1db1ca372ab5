/*
 * Tests LoadPicture and Picture on images made at run time, either by Qt's encoders or by the
 * fixture builders, and on external corpora when they are present. Each load test writes bytes to
 * a temporary folder and loads them by path. On success it checks kind, stored format, size,
 * pixels and hot spot; on failure it checks that the error names the path and a reason.
 * BytesDevice is compared step by step against a QBuffer over the same bytes, and the himetric
 * conversion is checked at exact half-way values.
 */
#include "picture.h"

#include "bytesdevice.h"

#include "corpora.h"
#include "runtime_fixtures.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using kelvo::LoadPicture;
using kelvo::Picture;

namespace {

// Walks row by row, so index i is pixel (i % width, i / width), and the tests compare two such
// lists element by element.
QList<QRgb> Pixels(const QImage& image) {
    QList<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.append(image.pixel(x, y));
    return out;
}

// Every pixel different, with alpha varying across the rows, so a flipped, mirrored or
// channel-swapped decode shows.
QImage Gradient(bool alpha) {
    // At 7 by 5, red runs 0 to 216, green 0 to 240, blue 200 down to 80 and alpha 255 down to 55
    // on the last row, so no channel leaves 0..255.
    QImage image(7, 5, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 36, y * 60, 200 - x * 20, alpha ? 255 - y * 50 : 255));
    return image;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // EXPECT rather than ASSERT, because an ASSERT cannot sit in a function that returns a value;
    // after a failed open the path is still returned and the load fails on its own.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG loss within the tolerance of 64 used below.
    EXPECT_TRUE(image.save(&buffer, format, 100)) << format;
    return bytes;
}

}  // namespace

// Files written by Qt's own encoders; the names carry misleading extensions on purpose, because
// the format must come from the content. The tolerances (summed over the four channels) allow
// for JPEG's loss and for the icon encoder's premultiplied rounding at low alpha; a swapped
// channel or a flipped row is off by far more.
TEST(LoadPicture, ReadsEachFormatByContent) {
    // stored is the format the loaded Picture must hold whatever was encoded: RGB32 for opaque
    // bitmaps, ARGB32 for alpha and for icons.
    struct Case {
        const char* format;
        const char* name;
        bool alpha;
        Picture::Kind kind;
        QImage::Format stored;
        int tolerance;
    };
    const Case cases[] = {
        {"BMP", "plain.bmp", false, Picture::Kind::Bitmap, QImage::Format_RGB32, 0},
        {"PNG", "opaque.bmp", false, Picture::Kind::Bitmap, QImage::Format_RGB32, 0},
        {"PNG", "alpha.png", true, Picture::Kind::Bitmap, QImage::Format_ARGB32, 0},
        {"JPEG", "photo.gif", false, Picture::Kind::Bitmap, QImage::Format_RGB32, 64},
        {"ICO", "icon.jpg", true, Picture::Kind::Icon, QImage::Format_ARGB32, 8},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = Gradient(c.alpha);
        const auto picture = LoadPicture(WriteFile(dir, c.name, Encode(source, c.format)));
        ASSERT_TRUE(picture.ok()) << qPrintable(picture.error());
        EXPECT_EQ(picture->kind(), c.kind);
        EXPECT_EQ(picture->image().format(), c.stored);
        ASSERT_EQ(picture->image().size(), source.size());
        const QList<QRgb> got = Pixels(picture->image()), want = Pixels(source);
        for (qsizetype i = 0; i < want.size(); ++i) {
            // For example, a JPEG pixel off by 10 in red, 5 in green and 3 in blue sums to 18,
            // within 64, while the same error on the ICO case fails its limit of 8.
            const int diff = std::abs(qRed(got[i]) - qRed(want[i])) + std::abs(qGreen(got[i]) - qGreen(want[i])) +
                             std::abs(qBlue(got[i]) - qBlue(want[i])) + std::abs(qAlpha(got[i]) - qAlpha(want[i]));
            EXPECT_LE(diff, c.tolerance) << "pixel " << i;
        }
    }
}

TEST(LoadPicture, ReadsHandWrittenRle8CursorAndTransparentGif) {
    struct Case {
        const char* name;
        QByteArray bytes;
        Picture::Kind kind;
        QImage::Format stored;
        QSize size;
        QList<QRgb> pixels;
        QPoint hotSpot;
    };
    // Sizes, pixels and hot spots come from the fixtures header beside the bytes, so builder and
    // expectation change together; the bitmaps expect the default (0, 0) hot spot.
    const Case cases[] = {
        {"rle8.bmp", fixtures::Rle8Bitmap(), Picture::Kind::Bitmap, QImage::Format_RGB32, {4, 2}, fixtures::kRle8Pixels, {}},
        {"hand.cur", fixtures::Cursor2x2(), Picture::Kind::Cursor, QImage::Format_ARGB32, {2, 2}, fixtures::kCursorPixels,
         fixtures::kCursorHotSpot},
        {"clear.gif", fixtures::TransparentGif(), Picture::Kind::Bitmap, QImage::Format_ARGB32, {2, 2}, fixtures::kGifPixels, {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = LoadPicture(WriteFile(dir, c.name, c.bytes));
        ASSERT_TRUE(picture.ok()) << qPrintable(picture.error());
        EXPECT_EQ(picture->kind(), c.kind);
        EXPECT_EQ(picture->image().format(), c.stored);
        EXPECT_EQ(picture->image().size(), c.size);
        EXPECT_EQ(Pixels(picture->image()), c.pixels);
        EXPECT_EQ(picture->hotSpot(), c.hotSpot);
    }
}

TEST(LoadPicture, IconGroupShowsTheLargestThenDeepestEntry) {
    using fixtures::Filled;
    // Three 32x32 entries tie on size and only the middle one has depth 32, so its fill must show
    // at (5, 5); the 24x24 entry has depth 32 too but is smaller, so it loses.
    const QByteArray icon = fixtures::IconFile({
        {Filled(16, 16, 0xFFFF0000), 32, false, {}},
        {Filled(32, 32, 0xFF00FF00), 8, false, {}},
        {Filled(32, 32, 0xFF0000FF), 32, false, {}},
        {Filled(32, 32, 0xFFFFFF00), 8, false, {}},
        {Filled(24, 24, 0xFFFF00FF), 32, true, {}},
    });
    // The trailing true builds a cursor file; the 32x32 entry wins on size and its own hot spot
    // (7, 9) must be kept, not the first entry's.
    const QByteArray cursor = fixtures::IconFile(
        {{Filled(16, 16, 0xFFFF0000), 32, false, {3, 4}}, {Filled(32, 32, 0xFF00FF00), 32, false, {7, 9}},
         {Filled(24, 24, 0xFF0000FF), 32, false, {5, 6}}},
        true);
    QTemporaryDir dir;
    const auto fromIcon = LoadPicture(WriteFile(dir, "group.ico", icon));
    ASSERT_TRUE(fromIcon.ok()) << qPrintable(fromIcon.error());
    EXPECT_EQ(fromIcon->image().size(), QSize(32, 32));
    EXPECT_EQ(fromIcon->image().pixel(5, 5), 0xFF0000FFu);

    const auto fromCursor = LoadPicture(WriteFile(dir, "group.cur", cursor));
    ASSERT_TRUE(fromCursor.ok()) << qPrintable(fromCursor.error());
    EXPECT_EQ(fromCursor->kind(), Picture::Kind::Cursor);
    EXPECT_EQ(fromCursor->image().size(), QSize(32, 32));
    EXPECT_EQ(fromCursor->hotSpot(), QPoint(7, 9));
}

// A PNG entry is decoded by itself, every alpha as stored; a damaged one gives way to the next best.
TEST(LoadPicture, PngEntriesReadExactlyAndADamagedOneGivesWay) {
    using fixtures::Filled;
    QImage translucent = Filled(32, 32, 0xFF102030);
    translucent.setPixel(3, 4, qRgba(200, 100, 50, 77));
    translucent.setPixel(5, 6, qRgba(0, 0, 0, 0));
    QByteArray damaged = fixtures::IconFile({{Filled(48, 48, 0xFFFF0000), 32, true, {1, 2}}, {translucent, 32, true, {7, 9}}}, true);
    // Six header bytes plus two 16-byte directory entries put the first image's data at offset 38,
    // which must begin with the PNG signature.
    const qsizetype first = 6 + 2 * 16;
    ASSERT_TRUE(damaged.mid(first, 4) == "\x89PNG");
    // Spoiling bytes just past the signature ruins the larger 48x48 entry, so the loader has to
    // fall back to the 32x32 one.
    damaged.replace(first + 8, 16, QByteArray(16, 'x'));  // the header chunk

    QTemporaryDir dir;
    // A file holding only the good entry and the damaged two-entry file must load identically, so
    // falling back changes neither the image nor the hot spot.
    for (const QByteArray& bytes : {fixtures::IconFile({{translucent, 32, true, {7, 9}}}, true), damaged}) {
        const auto cursor = LoadPicture(WriteFile(dir, "png.cur", bytes));
        ASSERT_TRUE(cursor.ok()) << qPrintable(cursor.error());
        EXPECT_EQ(cursor->kind(), Picture::Kind::Cursor);
        EXPECT_EQ(cursor->hotSpot(), QPoint(7, 9));
        // Compared exactly, with no tolerance: the pixel with alpha 77 and the fully transparent
        // one must come back as built.
        EXPECT_EQ(cursor->image(), translucent.convertToFormat(QImage::Format_ARGB32));
    }
    QByteArray alone = fixtures::IconFile({{Filled(48, 48, 0xFFFF0000), 32, true, {}}}, true);
    // With a single entry its data starts at 6 + 16, and once it is spoiled there is nothing to
    // fall back to, so the load must fail with the exact message below.
    alone.replace(6 + 16 + 8, 16, QByteArray(16, 'x'));
    const QString path = WriteFile(dir, "damaged.cur", alone);
    const auto none = LoadPicture(path);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), path + " is not a picture or is damaged");
}

// The decoders' device over bytes in memory keeps a read buffer; seeks into, behind and beyond
// what it holds read what a QBuffer over the same bytes reads.
TEST(BytesDevice, ReadsAndSeeksAsAQBufferDoes) {
    QByteArray bytes(40000, Qt::Uninitialized);
    // Each byte depends on its offset, so a read from the wrong position returns different bytes.
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 251);
    kelvo::BytesDevice device(bytes);
    QBuffer reference(&bytes);
    reference.open(QIODevice::ReadOnly);
    // A seek of -1 means reading on from where the previous step stopped. The 20000-byte read
    // crosses any small buffer, 30000 plus 15000 runs past the 40000-byte end, and 45000 seeks
    // beyond it; each step only has to agree with the QBuffer.
    const struct { qint64 seek; qint64 read; } steps[] = {
        {-1, 1}, {-1, 3}, {10, 1}, {5, 100}, {-1, 20000}, {100, 2}, {30000, 15000}, {39990, 1}, {-1, 50}, {45000, 4}, {0, 40000},
    };
    for (const auto& step : steps) {
        if (step.seek >= 0) {
            ASSERT_EQ(device.seek(step.seek), reference.seek(step.seek)) << step.seek;
        }
        ASSERT_EQ(device.pos(), reference.pos());
        ASSERT_EQ(device.read(step.read), reference.read(step.read)) << step.seek << " " << step.read;
        ASSERT_EQ(device.atEnd(), reference.atEnd()) << step.seek << " " << step.read;
    }
    EXPECT_EQ(device.size(), bytes.size());
    // The device is read-only, so a write must return -1.
    EXPECT_EQ(device.write("x", 1), -1);
}

TEST(LoadPicture, EmptyNameGivesTheEmptyPicture) {
    const auto picture = LoadPicture(QString());
    ASSERT_TRUE(picture.ok());
    EXPECT_TRUE(picture->isEmpty());
    EXPECT_EQ(picture->himetricSize(), QSize(0, 0));
}

TEST(LoadPicture, BadFilesFailWithTheFileAndTheReason) {
    QTemporaryDir dir;
    const QByteArray bmp = Encode(Gradient(false), "BMP");
    const QByteArray jpeg = Encode(Gradient(false), "JPEG");
    const QByteArray png = Encode(Gradient(true), "PNG");
    QByteArray noise;
    // Fixed arithmetic rather than random bytes, so a failure reproduces on every run.
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 251);
    // A folder with a picture extension must still fail, with its path named in the error.
    QDir(dir.path()).mkdir("folder.bmp");

    struct Case {
        QString name;
        QByteArray bytes;
        const char* reason;
    };
    // Each reason is matched only as a substring of the error. A cut PNG must be reported as
    // damaged, while cuts in the other formats must read as truncated.
    const Case cases[] = {
        {"bmp-half.bmp", bmp.left(bmp.size() / 2), "truncated"},
        {"bmp-header-only.bmp", bmp.left(20), "truncated"},
        {"jpeg-cut.jpg", jpeg.left(jpeg.size() - 10), "truncated"},
        {"gif-cut.gif", fixtures::TransparentGif().left(40), "truncated"},
        {"cursor-cut.cur", fixtures::Cursor2x2().left(60), "truncated"},
        {"png-cut.png", png.left(png.size() - 30), "damaged"},
        {"noise.bmp", noise, "not a picture"},
        {"text.gif", "GIF is a format, but this file is only text.\n", "not a picture"},
        {"empty.png", QByteArray(), "empty"},
        {"portable.ppm", "P3\n1 1\n255\n0 0 0\n", "cannot be shown"},
    };
    for (const Case& c : cases) {
        const QString path = WriteFile(dir, c.name, c.bytes);
        const auto picture = LoadPicture(path);
        ASSERT_FALSE(picture.ok()) << qPrintable(c.name);
        EXPECT_TRUE(picture.error().contains(path)) << qPrintable(picture.error());
        EXPECT_TRUE(picture.error().contains(QLatin1String(c.reason))) << qPrintable(picture.error());
    }

    const auto missing = LoadPicture(dir.filePath("absent.bmp"));
    ASSERT_FALSE(missing.ok());
    // A missing file is the one case whose whole message is fixed word for word.
    EXPECT_EQ(missing.error(), QStringLiteral("cannot open %1: No such file").arg(dir.filePath("absent.bmp")));
    const auto folder = LoadPicture(dir.filePath("folder.bmp"));
    ASSERT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error().contains(dir.filePath("folder.bmp"))) << qPrintable(folder.error());
}

// A sparse file: the size alone must stop the load, before a single byte is read.
TEST(LoadPicture, RefusesHugeFilesBeforeDecoding) {
    QTemporaryDir dir;
    QFile file(dir.filePath("huge.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM");
    // resize extends the file without writing it, so only the two magic bytes are real; 65 MiB
    // must be above the loader's limit.
    ASSERT_TRUE(file.resize(65LL * 1024 * 1024));
    file.close();
    const auto picture = LoadPicture(file.fileName());
    ASSERT_FALSE(picture.ok());
    EXPECT_TRUE(picture.error().contains("too large")) << qPrintable(picture.error());
}

TEST(Picture, HimetricRoundsHalvesToEven) {
    // 12 and 36 pixels land exactly on .5 (317.5 and 952.5).
    const std::pair<int, int> cases[] = {{0, 0}, {1, 26}, {12, 318}, {36, 952}, {32, 847}, {96, 2540}, {-12, -318}};
    // At 2540 himetric per 96 pixels, 12 pixels give 317.5, which rounds to the even 318; 36 give
    // 952.5, which rounds down to 952; -12 gives -318; and 32 gives 846.67, which becomes 847.
    for (const auto& [pixels, himetric] : cases) EXPECT_EQ(kelvo::PixelsToHimetric(pixels), himetric) << pixels;
    // Width and height are converted separately, each by the same rule.
    EXPECT_EQ(Picture(QImage(12, 36, QImage::Format_RGB32)).himetricSize(), QSize(318, 952));
}

TEST(Picture, KeepsOneFormatPerKind) {
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    // The indexed image is expanded through its colour table, so pixel (1, 0) must read as the
    // second table entry.
    EXPECT_EQ(Picture(indexed).image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Picture(indexed, Picture::Kind::Icon).image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(Picture(indexed).image().pixel(1, 0), qRgb(4, 5, 6));
    // A null image makes a picture equal to the default one, with its kind and hot spot dropped.
    EXPECT_EQ(Picture(QImage(), Picture::Kind::Cursor, {3, 3}), Picture());
}

TEST(LoadPictureCorpus, EveryFileGivesAPictureOrAReason) {
    KELVO_CORPORA_OR_SKIP(root);
    int files = 0;
    for (const char* folder : {"bmpsuite", "qtbase-tests", "pillow-tests", "image-rs-tests", "gif-test-suite", "libjpeg-turbo-afl"}) {
        QDirIterator it(root + u'/' + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const auto picture = LoadPicture(path);
            // Loading must never succeed with an empty picture; a failure is acceptable as long as
            // the error names the file.
            if (picture.ok()) {
                EXPECT_FALSE(picture->isEmpty()) << qPrintable(path);
            } else {
                EXPECT_TRUE(picture.error().contains(path)) << qPrintable(picture.error());
            }
        }
    }
    // Requiring over a thousand files stops a missing or moved corpus folder from passing with
    // nothing checked.
    EXPECT_GT(files, 1000);
}

// Well-formed files of the shown formats must never be mistaken for damaged ones.
TEST(LoadPictureCorpus, ValidFilesLoad) {
    KELVO_CORPORA_OR_SKIP(root);
    const QString folders[] = {
        root + "/bmpsuite/g",
        root + "/qtbase-tests/tests/auto/gui/image/qicoimageformat/icons/valid",
        root + "/gif-test-suite/gifs",
    };
    int files = 0;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {"*.bmp", "*.ico", "*.ICO", "*.cur", "*.gif"}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const auto picture = LoadPicture(path);
            EXPECT_TRUE(picture.ok()) << qPrintable(picture.error());
        }
    }
    // As above, the count guards against folders that yield no files.
    EXPECT_GT(files, 40);
    // Besides loading, yellow.cur must come back as a Cursor, so a cursor read as an icon fails
    // here.
    const auto cursor = LoadPicture(root + "/qtbase-tests/tests/auto/gui/image/qicoimageformat/icons/valid/yellow.cur");
    ASSERT_TRUE(cursor.ok());
    EXPECT_EQ(cursor->kind(), Picture::Kind::Cursor);
}
