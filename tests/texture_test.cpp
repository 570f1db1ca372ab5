// The texture overlay: how the texture is painted at each texture size, and the four mixes.
#include "hosted_button.h"
#include "raster.h"
#include "texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kelvo;

namespace {

constexpr OleColor kWhite = 0xFFFFFF;

Picture Solid(int w, int h, OleColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQRgb(c));
    return Picture(image);
}

// A picture whose pixels tell their own position: red = 10·x + 1, green = 10·y + 1.
Picture Numbered(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(10 * x + 1, 10 * y + 1, 0));
    return Picture(image);
}

// The texture pixel a scratch pixel shows, as "x,y", or "-" for anything else.
std::string Source(const Surface& s, int x, int y) {
    const OleColor c = *s.point(x, y);
    if (BlueOf(c) != 0 || RedOf(c) % 10 != 1 || GreenOf(c) % 10 != 1) return "-";
    return std::to_string(RedOf(c) / 10) + "," + std::to_string(GreenOf(c) / 10);
}

int Mix(int face, int texture, double t) { return int(std::lround(face * (1 - t) + texture * t)); }

}  // namespace

TEST(TexturePaint, SizeOneStretchesTheWholePicture) {
    Surface scratch(4, 2, 0);
    ASSERT_TRUE(PaintTexture(scratch, Numbered(2, 1), 1));
    EXPECT_EQ(Source(scratch, 0, 0), "0,0");
    EXPECT_EQ(Source(scratch, 1, 1), "0,0");
    EXPECT_EQ(Source(scratch, 2, 0), "1,0");
    EXPECT_EQ(Source(scratch, 3, 1), "1,0");
}

TEST(TexturePaint, BelowOneZoomsIntoTheTopLeftAndLeavesNoOldPixels) {
    // 100 × 4 at size 0.5: the source region is 500 × 20 picture pixels, painted onto 529 × 529
    // (a 20-pixel picture is 529 hundredths of a millimetre), so column x shows picture column
    // floor((x + ½) · 500 / 529). Column 20 still shows picture column 19; column 21 would need
    // column 20, which the picture does not have, and shows the surface's back colour.
    Surface scratch(100, 4, Rgb(1, 2, 3));
    scratch.image().fill(qRgb(77, 77, 77));  // an earlier frame
    ASSERT_TRUE(PaintTexture(scratch, Numbered(20, 20), 0.5));
    EXPECT_EQ(Source(scratch, 0, 3), "0,0");
    EXPECT_EQ(Source(scratch, 10, 0), "9,0");
    EXPECT_EQ(Source(scratch, 20, 0), "19,0");
    EXPECT_EQ(*scratch.point(21, 0), Rgb(1, 2, 3));
    EXPECT_EQ(*scratch.point(99, 3), Rgb(1, 2, 3));
}

TEST(TexturePaint, AboveOneTilesThePictureThatManyTimes) {
    Surface scratch(8, 4, 0);
    scratch.image().fill(qRgb(77, 77, 77));
    ASSERT_TRUE(PaintTexture(scratch, Numbered(2, 2), 2));
    std::string rows;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) rows += Source(scratch, x, y) + ' ';
        rows += '\n';
    }
    EXPECT_EQ(rows,
              "0,0 0,0 1,0 1,0 0,0 0,0 1,0 1,0 \n"
              "0,1 0,1 1,1 1,1 0,1 0,1 1,1 1,1 \n"
              "0,0 0,0 1,0 1,0 0,0 0,0 1,0 1,0 \n"
              "0,1 0,1 1,1 1,1 0,1 0,1 1,1 1,1 \n");
    // A fractional size cuts the last copy short: 2.5 copies of a 2-pixel picture over 10 pixels.
    Surface wide(10, 1, 0);
    ASSERT_TRUE(PaintTexture(wide, Numbered(2, 1), 2.5));
    std::string row;
    for (int x = 0; x < 10; ++x) row += Source(wide, x, 0)[0];
    EXPECT_EQ(row, "0011001100");
}

TEST(TexturePaint, NothingToPaint) {
    Surface scratch(3, 3, 0);
    const QImage before = scratch.snapshot();
    for (double size : {0.0, -1.0, std::nan(""), 1e300}) EXPECT_FALSE(PaintTexture(scratch, Numbered(2, 2), size)) << size;
    EXPECT_FALSE(PaintTexture(scratch, Picture(), 1));
    EXPECT_EQ(scratch.image(), before);
}

