// The generated skins and hand cursor as the executable carries them, and the writers that make
// them. Every file is read back through Qt's own readers, so a wrong header, a bad run or a
// misplaced hot spot shows up here rather than as a broken button.
#include "imagewriters.h"
#include "raster.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <functional>
#include <random>

using namespace kelvo;

namespace {

// Pixels are converted to ARGB32 before they are compared with these, so a match needs the alpha
// byte to be 0xFF as well as the colour.
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// These read a little-endian field at a byte offset without a bounds check, so each caller asserts
// the buffer is long enough first.
quint32 U32(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 U16(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

// A resource that fails to open gives an empty array, which then fails the size assertion in
// ExpectRle8Header instead of crashing.
QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Converting to ARGB32 makes pixel() comparable with kBlack and kWhite. Bytes Qt cannot read give
// a null image, whose size then fails the callers' size checks.
QImage Decode(const QByteArray& bytes) { return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32); }

// The header fields every skin file must have: 8-bit RLE8, bottom-up, palette counted in
// biClrUsed and directly followed by the data, which ends with the end-of-bitmap code.
void ExpectRle8Header(const QByteArray& bmp, int width, int height) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, 4 bytes are one palette
    // entry, and 2 bytes are the end code.
    ASSERT_GE(bmp.size(), 54 + 4 + 2);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bmp, 2), quint32(bmp.size()));
    // Offset 46 is the colour count (biClrUsed). It drives the data offset checked below.
    const quint32 colours = U32(bmp, 46);
    EXPECT_GE(colours, 1u);
    EXPECT_LE(colours, 256u);
    // The data must start right after the palette of 4-byte entries. For example, 256 colours give
    // 54 + 1024 = 1078.
    EXPECT_EQ(U32(bmp, 10), 54 + 4 * colours);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(qint32(U32(bmp, 18)), width);
    EXPECT_EQ(qint32(U32(bmp, 22)), height) << "positive height: stored bottom-up";
    EXPECT_EQ(U16(bmp, 26), 1);
    EXPECT_EQ(U16(bmp, 28), 8);
    EXPECT_EQ(U32(bmp, 30), 1u) << "RLE8";
    // The image-size field must count every byte from the data offset to the end of the file.
    EXPECT_EQ(U32(bmp, 34), quint32(bmp.size()) - U32(bmp, 10));
    // 0x00 0x01 is the RLE8 escape that ends the bitmap.
    EXPECT_EQ(bmp.right(2), QByteArray("\x00\x01", 2));
}

// Selects which pixel rule the skin test's switch applies to every state of a skin.
enum class Mask {
    Rounded,  // outside the shape pure black, no black inside
    Opaque,   // no black anywhere
    TaskBar,  // black in the lower half, no white anywhere (its mask colour is white)
};

// One row per generated skin. The name forms the resource path ":/kelvo/bitmap/<name><state>.bmp"
// for states 0 to 2.
struct SkinCase {
    const char* name;
    int width, height;
    Mask mask;
    // Both flags default to false, and the luminance comparisons in StatesLookDifferent run only
    // when a flag is set.
    bool overLighter = false;  // the table promises a lighter over state and a darker down state
    bool downDarker = false;
};

// The width and height are checked exactly, both against the file header and against the decoded
// image.
const SkinCase kSkins[] = {
    {"AQUA", 300, 60, Mask::Rounded, true, true},   {"CHERRY", 300, 60, Mask::Rounded, true, true},
    {"CREAM", 300, 60, Mask::Rounded, false, true}, {"CRYSTAL", 300, 60, Mask::Rounded},
    {"ICE", 100, 40, Mask::Opaque},                 {"LONGHORN", 300, 60, Mask::Opaque},
    {"MAC", 300, 60, Mask::Rounded},                {"OFFICE2007", 301, 61, Mask::Rounded},
    {"OOZ", 300, 60, Mask::Rounded, true, true},    {"SILVER", 300, 60, Mask::Opaque},
    {"VISTA", 300, 60, Mask::Rounded, true, true},  {"VISTATASKBAR", 150, 60, Mask::TaskBar},
    {"WINXP", 100, 40, Mask::Rounded},
};

// Lets gtest name the parameter in failure messages instead of dumping its bytes.
void PrintTo(const SkinCase& skin, std::ostream* out) { *out << skin.name; }

