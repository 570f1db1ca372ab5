/*
 * Unit tests for the raster routines in raster.h: rounded division by 255, the packed blend
 * description, AlphaBlend in its constant and additive forms, StretchBlt's centre sampling,
 * TransparentBlt's colour key, BitBlt, clipping and the bottom-up padded pixel array. Most tests
 * work out each expected pixel from a closed formula and compare the whole destination, often over
 * a background that shows any write outside the target rectangle. Tests that pick a kernel with
 * UseKernelPath try the scalar, SSE2 and AVX2 paths, skip any that UseKernelPath refuses, and
 * restore BestKernelPath afterwards because the choice outlasts the test.
 */
#include "raster.h"

#include <gtest/gtest.h>

#include <functional>

#include <QSet>
#include <array>
#include <limits>
#include <random>

using namespace kelvo;

namespace {

// An opaque RGB32 image of one colour, used as a destination or background whose untouched pixels
// are easy to predict.
QImage solid(int w, int h, OleColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQRgb(c));
    return image;
}

// A source where every pixel has its own colour, so any mapping mistake shows.
QImage numbered(int w, int h) {
    // Red is x and green is y, so at(...) read back from a destination tells which source column
    // and row were sampled, as long as both stay under 256.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
    return image;
}

// Dereferences GetPixel's result without a check, so callers must pass coordinates inside the
// image; GetPixel is empty outside it.
OleColor at(const QImage& image, int x, int y) { return *GetPixel(image, x, y); }

}  // namespace

// Covers 0 to 255 × 255, the whole range a product of two channel values can reach; for example
// 127 maps to (127 + 127) / 255 = 0 and 128 to 1.
TEST(Div255, MatchesRoundedDivisionForEveryBlendInput) {
    for (std::uint32_t x = 0; x <= 255u * 255u; ++x)
        ASSERT_EQ(Div255(x), (x + 127) / 255) << x;
}

// The expected word puts the first field (0) in the lowest byte, the second (0) next,
// constantAlpha 150 = 0x96 in the third byte and alphaFormat 1 in the top byte.
TEST(BlendFunction, PacksOperationInTheLowestByte) {
    const BlendFunction bf{0, 0, 150, 1};
    EXPECT_EQ(bf.pack(), 0x01960000u);
    EXPECT_EQ(BlendFunction::unpack(0x01960000u).constantAlpha, 150);
    EXPECT_EQ(BlendFunction::unpack(0x01960000u).alphaFormat, 1);
}

// The source's red is x and the destination's red is y, so each pixel of one 256 × 256 pair checks
// a different source and destination pair.
TEST(AlphaBlend, ConstantAlphaFormulaOnEveryInput) {
    // One image pair covers all 256 × 256 source/destination values for a handful of alphas.
    QImage src(256, 256, QImage::Format_RGB32), base(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) src.setPixel(x, y, qRgb(x, x, x)), base.setPixel(x, y, qRgb(y, y, y));
    // These alphas cover both ends and both sides of the 127/128 rounding boundary.
    for (int a : {0, 1, 60, 127, 128, 150, 254, 255}) {
        QImage dst = base;
        ASSERT_TRUE(AlphaBlend(dst, Rect::of(dst), src, Rect::of(src), BlendFunction{0, 0, std::uint8_t(a), 0}.pack()));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // With a = 128, s = 255 and d = 0 this is exactly 128.0, so the result must be
                // 128.
                const double exact = x * a / 255.0 + y * (1 - a / 255.0);
                ASSERT_EQ(RedOf(at(dst, x, y)), int(std::lround(exact))) << "a=" << a << " s=" << x << " d=" << y;
            }
    }
}

