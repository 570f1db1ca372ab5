/*
 * Checks the pixel routines that work on a Surface: export and import of pixels as a padded,
 * bottom-up blue-green-red byte array, tinting with one of five formulas, and painting every
 * non-key pixel with one colour. Helpers build solid surfaces or surfaces where each pixel
 * differs, and print colours as RGB text so a failure names the channels. The tint tests cover
 * hand-worked pixels, saturation at extreme brightness, pixel placement across row paddings and
 * destination sizes, and a whole picture against a reference formula on each kernel path the
 * machine accepts. Calls without pixels must fail and leave the destination unchanged.
 */
#include "colorfx.h"
#include "fastdrawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

using namespace kelvo;

namespace {

constexpr OleColor kWhite = 0xFFFFFF;

Surface filled(int w, int h, OleColor c) { return Surface(w, h, c); }

// Every pixel its own colour, so a pixel landing in the wrong place or a channel read from the
// wrong byte shows.
Surface numbered(int w, int h) {
    Surface s(w, h, kWhite);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.image().setPixel(x, y, qRgb(40 * x + 1, 50 * y + 2, (7 * x + 13 * y + 3) & 0xFF));
    return s;
}

// Reads one pixel through Surface::point as a packed colour; x and y must lie inside the surface.
OleColor at(const Surface& s, int x, int y) { return *s.point(x, y); }

std::string rgbText(OleColor c) {
    // Comparing the text form makes a failure print red, green and blue instead of one packed
    // number.
    return "RGB(" + std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," + std::to_string(BlueOf(c)) + ")";
}

}  // namespace

// ---- pixel arrays ----------------------------------------------------------------------------

TEST(FastDrawing, StreamLengthCountsPixelBytesWhileTheArrayPadsRows) {
    // 150 pixels × 3 bytes = 450 bytes a row, padded to 452, so the array holds 452 × 60 = 27120
    // bytes while the stream length counts 450 × 60 = 27000; for 5×2, 15 bytes pad to 16, giving
    // 32.
    const struct { int w, h, length, arraySize; } cases[] = {
        {150, 60, 27000, 27120},  // 450 bytes a row, padded to 452
        {300, 60, 54000, 54000},  // 900 bytes a row, already a multiple of 4
        {1, 1, 3, 4},
        {5, 2, 30, 32},
    };
    for (const auto& c : cases) {
        const Surface s = numbered(c.w, c.h);
        const auto length = GetImageStreamLength(s);
        // The length is an expected-style result whose error is a QString; it is shown only on
        // failure.
        ASSERT_TRUE(length) << length.error().toStdString();
        EXPECT_EQ(*length, c.length) << c.w << "x" << c.h;
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(GetImageDataStream(s, pixels));
        EXPECT_EQ(int(pixels.size()), c.arraySize) << c.w << "x" << c.h;
    }
}

TEST(FastDrawing, ArrayIsBottomUpBlueGreenRedWithZeroPadding) {
    Surface s(2, 2, kWhite);
    s.image().setPixel(0, 0, qRgb(1, 2, 3));
    s.image().setPixel(1, 0, qRgb(4, 5, 6));
    s.image().setPixel(0, 1, qRgb(7, 8, 9));
    s.image().setPixel(1, 1, qRgb(10, 11, 12));
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(GetImageDataStream(s, pixels));
    // The bottom row (y = 1) comes first: pixel (0,1) = RGB(7,8,9) is stored as 9, 8, 7, and each
    // 6-byte row gets two zero bytes to reach 8.
    const std::vector<std::uint8_t> expected{9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0};
    EXPECT_EQ(pixels, expected);

    Surface copy(2, 2, 0);
    // SetImageDataStream reads the same layout back, so the round trip must reproduce the image
    // exactly.
    ASSERT_TRUE(SetImageDataStream(copy, pixels));
    EXPECT_EQ(copy.image(), s.image());
}