// Uses the 0.299/0.587/0.114 luma weights and skips pure black, so a mask's outside does not drag
// the mean down. An all-black image divides 0 by 0 and gives NaN, which fails any comparison made
// with it.
double MeanLuminance(const QImage& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == kBlack) continue;
            sum += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
            ++count;
        }
    return sum / count;
}

// Mean absolute channel difference per pixel on a 0 to 255 scale. b must be at least as large as
// a.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

class SkinTest : public ::testing::TestWithParam<SkinCase> {};

// For each of the three state bitmaps, checks the raw RLE8 header and then the decoded pixels
// against the skin's mask rule.
TEST_P(SkinTest, IsAnRle8BitmapOfItsSizeKeepingTheMaskRule) {
    const SkinCase skin = GetParam();
    for (int state = 0; state < 3; ++state) {
        // For example, ":/kelvo/bitmap/AQUA0.bmp". Going by SkinCase's comments, state 1 is the
        // over state and state 2 the down state.
        const QString path = QStringLiteral(":/kelvo/bitmap/%1%2.bmp").arg(QLatin1String(skin.name)).arg(state);
        SCOPED_TRACE(path.toStdString());
        const QByteArray bmp = ReadResource(path);
        ExpectRle8Header(bmp, skin.width, skin.height);
        // This is decoded by path through Qt's own reader, independently of the raw bytes checked
        // above.
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(skin.width, skin.height));

        // These counts feed the switch below. Only the Opaque and TaskBar cases read them.
        int blacks = 0, whites = 0, blacksInUpperHalf = 0;
        for (int y = 0; y < image.height(); ++y) {
            // A rounded shape is convex, so on every row its outside is a run at each end; any
            // black pixel between the row's first and last face pixel would be a hole.
            int first = -1, last = -1;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                blacks += p == kBlack;
                whites += p == kWhite;
                // Rows are counted top-down after decoding, even though the file stores them
                // bottom-up. For a height of 60, rows 0 to 29 form the upper half.
                blacksInUpperHalf += p == kBlack && y < image.height() / 2;
                if (p != kBlack) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            // A row with no face pixel (first < 0) has nothing to check, and only Rounded skins
            // get this hole test.
            if (skin.mask == Mask::Rounded && first >= 0) {
                for (int x = first; x <= last; ++x)
                    ASSERT_NE(image.pixel(x, y), kBlack) << "black inside the face at " << x << ", " << y;
            }
        }
        // w and h are the last column and row indices, not the size.
        const int w = image.width() - 1, h = image.height() - 1;
        switch (skin.mask) {
        case Mask::Rounded:
            for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
                EXPECT_EQ(image.pixel(corner), kBlack) << corner.x() << ", " << corner.y();
            EXPECT_NE(image.pixel(w / 2, h / 2), kBlack);
            // The rounded shape must reach both side edges on its middle row.
            for (int x = 0; x <= w; ++x) EXPECT_NE(image.pixel(x, h / 2), kBlack) << "the middle row is all face";
            {
                // Shrunk onto a new 81 × 33 button, the corners must still be black, or the
                // mask leaves them as opaque specks of the frame.
                QImage small(81, 33, QImage::Format_RGB32);
                // A 300 × 60 skin shrinks by about 3.7 horizontally here, so a corner only stays
                // black if the black outside is wide enough to survive the stretch.
                StretchBlt(small, Rect::of(small), image, Rect::of(image));
                for (QPoint corner : {QPoint(0, 0), QPoint(80, 0), QPoint(0, 32), QPoint(80, 32)})
                    EXPECT_EQ(small.pixel(corner), kBlack) << "81 x 33 at " << corner.x() << ", " << corner.y();
            }
            break;
        case Mask::Opaque:
            EXPECT_EQ(blacks, 0);
            break;
        case Mask::TaskBar:
            // More than a twentieth of the pixels must be black. For 150 × 60 that is more than
            // 450.
            EXPECT_GT(blacks, image.width() * image.height() / 20);
            EXPECT_EQ(blacksInUpperHalf, 0);
            // White is this skin's mask colour, so any white pixel would be cut out of the face.
            EXPECT_EQ(whites, 0);
            break;
        }
    }
}