TEST(AlphaBlend, PerPixelFormAddsAndSaturates) {
    // The per-pixel form adds the source scaled by alpha to the destination and clamps at 255: 10
    // + 200 = 210, 100 + 200 saturates to 255, 50 + 100 × 128/255 ≈ 100, and 3 × 60/255 ≈ 0.7
    // rounds up to 1.
    const struct { int s, d, a, out; } cases[] = {
        {200, 10, 255, 210}, {200, 100, 255, 255}, {100, 50, 128, 100}, {255, 0, 60, 60}, {0, 77, 200, 77}, {3, 0, 60, 1},
    };
    for (const auto& c : cases) {
        QImage dst = solid(3, 2, Rgb(c.d, c.d, 0));
        const QImage src = solid(3, 2, Rgb(c.s, 0, c.s));
        ASSERT_TRUE(AlphaBlend(dst, Rect::of(dst), src, Rect::of(src), BlendFunction{0, 0, std::uint8_t(c.a), 1}.pack()));
        // Green stays d because the source's green is 0. Blue starts at 0, so it ends as the
        // source blue scaled by alpha and rounded.
        EXPECT_EQ(at(dst, 1, 1), Rgb(c.out, c.d, c.s * c.a / 255.0 + 0.5)) << c.s << "+" << c.d << "@" << c.a;
    }
}

// A nonzero first field or an alphaFormat above 1 makes AlphaBlend return false, and the
// destination must be left black.
TEST(AlphaBlend, RejectsUnknownDescriptions) {
    QImage dst = solid(2, 2, 0), src = solid(2, 2, 0xFFFFFF);
    EXPECT_FALSE(AlphaBlend(dst, Rect::of(dst), src, Rect::of(src), BlendFunction{1, 0, 255, 0}.pack()));
    EXPECT_FALSE(AlphaBlend(dst, Rect::of(dst), src, Rect::of(src), BlendFunction{0, 0, 255, 2}.pack()));
    EXPECT_EQ(at(dst, 0, 0), 0);
}

TEST(AlphaBlend, StretchesLikeStretchBlt) {
    const QImage src = numbered(5, 3);
    QImage viaBlend = solid(13, 7, 0), viaStretch = solid(13, 7, 0);
    // With constant alpha 255 the blend yields the source pixel, so its mapping and clipping have
    // to agree with StretchBlt's pixel for pixel.
    ASSERT_TRUE(AlphaBlend(viaBlend, {1, 1, 11, 5}, src, Rect::of(src), BlendFunction{0, 0, 255, 0}.pack()));
    StretchBlt(viaStretch, {1, 1, 11, 5}, src, Rect::of(src));
    EXPECT_EQ(viaBlend, viaStretch);
}

TEST(StretchBlt, NeverInventsAColour) {
    std::mt19937 rng(7);
    const QImage src = numbered(37, 19);
    QSet<QRgb> palette;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) palette.insert(src.pixel(x, y));
    for (int trial = 0; trial < 40; ++trial) {
        const int w = 1 + int(rng() % 120), h = 1 + int(rng() % 70);
        // Every destination size from 1 × 1 to 120 × 70 has to draw only colours that are in the
        // source palette.
        QImage dst = solid(w, h, 0x00FF00FF);  // magenta is not in the source
        StretchBlt(dst, Rect::of(dst), src, Rect::of(src));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_TRUE(palette.contains(dst.pixel(x, y))) << w << "x" << h;
    }
}

TEST(StretchBlt, SamplesPixelCentres) {
    const QImage src = numbered(4, 2);
    QImage dst = solid(8, 1, 0);
    StretchBlt(dst, Rect::of(dst), src, {0, 0, 4, 1});
    // 8 destination pixels from 4 source pixels: pixel j samples (2j + 1) × 4 / 16, which is j /
    // 2.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(RedOf(at(dst, x, 0)), x / 2);  // doubled: each source pixel twice
    QImage half = solid(2, 1, 0);
    StretchBlt(half, Rect::of(half), src, {0, 0, 4, 1});
    EXPECT_EQ(RedOf(at(half, 0, 0)), 1);  // centre 0.5 of 2 maps to source 1.0
    EXPECT_EQ(RedOf(at(half, 1, 0)), 3);
}