TEST(FastDrawing, BadArraysAndEmptySurfacesFailWithoutTouchingAnything) {
    Surface s = numbered(3, 2);
    const QImage before = s.snapshot();

    const auto empty = SetImageDataStream(s, {});
    ASSERT_FALSE(empty);
    EXPECT_FALSE(empty.error().isEmpty());
    // A 3-pixel row needs 9 bytes padded to 12, so two rows need 24; 23 must be rejected before
    // any pixel is written.
    EXPECT_FALSE(SetImageDataStream(s, std::vector<std::uint8_t>(23, 0)));  // one byte short of 2 rows of 12
    EXPECT_EQ(s.image(), before);

    // A default Surface has no pixels: reading into the array fails and leaves the caller's vector
    // as it was, while the stream length reports 0 rather than an error.
    const Surface none;
    std::vector<std::uint8_t> pixels{1, 2, 3};
    EXPECT_FALSE(GetImageDataStream(none, pixels));
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_TRUE(GetImageStreamLength(none));
    EXPECT_EQ(*GetImageStreamLength(none), 0);
}

// ---- tint ------------------------------------------------------------------------------------

TEST(TintPicture, EachTypeOnKnownPixels) {
    const OleColor grey155 = Rgb(155, 155, 155), grey100 = Rgb(100, 100, 100), grey128 = Rgb(128, 128, 128);
    // In the notes a backslash marks integer division. The default tint 1500000 splits to
    // (96,227,22); with average (90+120+150)/3 = 120 that gives 96·120/256 = 45, 227·120/256 =
    // 106.4 → 106 and 22·120/256 = 10.3 → 10.
    const struct { int type; OleColor tint; int brightness; OleColor in, out; const char* why; } cases[] = {
        {TintKind::Normal, kWhite, 0, Rgb(90, 120, 150), Rgb(120, 120, 120), "255 · 120/256 = 119.53"},
        {TintKind::Normal, 1500000, 0, Rgb(90, 120, 150), Rgb(45, 106, 10), "stored default splits to RGB(96,227,22)"},
        {TintKind::Normal, grey128, 0, Rgb(5, 5, 5), Rgb(2, 2, 2), "2.5 rounds to even"},
        {TintKind::Normal, grey128, 0, Rgb(3, 3, 3), Rgb(2, 2, 2), "1.5 rounds to even"},
        {TintKind::Normal, kWhite, 0, Rgb(0, 0, 2), Rgb(0, 0, 0), "the average is a whole number: 2 \\ 3 = 0"},
        {TintKind::Normal, kWhite, 10, Rgb(0, 0, 2), Rgb(10, 10, 10), "only pure black goes without brightness"},
        {TintKind::Normal, kWhite, 100, kWhite, kWhite, "254.004 + 100 clamps"},
        {TintKind::Normal, kWhite, -300, kWhite, 0, "negative brightness clamps at 0"},
        {TintKind::Metal, grey155, 0, Rgb(90, 120, 150), Rgb(90, 120, 150), "155 is the identity"},
        {TintKind::Metal, Rgb(255, 100, 0), 0, grey100, Rgb(165, 65, 0), "164.52 and 64.52"},
        {TintKind::Metal, Rgb(255, 100, 0), 20, grey100, Rgb(185, 85, 20), "brightness after scaling"},
        {TintKind::Metal, -1, 0, grey155, Rgb(255, 0, 0), "-1 splits by truncating division to RGB(255,0,0)"},
        {TintKind::Glow, grey100, 50, Rgb(200, 200, 200), Rgb(250, 250, 250), "(200 + 50) · 100/100"},
        {TintKind::Glow, Rgb(200, 100, 50), 50, Rgb(200, 200, 200), Rgb(255, 250, 125), "brightness before scaling, then clamp"},
        {TintKind::Glow, Rgb(50, 50, 50), 0, Rgb(1, 3, 5), Rgb(0, 2, 2), "0.5, 1.5 and 2.5 round to even"},
        {TintKind::Blend, grey100, 0, Rgb(30, 60, 90), Rgb(50, 100, 150), "channel · tint / average 60"},
        {TintKind::Blend, grey100, 30, Rgb(30, 60, 90), Rgb(100, 150, 200), "brightness before dividing"},
        {TintKind::Blend, grey100, 0, Rgb(10, 10, 12), Rgb(100, 100, 120), "average 32 \\ 3 = 10, not 10.67"},
        {TintKind::Blend, grey100, 50, Rgb(1, 1, 0), Rgb(1, 1, 0), "average 0: nothing to divide by"},
        {TintKind::Frost, Rgb(10, 20, 30), 0, 0, Rgb(20, 30, 10), "black takes the rotated tint"},
        {TintKind::Frost, Rgb(10, 20, 30), 40, 0, Rgb(20, 30, 10), "and no brightness"},
        {TintKind::Frost, Rgb(10, 20, 30), 5, Rgb(1, 2, 3), Rgb(27, 38, 16), "green, blue, red, each plus its tint"},
        {TintKind::Frost, Rgb(10, 10, 10), 0, Rgb(250, 250, 250), kWhite, "clamps"},
        {5, grey100, 50, Rgb(1, 2, 3), Rgb(1, 2, 3), "unknown type"},
        {-1, grey100, 50, Rgb(1, 2, 3), Rgb(1, 2, 3), "unknown type"},
    };
    for (const auto& c : cases) {
        // Each case tints a 3×1 surface in place, with the destination as its own source, and all
        // three pixels must come out alike.
        Surface s = filled(3, 1, c.in);
        ASSERT_TRUE(TintPicture(s, s, c.tint, c.brightness, c.type));
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(rgbText(at(s, x, 0)), rgbText(c.out)) << "type " << c.type << ", " << rgbText(c.in) << ": " << c.why;
    }
}