TEST_P(SkinTest, StatesLookDifferent) {
    const SkinCase skin = GetParam();
    QImage states[3];
    for (int state = 0; state < 3; ++state)
        states[state] = QImage(QStringLiteral(":/kelvo/bitmap/%1%2.bmp").arg(QLatin1String(skin.name)).arg(state))
                            .convertToFormat(QImage::Format_ARGB32);
    // Two percent of the full range on average is plainly visible on a whole button face.
    EXPECT_GT(MeanDifference(states[0], states[1]), 5.0);
    EXPECT_GT(MeanDifference(states[0], states[2]), 5.0);
    EXPECT_GT(MeanDifference(states[1], states[2]), 5.0);
    if (skin.overLighter) {
        EXPECT_GT(MeanLuminance(states[1]), MeanLuminance(states[0]));
    }
    if (skin.downDarker) {
        EXPECT_LT(MeanLuminance(states[2]), MeanLuminance(states[0]));
    }
}

// The skin name becomes the test suffix, as in Generated/SkinTest.StatesLookDifferent/AQUA.
INSTANTIATE_TEST_SUITE_P(Generated, SkinTest, ::testing::ValuesIn(kSkins),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandCursor, IsATrueCursorWithItsHotSpotAtTheFingertip) {
    const QByteArray cur = ReadResource(QStringLiteral(":/kelvo/cursor/101.cur"));
    // The minimum is the 6-byte directory, one 16-byte entry and a 40-byte bitmap header.
    ASSERT_GE(cur.size(), 6 + 16 + 40);
    EXPECT_EQ(U16(cur, 0), 0);
    EXPECT_EQ(U16(cur, 2), 2) << "type 2: a cursor, not an icon";
    // Exactly one entry is required, because only the first entry's fields are read below.
    ASSERT_EQ(U16(cur, 4), 1);
    EXPECT_EQ(quint8(cur[6]), 32);
    EXPECT_EQ(quint8(cur[7]), 32);
    // In a cursor entry, the two 16-bit fields at 10 and 12 hold the hot spot's x and y.
    const QPoint hotSpot(U16(cur, 10), U16(cur, 12));
    // The entry's byte count plus its data offset must land exactly on the end of the file, so the
    // single image ends the file.
    EXPECT_EQ(U32(cur, 14) + U32(cur, 18), quint32(cur.size()));

    const QImage hand = Decode(cur);
    ASSERT_EQ(hand.size(), QSize(32, 32));
    // Every one of the 1024 pixels must be clear, black or white, and anything else is reported as
    // a failure.
    int black = 0, white = 0, clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = hand.pixel(x, y);
            if (qAlpha(p) == 0) ++clear;
            else if (p == kBlack) ++black;
            else if (p == kWhite) ++white;
            else ADD_FAILURE() << "not monochrome at " << x << ", " << y;
        }
    EXPECT_GT(black, 50);
    EXPECT_GT(white, 100);
    EXPECT_GT(clear, 400);
    // The fingertip: the topmost drawn pixel, on the outline, with the finger's white below it.
    int top = 32;
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(hand.pixel(x, y))) top = y;
    EXPECT_EQ(hotSpot.y(), top);
    // The hot spot must sit on black outline with white directly below it.
    EXPECT_EQ(hand.pixel(hotSpot), kBlack);
    EXPECT_EQ(hand.pixel(hotSpot + QPoint(0, 1)), kWhite);
}

// Palette entry i has red = i, so up to 256 entries are all distinct colours and a decoded colour
// identifies its index. Indices are row-major from the top, and each callback value is truncated
// to a byte.
IndexedImage Indexed(int width, int height, int colours, const std::function<int(int, int)>& index) {
    IndexedImage image{width, height, {}, {}};
    for (int i = 0; i < colours; ++i) image.palette.append(qRgb(i, 255 - i, (i * 37) & 0xFF));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.indices.push_back(std::uint8_t(index(x, y)));
    return image;
}

struct RleCase {
    const char* name;
    IndexedImage image;
};