// Rows drawn from one source row are copies of the first of them; each must still be the row the
// formula picks, also when the destination starts above the image or a source row is left out.
TEST(StretchBlt, EnlargingRepeatsTheRowsTheFormulaPicks) {
    const QImage src = numbered(7, 5);
    const KernelPath best = BestKernelPath();
    for (const KernelPath path : {KernelPath::Scalar, KernelPath::Sse2, KernelPath::Avx2}) {
        if (!UseKernelPath(path)) continue;
        // Destination rectangles that enlarge unevenly, start above the image (y = -6) and
        // overhang its right and bottom edges.
        for (const Rect d : {Rect{0, 0, 23, 17}, Rect{2, -6, 19, 31}, Rect{0, 0, 7, 12}, Rect{0, 3, 40, 9}}) {
            // The last source rectangle starts one row above the image, so some destination rows
            // sample row -1 and must keep the background colour.
            for (const Rect s : {Rect::of(src), Rect{1, 1, 5, 3}, Rect{0, -1, 7, 6}}) {
                SCOPED_TRACE(testing::Message() << int(path) << ": " << d.x << "," << d.y << " " << d.w << "x" << d.h << " from " << s.y << "+" << s.h);
                QImage dst = solid(24, 20, Rgb(1, 2, 3));
                StretchBlt(dst, d, src, s);
                for (int y = 0; y < dst.height(); ++y)
                    for (int x = 0; x < dst.width(); ++x) {
                        const int j = x - d.x, i = y - d.y;
                        OleColor want = Rgb(1, 2, 3);
                        if (j >= 0 && j < d.w && i >= 0 && i < d.h) {
                            // Centre sampling in integer arithmetic. For d.w = 23 and s.w = 7, j =
                            // 3 gives 7 × 7 / 46 = 1.
                            const int sx = s.x + (2 * j + 1) * s.w / (2 * d.w), sy = s.y + (2 * i + 1) * s.h / (2 * d.h);
                            if (sx >= 0 && sx < src.width() && sy >= 0 && sy < src.height()) want = at(src, sx, sy);
                        }
                        ASSERT_EQ(at(dst, x, y), want) << x << "," << y;
                    }
            }
        }
    }
    UseKernelPath(best);
}

TEST(TransparentBlt, SkipsTheKeyColourOnly) {
    QImage src = solid(4, 4, 0);  // black key
    src.setPixel(1, 1, qRgb(0, 0, 1));  // nearly black stays
    src.setPixel(2, 2, qRgb(255, 255, 255));
    QImage dst = solid(8, 8, Rgb(9, 9, 9));
    // A 4 × 4 source stretched onto 8 × 8 doubles each pixel, so source (1,1) covers destination
    // (2,2) and (3,3), and source (2,2) covers (4,4).
    TransparentBlt(dst, Rect::of(dst), src, Rect::of(src), 0);
    EXPECT_EQ(at(dst, 0, 0), Rgb(9, 9, 9));
    EXPECT_EQ(at(dst, 2, 2), Rgb(0, 0, 1));
    EXPECT_EQ(at(dst, 3, 3), Rgb(0, 0, 1));
    EXPECT_EQ(at(dst, 4, 4), Rgb(255, 255, 255));
    EXPECT_EQ(at(dst, 7, 7), Rgb(9, 9, 9));
}

TEST(Raster, EveryOperationClipsAtEveryEdge) {
    // Rectangles hanging over each edge, wholly outside, and of zero or negative size. ASan
    // catches any stray access; the pixels inside show the clipped part landed where it should.
    const QImage src = numbered(6, 6);
    // Rectangles that overhang each edge, lie wholly outside, or have zero or negative width or
    // height.
    const Rect cases[] = {{-3, -3, 6, 6}, {3, 3, 6, 6}, {-3, 2, 6, 2}, {4, -4, 6, 6}, {-10, -10, 5, 5},
                          {20, 20, 6, 6}, {0, 0, 0, 6}, {0, 0, 6, -1}, {-1, -1, 8, 8}};
    const std::uint32_t blends[] = {BlendFunction{0, 0, 200, 0}.pack(), BlendFunction{0, 0, 200, 1}.pack()};
    for (const Rect& d : cases) {
        for (const Rect& s : {Rect{0, 0, 6, 6}, Rect{-2, -2, 6, 6}, Rect{3, 3, 9, 9}, Rect{0, 0, 3, 3}}) {
            QImage dst = solid(6, 6, 0);
            StretchBlt(dst, d, src, s);
            TransparentBlt(dst, d, src, s, 0);
            for (auto b : blends) (void)AlphaBlend(dst, d, src, s, b);
            BitBlt(dst, d.x, d.y, d.w, d.h, src, s.x, s.y);
        }
    }
    QImage dst = solid(6, 6, 0);
    // The offset (-2, -3) shifts the mapping: destination (0,0) takes source (2,3), and
    // destination (4,0) would need source column 6, which does not exist, so it stays black.
    BitBlt(dst, -2, -3, 6, 6, src, 0, 0);
    EXPECT_EQ(at(dst, 0, 0), at(src, 2, 3));
    EXPECT_EQ(at(dst, 3, 2), at(src, 5, 5));
    EXPECT_EQ(at(dst, 4, 0), 0);
    EXPECT_EQ(at(dst, 0, 3), 0);
    QImage right = solid(6, 6, 0);
    // Destination (4,4) pairs with source (-1,0), which is outside, so it stays black; destination
    // (5,5) pairs with source (0,1).
    BitBlt(right, 4, 4, 6, 6, src, -1, 0);  // the source's missing column leaves the destination alone
    EXPECT_EQ(at(right, 4, 4), 0);
    EXPECT_EQ(at(right, 5, 5), at(src, 0, 1));
    EXPECT_FALSE(GetPixel(src, -1, 0));
    EXPECT_FALSE(GetPixel(src, 6, 0));
}