TEST(TintPicture, ExtremeBrightnessSaturatesInEveryType) {
    // INT_MAX and INT_MIN brightness must saturate to white and black in every type, never wrap.
    for (int type : {TintKind::Normal, TintKind::Metal, TintKind::Glow, TintKind::Blend, TintKind::Frost})
        for (const auto& [brightness, expected] : {std::pair{INT_MAX, kWhite}, std::pair{INT_MIN, OleColor(0)}}) {
            Surface s = filled(1, 1, Rgb(90, 120, 150));
            ASSERT_TRUE(TintPicture(s, s, Rgb(100, 100, 100), brightness, type));
            EXPECT_EQ(rgbText(at(s, 0, 0)), rgbText(expected)) << "type " << type << ", brightness " << brightness;
        }
}

TEST(TintPicture, BlackStaysBlackInEveryTypeButFrost) {
    // Frost is left out because black takes the rotated tint there.
    for (int type : {TintKind::Normal, TintKind::Metal, TintKind::Glow, TintKind::Blend}) {
        Surface s = filled(2, 2, 0);
        ASSERT_TRUE(TintPicture(s, s, 1500000, 77, type));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(at(s, x, y), 0) << "type " << type;
    }
}

// A rotation of the channels shows any pixel read from, or written to, the wrong place; widths
// that are not a multiple of four have padded rows in the array.
TEST(TintPicture, EveryPixelStaysInPlaceWhateverTheRowPadding) {
    for (int w = 1; w <= 6; ++w)
        for (int h : {1, 3}) {
            const Surface source = numbered(w, h);
            Surface s = source;
            // With tint 0 and brightness 0, Frost turns each non-black pixel into (green, blue,
            // red); numbered pixels always have red ≥ 1, so every pixel must show the exact
            // rotation of its input.
            ASSERT_TRUE(TintPicture(s, s, 0, 0, TintKind::Frost));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const OleColor in = at(source, x, y);
                    ASSERT_EQ(at(s, x, y), Rgb(GreenOf(in), BlueOf(in), RedOf(in))) << w << "x" << h << " at " << x << "," << y;
                }
        }
}

TEST(TintPicture, WritesOntoTheDestinationsTopLeftAtTheSourceSize) {
    const Surface source = numbered(3, 2);
    const OleColor grey155 = Rgb(155, 155, 155);

    Surface larger = filled(5, 4, kWhite);
    // Metal with a grey-155 tint is the identity, so the source's 3×2 pixels appear unchanged at
    // the top-left and the rest of the 5×4 destination stays white.
    ASSERT_TRUE(TintPicture(larger, source, grey155, 0, TintKind::Metal));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(at(larger, x, y), x < 3 && y < 2 ? at(source, x, y) : kWhite) << x << "," << y;

    Surface smaller = filled(2, 1, kWhite);
    // A smaller destination takes only the part of the source that fits its own size.
    ASSERT_TRUE(TintPicture(smaller, source, grey155, 0, TintKind::Metal));
    EXPECT_EQ(at(smaller, 0, 0), at(source, 0, 0));
    EXPECT_EQ(at(smaller, 1, 0), at(source, 1, 0));
}