std::vector<RleCase> RleCases() {
    // The fixed seed makes the random cases the same on every run.
    std::mt19937 random(20240601);
    // The returned callback captures the generator by reference. It is only called inside Indexed
    // within this function, while random is still alive.
    auto noise = [&random](int colours) {
        return [&random, colours](int, int) { return int(random() % unsigned(colours)); };
    };
    // Short runs between literals exercise every switch between the two modes.
    auto runsOfMixedLength = [&random, left = 0, value = 0](int, int) mutable {
        if (left == 0) {
            left = 1 + int(random() % 5);
            value = int(random() % 7);
        }
        --left;
        return value;
    };
    std::vector<RleCase> cases;
    cases.push_back({"OnePixel", Indexed(1, 1, 1, [](int, int) { return 0; })});
    cases.push_back({"WidthOne", Indexed(1, 9, 3, [](int, int y) { return y % 3; })});
    cases.push_back({"WidthTwoDistinct", Indexed(2, 4, 4, [](int x, int y) { return (x + y) % 4; })});
    // An odd width makes literal groups of odd length, which RLE8 pads to an even byte count.
    cases.push_back({"OddWidthLiterals", Indexed(7, 5, 7, [](int x, int y) { return (x * 3 + y) % 7; })});
    // An RLE8 run count is one byte, so the 600-pixel run must be split into several encoded runs.
    cases.push_back({"RunsLongerThan255", Indexed(700, 3, 4, [](int x, int y) { return x < 600 ? y : 3; })});
    // Gives one run of exactly 255 pixels and one of exactly 256, on either side of the one-byte
    // limit.
    cases.push_back({"Exactly255And256", Indexed(511, 2, 2, [](int x, int) { return x < 255 ? 0 : 1; })});
    cases.push_back({"AllDistinctRows", Indexed(256, 3, 256, [](int x, int y) { return (x + y) % 256; })});
    // Neighbouring indices differ by 7 modulo 256, so no two pixels repeat and the 601-pixel
    // literal exceeds a one-byte count.
    cases.push_back({"LiteralLongerThan255", Indexed(601, 2, 256, [](int x, int y) { return (x * 7 + y) % 256; })});
    cases.push_back({"RandomNoise", Indexed(37, 23, 200, noise(200))});
    cases.push_back({"RandomRuns", Indexed(253, 17, 7, runsOfMixedLength)});
    return cases;
}

// The file stores rows bottom-up while the source is top-down, so an exact match also proves the
// rows are flipped correctly.
TEST(Rle8Encoder, RoundTripsThroughQtsReaderExactly) {
    for (const RleCase& rle : RleCases()) {
        SCOPED_TRACE(rle.name);
        const IndexedImage& source = rle.image;
        auto bmp = WriteBmpRle8(source);
        ASSERT_TRUE(bmp.ok()) << bmp.error().toStdString();
        ExpectRle8Header(*bmp, source.width, source.height);
        const QImage decoded = Decode(*bmp);
        ASSERT_EQ(decoded.size(), QSize(source.width, source.height));
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                ASSERT_EQ(decoded.pixel(x, y), source.palette[source.indices[std::size_t(y * source.width + x)]])
                    << x << ", " << y;
    }
}

// A rounded face on the mask, with far more colours than a palette holds: the quantised file
// must keep the outside exactly black and the inside free of black and white, as the skins need.
TEST(Quantise, KeepsExactColoursExactAndGivesThemToNoOtherPixel) {
    // The black outside consists of the four 5 × 5 corner blocks. Everything else has more
    // distinct colours than 256.
    QImage image(120, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool outside = (x < 5 || x > 114) && (y < 5 || y > 44);
            // Near-black and near-white face colours are the ones a careless palette rounds away.
            image.setPixel(x, y, outside ? kBlack : qRgb((x * 2 + y) % 256, (y * 5 + x) % 256, (x * y) % 3 == 0 ? 1 : 254));
        }
    // This is the one exact white pixel, which must survive quantisation.
    image.setPixel(60, 25, kWhite);
    // The first field is the palette limit and the second lists colours that must be kept exactly.
    const QuantiseOptions options{256, {kBlack, kWhite}};
    auto first = WriteBmpRle8(image, options);
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    // A second encoding of the same image must give identical bytes.
    auto second = WriteBmpRle8(image, options);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*first, *second) << "the same image must give the same bytes";

    const QImage decoded = Decode(*first);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x) {
            // The check runs both ways: exact black and white stay exact, and no other pixel is
            // rounded onto either colour.
            const bool black = image.pixel(x, y) == kBlack, white = image.pixel(x, y) == kWhite;
            ASSERT_EQ(decoded.pixel(x, y) == kBlack, black) << x << ", " << y;
            ASSERT_EQ(decoded.pixel(x, y) == kWhite, white) << x << ", " << y;
        }
}