TEST(Raster, SourceMayBeTheDestination) {
    QImage image = numbered(8, 8);
    const QImage before = image.copy();
    // The copy overlaps itself and moves down and to the right. A plain top-down copy would read
    // rows it had already overwritten, so (7,7) must still show the original (5,5).
    BitBlt(image, 2, 2, 6, 6, image, 0, 0);
    EXPECT_EQ(at(image, 2, 2), at(before, 0, 0));
    EXPECT_EQ(at(image, 7, 7), at(before, 5, 5));
}

TEST(PixelArray, LayoutMatchesDeviceIndependentBitmaps) {
    // 150 pixels × 3 bytes = 450, padded to the next multiple of 4, gives 452. So 60 rows take
    // 27120 bytes, while a 300-pixel row (900 bytes) needs no padding: 900 × 60 = 54000.
    EXPECT_EQ(PixelArrayRowLength(150), 452);
    const QImage skin = solid(150, 60, 0);
    EXPECT_EQ(ReadPixelArray(skin)->size(), 27120u);
    EXPECT_EQ(ReadPixelArray(solid(300, 60, 0))->size(), 54000u);
    // Equals 150 × 60 × 3, the unpadded count for this image.
    EXPECT_EQ(*ImageStreamLength(skin), 27000);
    EXPECT_FALSE(ImageStreamLength(QImage(50000, 50000, QImage::Format_Mono)).ok());

    QImage image = solid(3, 2, 0);
    image.setPixel(0, 1, qRgb(10, 20, 30));  // bottom-left: the array's first pixel
    image.setPixel(2, 0, qRgb(40, 50, 60));  // top-right: the last pixel before the final padding
    const auto pixels = *ReadPixelArray(image);
    // 3 pixels × 3 bytes = 9, padded to 12 per row, × 2 rows = 24. The bottom row comes first, and
    // each pixel is stored blue, green, red.
    ASSERT_EQ(pixels.size(), 24u);
    EXPECT_EQ((std::vector<int>(pixels.begin(), pixels.begin() + 3)), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ((std::vector<int>(pixels.begin() + 18, pixels.begin() + 21)), (std::vector<int>{60, 50, 40}));
    EXPECT_EQ(pixels[9] | pixels[10] | pixels[11] | pixels[21] | pixels[22] | pixels[23], 0);  // padding
}

TEST(PixelArray, RoundTripsAndRejectsBadArrays) {
    // Widths 1 to 4 give every remainder of 3w mod 4, and so every padding length from 0 to 3.
    for (int w : {1, 2, 3, 4, 5, 150}) {
        const QImage src = numbered(w, 7);
        QImage dst = solid(w, 7, 0);
        ASSERT_TRUE(WritePixelArray(dst, *ReadPixelArray(src)));
        EXPECT_EQ(dst, src) << w;
    }
    QImage dst = solid(5, 5, 0);
    EXPECT_FALSE(WritePixelArray(dst, {}));
    // A 5 × 5 image needs 5 rows of 16 bytes, so a 10-byte array is refused, just as an empty one
    // is.
    EXPECT_FALSE(WritePixelArray(dst, std::vector<std::uint8_t>(10)));
    EXPECT_FALSE(ReadPixelArray(QImage()).ok());
}

TEST(Raster, StartsNearTheEndOfTheIntRangeClip) {
    const QImage src = numbered(10, 1);
    QImage dst = solid(100, 1, 0);
    // Adding any width here overflows int, so clipping has to avoid computing x + w directly. None
    // of these calls reaches a real source pixel.
    const int far = std::numeric_limits<int>::max() - 10;
    BitBlt(dst, 0, 0, 100, 1, src, far, 0);
    StretchBlt(dst, {0, 0, 100, 1}, src, {far, 0, 50, 1});
    StretchBlt(dst, {std::numeric_limits<int>::min(), 0, 100, 1}, src, Rect::of(src));
    TransparentBlt(dst, {0, 0, std::numeric_limits<int>::max(), 1}, src, {std::numeric_limits<int>::min(), 0, 5, 1}, 1);
    EXPECT_EQ(at(dst, 0, 0), 0);  // nothing of the source lies there, so nothing was drawn
}

// Every kernel path (plain, SSE2 and AVX2; same width, shuffled blocks, gathered blocks, row tails)
// against the formulas at destination widths 1 to 40, enlarging and reducing by several factors,
// with the source rectangle starting inside the image and ending at its right edge.
TEST(Raster, EveryKernelPathFollowsTheFormulas) {
    // Every third source column (x % 3 == 1) carries the key, so keyed and unkeyed pixels
    // alternate inside every block a kernel processes.
    constexpr QRgb kKey = 0xFF123456u;
    const std::uint32_t constant = BlendFunction{0, 0, 77, 0}.pack(), additive = BlendFunction{0, 0, 200, 1}.pack();
    auto channels = [](QRgb c) { return std::array<std::uint32_t, 3>{std::uint32_t(qRed(c)), std::uint32_t(qGreen(c)), std::uint32_t(qBlue(c))}; };
    auto rgb = [](std::array<std::uint32_t, 3> c) { return qRgb(int(c[0]), int(c[1]), int(c[2])); };
    const KernelPath best = BestKernelPath();
    for (const KernelPath path : {KernelPath::Scalar, KernelPath::Sse2, KernelPath::Avx2}) {
        if (!UseKernelPath(path)) continue;
        const char* pathName = path == KernelPath::Scalar ? "plain " : path == KernelPath::Sse2 ? "SSE2 " : "AVX2 ";
        for (int dw = 1; dw <= 40; ++dw)
            for (int sw : {1, 3, dw / 2 + 4, dw, dw + 5, 2 * dw, 2 * dw + 3, 3 * dw + 1, 5 * dw + 2})
                for (int sx : {0, 5}) {
                    SCOPED_TRACE(testing::Message() << pathName << dw << " from " << sw << " at " << sx);
                    // The source is exactly sx + sw wide, so the sampled rectangle ends at the
                    // image's right edge.
                    QImage src(sx + sw, 2, QImage::Format_RGB32);
                    for (int y = 0; y < 2; ++y)
                        for (int x = 0; x < src.width(); ++x) src.setPixel(x, y, x % 3 == 1 ? kKey : qRgb(x & 0xFF, 100 + y, 200 + (x >> 8)));
                    // One spare column on each side of the rectangle at x = 1 catches any kernel
                    // that writes past its ends.
                    QImage base(dw + 2, 2, QImage::Format_RGB32);
                    for (int x = 0; x < base.width(); ++x) base.setPixel(x, 0, qRgb(250 - x, 3 * x, 128)), base.setPixel(x, 1, qRgb(x, 255 - x, 60));
                    const Rect d{1, 0, dw, 2}, s{sx, 0, sw, 2};
                    QImage stretched = base, keyed = base, blended = base, added = base;
                    StretchBlt(stretched, d, src, s);
                    TransparentBlt(keyed, d, src, s, FromQRgb(kKey));
                    ASSERT_TRUE(AlphaBlend(blended, d, src, s, constant));
                    ASSERT_TRUE(AlphaBlend(added, d, src, s, additive));
                    for (int y = 0; y < 2; ++y)
                        for (int x = 0; x < base.width(); ++x) {
                            const QRgb under = base.pixel(x, y);
                            if (x < 1 || x > dw) {  // outside the destination rectangle nothing changes
                                ASSERT_EQ(keyed.pixel(x, y), under);
                                ASSERT_EQ(stretched.pixel(x, y), under);
                                continue;
                            }
                            const QRgb over = src.pixel(sx + (2 * (x - 1) + 1) * sw / (2 * dw), y);
                            ASSERT_EQ(stretched.pixel(x, y), over) << x;
                            ASSERT_EQ(keyed.pixel(x, y), over == kKey ? under : over) << x;
                            auto sc = channels(over), dc = channels(under), mix = dc, sum = dc;
                            for (int c = 0; c < 3; ++c) {
                                // 178 = 255 − 77, the destination's share for constant alpha 77.
                                // The additive form adds Div255(s × 200) and clamps at 255.
                                mix[std::size_t(c)] = Div255(sc[std::size_t(c)] * 77 + dc[std::size_t(c)] * 178);
                                sum[std::size_t(c)] = std::min<std::uint32_t>(255, dc[std::size_t(c)] + Div255(sc[std::size_t(c)] * 200));
                            }
                            ASSERT_EQ(blended.pixel(x, y), rgb(mix)) << x;
                            ASSERT_EQ(added.pixel(x, y), rgb(sum)) << x;
                        }
                }
    }
    UseKernelPath(best);
}

// A clipped operation leaves every pixel inside the clip as the whole operation leaves it and
// every other pixel as it was, whatever part of the mapping the clip cuts out.
TEST(Raster, AClipDrawsExactlyItsPartOfTheWholeOperation) {
    const QImage src = numbered(13, 9);
    const QImage base = solid(30, 20, Rgb(9, 8, 7));
    const auto blend = BlendFunction{0, 0, 90, kAlphaFormatConstant}.pack(), add = BlendFunction{0, 0, 120, kAlphaFormatPerPixel}.pack();
    // Each operation runs once over the whole image and once with a clip, so the two results can
    // be compared pixel for pixel.
    const std::function<void(QImage&, Rect, Rect, const Rect*)> operations[] = {
        [&](QImage& d, Rect r, Rect s, const Rect* clip) {
            if (clip) TransparentBlt(d, r, src, s, at(src, 2, 1), *clip);
            else TransparentBlt(d, r, src, s, at(src, 2, 1));
        },
        [&](QImage& d, Rect r, Rect s, const Rect* clip) { ASSERT_TRUE(clip ? AlphaBlend(d, r, src, s, blend, *clip) : AlphaBlend(d, r, src, s, blend)); },
        [&](QImage& d, Rect r, Rect s, const Rect* clip) { ASSERT_TRUE(clip ? AlphaBlend(d, r, src, s, add, *clip) : AlphaBlend(d, r, src, s, add)); },
    };
    const KernelPath best = BestKernelPath();
    for (const KernelPath path : {KernelPath::Scalar, KernelPath::Sse2, KernelPath::Avx2}) {
        if (!UseKernelPath(path)) continue;
        for (std::size_t op = 0; op < std::size(operations); ++op)
            for (const Rect d : {Rect{2, 1, 25, 17}, Rect{-3, -2, 13, 9}, Rect{4, 3, 7, 5}})
                for (const Rect s : {Rect::of(src), Rect{1, 2, 10, 5}})
                    for (const Rect clip : {Rect{0, 0, 30, 20}, Rect{5, 4, 1, 11}, Rect{3, 2, 20, 3}, Rect{-5, -5, 9, 9}, Rect{8, 6, 0, 4},
                                            Rect{29, 19, 5, 5}, Rect{40, 0, 5, 5}}) {
                        SCOPED_TRACE(testing::Message() << "path " << int(path) << " operation " << op << " onto " << d.x << "," << d.y << " "
                                                        << d.w << "x" << d.h << " clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h);
                        QImage whole = base, clipped = base;
                        operations[op](whole, d, s, nullptr);
                        operations[op](clipped, d, s, &clip);
                        for (int y = 0; y < base.height(); ++y)
                            for (int x = 0; x < base.width(); ++x) {
                                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                                // Inside the clip the result must match the unclipped run. Outside
                                // the clip it must still match the untouched base.
                                ASSERT_EQ(at(clipped, x, y), at(inside ? whole : base, x, y)) << x << "," << y;
                            }
                    }
    }
    UseKernelPath(best);
}