TEST(TextureMix, TheFourTypesFollowTheirFormulas) {
    // Face F and texture T per channel; results as the formulas give them, to within the rounding
    // of the intermediate image in the two-blend types.
    const int F = 200, T = 40;
    const struct { int type; double alpha; int expected; } cases[] = {
        {TextureType::TextureScreen, 100, Mix(F, T, 100 / 255.0)},        // the default: 61 % face, 39 % texture
        {TextureType::TextureScreen, 255, T},                              // the texture alone
        {TextureType::TextureGlass, 100, Mix(F, T, std::pow(100 / 255.0, 2))},
        {TextureType::TextureGlass, 255, T},
        {TextureType::TextureBump, 100, int(std::lround(F * (1 - 100 / 255.0 + std::pow(100 / 255.0, 2)) + T * (100 / 255.0) * (155 / 255.0)))},
        {TextureType::TextureShine, 100, int(std::lround(F + 100 / 255.0 * (T + 100 / 255.0 * F)))},
        {TextureType::TextureShine, 255, 255},                             // saturates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " alpha " << c.alpha);
        Surface face(3, 2, Rgb(F, F, F)), scratch(3, 2, Rgb(T, T, T));
        MixTexture(face, scratch, c.type, c.alpha);
        const OleColor got = *face.point(2, 1);
        EXPECT_NEAR(RedOf(got), c.expected, 1);
        EXPECT_EQ(got, Rgb(RedOf(got), RedOf(got), RedOf(got)));
    }
    // The default exactly: Round((200·155 + 40·100) / 255) = 137.
    Surface face(1, 1, Rgb(F, 0, 0)), scratch(1, 1, Rgb(T, 0, 0));
    MixTexture(face, scratch, TextureType::TextureScreen, 100);
    EXPECT_EQ(*face.point(0, 0), Rgb(137, 0, 0));
}

TEST(TextureMix, AlphaZeroLeavesTheFaceAndShineWithWhiteLightens) {
    for (int type : std::initializer_list<int>{TextureType::TextureGlass, TextureType::TextureScreen, TextureType::TextureShine, TextureType::TextureBump, 7}) {
        Surface face(2, 2, Rgb(10, 120, 250)), scratch(2, 2, Rgb(250, 0, 7));
        const QImage before = face.snapshot();
        MixTexture(face, scratch, type, 0);
        EXPECT_EQ(face.image(), before) << type;
    }
    for (double t : {1.0, 60.0, 254.0}) {
        Surface face(1, 1, Rgb(10, 120, 250)), scratch(1, 1, kWhite);
        MixTexture(face, scratch, TextureType::TextureShine, t);
        const OleColor got = *face.point(0, 0);
        EXPECT_GT(RedOf(got), 10) << t;
        EXPECT_GT(GreenOf(got), 120) << t;
        EXPECT_GT(BlueOf(got), 250) << t;
    }
    // A stored alpha that is no byte leaves out the blends that would need it.
    Surface face(1, 1, Rgb(10, 120, 250)), scratch(1, 1, kWhite);
    MixTexture(face, scratch, TextureType::TextureScreen, 300);
    EXPECT_EQ(*face.point(0, 0), Rgb(10, 120, 250));
}

TEST(TextureLayer, WithoutAPictureTheFaceStaysAsItWas) {
    Surface face(2, 2, Rgb(10, 120, 250)), scratch(2, 2, kWhite);
    const QImage before = face.snapshot();
    DrawTexture(face, scratch, std::nullopt, 1, TextureType::TextureScreen, 255);
    DrawTexture(face, scratch, Picture(), 1, TextureType::TextureScreen, 255);
    EXPECT_EQ(face.image(), before);
    DrawTexture(face, scratch, Solid(1, 1, Rgb(1, 2, 3)), 1, TextureType::TextureScreen, 255);
    EXPECT_EQ(*face.point(1, 1), Rgb(1, 2, 3));
}

TEST(TextureLayer, TheButtonLaysItOverItsFace) {
    test_support::Hosted h;
    KelvoClick& b = *h.button;
    ASSERT_TRUE(b.setButtonStyle(13));
    ASSERT_TRUE(b.setTextureImage(Solid(4, 4, Rgb(0, 0, 255))));
    ASSERT_TRUE(b.setTextureType(TextureType::TextureScreen));
    ASSERT_TRUE(b.setTextureAlpha(255));
    ASSERT_TRUE(b.setTexture(true));
    EXPECT_EQ(*b.faceSurface().point(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(*b.faceSurface().point(80, 32), Rgb(0, 0, 255));
    // Redrawings keep the stretched texture only while it is the same texture at the same size.
    ASSERT_TRUE(b.setTextureImage(Numbered(2, 2)));
    EXPECT_EQ(*b.faceSurface().point(0, 0), Rgb(1, 1, 0));
    EXPECT_EQ(*b.faceSurface().point(80, 32), Rgb(11, 11, 0));
    b.resize(120, 40);
    EXPECT_EQ(*b.faceSurface().point(119, 39), Rgb(11, 11, 0));
    EXPECT_EQ(*b.faceSurface().point(59, 0), Rgb(1, 1, 0));
    EXPECT_EQ(*b.faceSurface().point(60, 0), Rgb(11, 1, 0));
}