TEST(Quantise, KeepsAnImageWithFewColoursLossless) {
    QImage image(64, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb((x % 16) * 16, (y % 4) * 60, (x + y) % 2 ? 10 : 200));  // 128 colours
    // Uses the default options. The image has fewer colours than a palette holds, so every pixel
    // must map back exactly.
    auto indexed = Quantise(image);
    ASSERT_TRUE(indexed.ok());
    EXPECT_LE(indexed->palette.size(), 256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(indexed->palette[indexed->indices[std::size_t(y * 64 + x)]], image.pixel(x, y));
}

// Each writer returns a result whose error() is non-empty on failure. These inputs cover an index
// past a 2-entry palette, a hot spot x of 32 on a 32-pixel cursor, a 300-pixel cursor, no images
// and a depth of 7.
TEST(Writers, RefuseWhatTheyCannotWrite) {
    IndexedImage outOfPalette = Indexed(4, 1, 2, [](int x, int) { return x; });
    const struct {
        const char* what;
        QString error;
    } cases[] = {
        {"index outside the palette", WriteBmpRle8(outOfPalette).error()},
        {"no pixels", WriteBmpRle8(IndexedImage{}).error()},
        {"empty image", Quantise(QImage()).error()},
        {"palette of 0", Quantise(QImage(2, 2, QImage::Format_RGB32), {0, {}}).error()},
        {"hot spot outside", WriteCursor(QImage(32, 32, QImage::Format_ARGB32), {32, 0}).error()},
        {"cursor too large", WriteCursor(QImage(300, 32, QImage::Format_ARGB32), {0, 0}).error()},
        {"no icon images", WriteIcon({}).error()},
        {"unknown depth", WriteIcon({{QImage(16, 16, QImage::Format_ARGB32), 7}}).error()},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.error.isEmpty()) << c.what;
}

// Gives at most `colours` distinct opaque colours in 3 × 2 blocks. The hole is a fully clear
// square from size/4 up to size/2. For size 16, that is pixels 4 to 7 on each axis.
QImage Pattern(int size, int colours, bool withHole) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int k = (x / 3 + y / 2) % colours;
            image.setPixel(x, y, qRgba(40 + k * 13, 200 - k * 11, (k * 57) & 0xFF, 255));
        }
    if (withHole)
        for (int y = size / 4; y < size / 2; ++y)
            for (int x = size / 4; x < size / 2; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

TEST(Writers, IconGroupKeepsEverySizeAndDepth) {
    QImage translucent = Pattern(48, 200, false);
    // A half-transparent pixel and a fully clear one test that the 32-bit entry keeps real alpha.
    translucent.setPixel(5, 5, qRgba(10, 20, 30, 128));
    translucent.setPixel(6, 5, qRgba(10, 20, 30, 0));
    // Qt's reader ignores the AND mask of 24-bit entries, so that one is checked without a hole.
    const std::vector<IconImage> images{
        {Pattern(16, 1, true), 1},    {Pattern(32, 15, true), 4},
        {Pattern(32, 255, true), 8},  {Pattern(24, 200, false), 24},
        {translucent, 32},            {Pattern(256, 200, true), 32, IconEncoding::Png},
    };
    auto ico = WriteIcon(images);
    ASSERT_TRUE(ico.ok()) << ico.error().toStdString();
    // Type 1 marks an icon file, where a cursor is type 2.
    EXPECT_EQ(U16(*ico, 2), 1);
    // The buffer reads the result's bytes in place, and Qt's icon reader must find one entry per
    // source image.
    QBuffer buffer(&ico.value());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), int(images.size()));
    for (int i = 0; i < int(images.size()); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage& source = images[std::size_t(i)].image;
        ASSERT_EQ(read.size(), source.size());
        // Each source has no more colours than its depth holds, so every entry is exact.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb want = source.pixel(x, y), got = read.pixel(x, y);
                // Only alpha is compared where the source is clear, because a clear pixel's colour
                // is not required to survive. Every other pixel, including the half-transparent
                // one, must match exactly.
                if (qAlpha(want) == 0) {
                    ASSERT_EQ(qAlpha(got), 0) << x << ", " << y;
                } else {
                    ASSERT_EQ(got, want) << x << ", " << y;
                }
            }
    }
}

}  // namespace