// Every type against the formulas on a whole picture holding black, nearly black and every other
// byte in each channel, with tints and brightnesses that round up, down and clamp.
TEST(TintPicture, EveryTypeFollowsTheFormulasOnAWholePicture) {
    // 67 pixels × 3 bytes = 201 bytes a row, so every row is padded. Every 29th pixel is black,
    // and every 31st is (1,0,1): its average is 0 although it is not black, which separates
    // Blend's check from the others'.
    constexpr int w = 67, h = 13;
    Surface source(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            source.image().setPixel(x, y, i % 29 == 0 ? 0u
                                          : i % 31 == 0 ? qRgb(1, 0, 1)
                                          : y >= 10     ? qRgb(i % 5, i % 7, i % 11)  // small averages
                                                        : qRgb((i * 7) & 0xFF, (i * 13 + 5) & 0xFF, (i * 3 + 200) & 0xFF));
        }
    // Rounds half to even and then clamps to 0..255, the rounding every kernel must match.
    const auto byte = [](double v) { return ClampByte(RoundEven(v)); };
    // Reference for each type. The average uses integer division; "black" means all three channels
    // are zero; Blend tests a zero average instead and then returns the pixel unchanged.
    const auto formula = [&](int type, OleColor tint, int brightness, QRgb p) -> OleColor {
        const double tr = RedOf(tint), tg = GreenOf(tint), tb = BlueOf(tint), off = brightness;
        const int r = qRed(p), g = qGreen(p), b = qBlue(p), average = (r + g + b) / 3;
        const bool black = r == 0 && g == 0 && b == 0;
        switch (type) {
        case TintKind::Normal:
            return black ? 0 : Rgb(byte(tr * average / 256 + off), byte(tg * average / 256 + off), byte(tb * average / 256 + off));
        case TintKind::Metal:
            return black ? 0 : Rgb(byte(r * tr / 155 + off), byte(g * tg / 155 + off), byte(b * tb / 155 + off));
        case TintKind::Glow:
            return black ? 0 : Rgb(byte((r + off) * tr / 100), byte((g + off) * tg / 100), byte((b + off) * tb / 100));
        case TintKind::Blend:
            return average == 0 ? Rgb(r, g, b) : Rgb(byte((r + off) * tr / average), byte((g + off) * tg / average), byte((b + off) * tb / average));
        default:
            // The default branch is Frost.
            return black ? Rgb(byte(tg), byte(tb), byte(tr)) : Rgb(byte(g + off + tg), byte(b + off + tb), byte(r + off + tr));
        }
    };
    // Every kernel path; brightness on both sides of where the register forms hand over to the
    // tables; a tint of 50 makes every odd channel half-way in Glow, and small averages make
    // Blend's quotients half-way or whole.
    const KernelPath best = BestKernelPath();
    for (const KernelPath path : {KernelPath::Scalar, KernelPath::Sse2, KernelPath::Avx2}) {
        // UseKernelPath returns false for a path this machine cannot run, and that path is
        // skipped.
        if (!UseKernelPath(path)) continue;
        for (int type : {TintKind::Normal, TintKind::Metal, TintKind::Glow, TintKind::Blend, TintKind::Frost})
            for (const auto& [tint, brightness] :
                 {std::pair{Rgb(255, 100, 0), 0}, std::pair{OleColor(1500000), 10}, std::pair{Rgb(7, 200, 129), -40},
                  std::pair{Rgb(100, 100, 100), 300}, std::pair{Rgb(50, 150, 250), 0}, std::pair{Rgb(50, 2, 1), -3},
                  std::pair{Rgb(255, 255, 255), 4096}, std::pair{Rgb(1, 1, 1), -4096}, std::pair{Rgb(1, 99, 255), 4097},
                  std::pair{Rgb(255, 254, 1), -4097}, std::pair{OleColor(0xFFFFFFFFu), 255}}) {
                Surface s = source;
                ASSERT_TRUE(TintPicture(s, s, tint, brightness, type));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(rgbText(at(s, x, y)), rgbText(formula(type, tint, brightness, source.image().pixel(x, y))))
                            << "path " << int(path) << ", type " << type << ", tint " << tint << ", brightness " << brightness << " at " << x
                            << "," << y;
            }
    }
    // Restores the path chosen before the loop.
    UseKernelPath(best);
}

TEST(TintPicture, FailsWithoutPixelsAndLeavesTheDestination) {
    const Surface none;
    Surface dst = numbered(3, 2);
    const QImage before = dst.snapshot();
    // A source without pixels must fail with a message and leave the destination's pixels as they
    // were.
    const auto tinted = TintPicture(dst, none, kWhite, 0, TintKind::Normal);
    ASSERT_FALSE(tinted);
    EXPECT_FALSE(tinted.error().isEmpty());
    EXPECT_EQ(dst.image(), before);

    Surface nowhere;
    // A destination without pixels also fails and stays without an image.
    EXPECT_FALSE(TintPicture(nowhere, numbered(3, 2), kWhite, 0, TintKind::Normal));
    EXPECT_TRUE(nowhere.image().isNull());
}

// ---- silhouette ------------------------------------------------------------------------------

TEST(PaintSilhouette, OnlyTheExactKeySurvives) {
    const OleColor key = Rgb(255, 0, 255), paint = Rgb(10, 20, 30);
    // Pixels exactly equal to the key keep it; a pixel one step off in any channel takes the
    // paint.
    Surface src = filled(5, 1, key);
    src.image().setPixel(1, 0, qRgb(254, 0, 255));  // one step off in each channel in turn
    src.image().setPixel(2, 0, qRgb(255, 1, 255));
    src.image().setPixel(3, 0, qRgb(255, 0, 254));
    Surface dst = filled(5, 1, 0);
    ASSERT_TRUE(PaintSilhouette(dst, src, key, paint));
    EXPECT_EQ(at(dst, 0, 0), key);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(at(dst, x, 0), paint) << x;
    EXPECT_EQ(at(dst, 4, 0), key);
}

TEST(PaintSilhouette, ColourValuesAreSplitAsTheyStandLikeTheTint) {
    // A shadow colour read from a store can be a system colour that was never translated. The key
    // matches pixels by value, so a system-colour key keeps none; the paint splits into the
    // channels of its bytes with truncating division: 0x80000012 gives red 0x12, green 1 and blue 1.
    Surface s = filled(2, 1, Rgb(240, 240, 240));
    s.image().setPixel(1, 0, qRgb(1, 2, 3));
    // The key 0x8000000F matches no pixel, so both pixels take the paint, which splits to (0x12,
    // 1, 1).
    ASSERT_TRUE(PaintSilhouette(s, s, kSystemColorFlag | 15, kSystemColorFlag | 0x12));
    EXPECT_EQ(rgbText(at(s, 0, 0)), rgbText(Rgb(0x12, 1, 1)));
    EXPECT_EQ(rgbText(at(s, 1, 0)), rgbText(Rgb(0x12, 1, 1)));

    // Bytes above the colour are ignored in the paint, and the key must be the whole value.
    Surface t = filled(2, 1, Rgb(1, 2, 3));
    t.image().setPixel(1, 0, qRgb(9, 9, 9));
    // The paint's extra 0x01 byte is dropped, giving RGB(7,8,9), while pixels equal to the key
    // keep it.
    ASSERT_TRUE(PaintSilhouette(t, t, Rgb(1, 2, 3), 0x01000000 | Rgb(7, 8, 9)));
    EXPECT_EQ(at(t, 0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(at(t, 1, 0), Rgb(7, 8, 9));
    // With the extra byte on the key, no pixel matches, so the pixel that kept the key before is
    // painted too.
    ASSERT_TRUE(PaintSilhouette(t, t, 0x01000000 | Rgb(1, 2, 3), Rgb(7, 8, 9)));
    EXPECT_EQ(at(t, 0, 0), Rgb(7, 8, 9));

    const QImage before = t.snapshot();
    // An empty source fails, and the destination is left unchanged.
    EXPECT_FALSE(PaintSilhouette(t, Surface(), 0, 0));
    EXPECT_EQ(t.image(), before);
}
