#include "gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kelvo;

namespace {

constexpr OleColor kMarker = 0x00FF00FF;  // a colour no test gradient produces

// The button's stock gradients: red to yellow when normal, green to yellow when pressed.
constexpr GradientChannels kNormal{255, 255, 0, 255, 0, 0};
constexpr GradientChannels kPressed{0, 255, 255, 255, 0, 0};

OleColor at(const Surface& s, int x, int y) { return *s.point(x, y); }

std::string rgbText(OleColor c) {
    return "RGB(" + std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," + std::to_string(BlueOf(c)) + ")";
}

// Ring by ring, as drawing n + 1 two-pixel circles would: every pixel whose centre lies within 1
// of radius i takes ring i's colour, and later rings paint over earlier ones.
QImage ringByRing(int w, int h, GradientChannels ch) {
    Surface s(w, h, kMarker);
    const double W = w, H = h;
    const int n = RoundEven(std::max(W, H));
    auto channel = [n](int from, int to, int i) {
        const double step = (to < from ? -1 : 1) * std::abs(from - to) / double(n);
        return ClampByte(RoundEven(from + i * step));
    };
    for (int i = 0; i <= n; ++i) {
        const QRgb colour = ToQRgb(Rgb(channel(ch.r1, ch.r2, i), channel(ch.g1, ch.g2, i), channel(ch.b1, ch.b2, i)));
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(s.image().scanLine(y));
            for (int x = 0; x < w; ++x) {
                const double dx = x + 0.5 - W / 2, dy = y + 0.5 - H / 2;
                if (std::abs(std::sqrt(dx * dx + dy * dy) - i) <= 1) row[x] = colour;
            }
        }
    }
    return s.image();
}

}  // namespace

TEST(DrawGradient, HorizontalStepsEachColumnFromTheFirstColourTowardsTheSecond) {
    Surface s(81, 5, kMarker);
    DrawGradient(s, GradientKind::Horizontal, kNormal);
    // Green rises 255/81 a column; column 81, off the surface, would be the full yellow.
    const struct { int x, green; } columns[] = {{0, 0}, {1, 3}, {2, 6}, {40, 126}, {80, 252}};
    for (const auto& c : columns)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(rgbText(at(s, c.x, y)), rgbText(Rgb(255, c.green, 0))) << c.x << "," << y;

    Surface pressed(81, 2, kMarker);
    DrawGradient(pressed, GradientKind::Horizontal, kPressed);
    for (const auto& c : columns) EXPECT_EQ(rgbText(at(pressed, c.x, 1)), rgbText(Rgb(c.green, 255, 0))) << c.x;
}

TEST(DrawGradient, VerticalStepsEachRowAndFallingChannelsStepDown) {
    Surface s(3, 81, kMarker);
    DrawGradient(s, GradientKind::Vertical, GradientChannels{255, 255, 255, 0, 0, 0});
    const struct { int y, green; } rows[] = {{0, 255}, {1, 252}, {40, 129}, {80, 3}};
    for (const auto& r : rows)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(rgbText(at(s, x, r.y)), rgbText(Rgb(255, r.green, 0))) << x << "," << r.y;
}

TEST(DrawGradient, ChannelsRoundHalvesToEvenAfterStepping) {
    // Over two columns column 1 sits half way: 2.5, 0.5 and 1.5.
    Surface s(2, 1, kMarker);
    DrawGradient(s, GradientKind::Horizontal, GradientChannels{0, 5, 0, 1, 0, 3});
    EXPECT_EQ(rgbText(at(s, 1, 0)), rgbText(Rgb(2, 0, 2)));

    // The step is a real number taken once: 255 / 200 is stored a shade under 1.275, so column 100
    // comes to a shade under 127.5 and rounds down, where 100 · 255 / 200 would give 128.
    Surface wide(200, 1, kMarker);
    DrawGradient(wide, GradientKind::Horizontal, GradientChannels{0, 255, 0, 0, 0, 0});
    EXPECT_EQ(RedOf(at(wide, 100, 0)), 127);
}

TEST(DrawGradient, EqualColoursGiveASolidFaceInEveryStyle) {
    const OleColor colour = Rgb(12, 200, 99);
    for (int style : {GradientKind::Horizontal, GradientKind::Vertical, GradientKind::Radial}) {
        Surface s(37, 14, kMarker);
        DrawGradient(s, style, GradientChannels{12, 12, 200, 200, 99, 99});
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 37; ++x) ASSERT_EQ(at(s, x, y), colour) << "style " << style << " at " << x << "," << y;
    }
}

TEST(DrawGradient, LinearStylesKeepThePenWidthAndRadialLeavesItAtTwo) {
    for (int style : {GradientKind::Horizontal, GradientKind::Vertical}) {
        Surface s(10, 6, kMarker);
        s.setDrawWidth(3);
        DrawGradient(s, style, kNormal);
        EXPECT_EQ(s.drawWidth(), 3) << "style " << style;
    }
    Surface radial(10, 6, kMarker);
    DrawGradient(radial, GradientKind::Radial, kNormal);
    EXPECT_EQ(radial.drawWidth(), 2);
}

TEST(DrawGradient, OtherStylesAndEmptySurfacesDrawNothing) {
    for (int style : {3, -1, 1000}) {
        Surface s(6, 4, kMarker);
        const QImage before = s.snapshot();
        DrawGradient(s, style, kNormal);
        EXPECT_EQ(s.image(), before) << "style " << style;
        EXPECT_EQ(s.drawWidth(), 1);
    }
    for (int style : {GradientKind::Horizontal, GradientKind::Vertical, GradientKind::Radial}) {
        Surface none;
        DrawGradient(none, style, kNormal);
        EXPECT_TRUE(none.image().isNull());
    }
}

TEST(DrawGradient, RadialMatchesTheRingByRingPaintingPixelForPixel) {
    // One red step per ring makes every ring's colour its own, so a pixel given a neighbouring ring
    // shows; green falls in fractional steps.
    const struct { int w, h; } sizes[] = {{81, 33}, {134, 50}, {1, 1}, {7, 200}, {300, 60}, {2, 2}, {40, 41}};
    for (const auto& size : sizes) {
        const int n = std::max(size.w, size.h);
        const GradientChannels ch{0, n, 255, 0, 40, 40};
        Surface s(size.w, size.h, kMarker);
        DrawGradient(s, GradientKind::Radial, ch);
        const QImage expected = ringByRing(size.w, size.h, ch);
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x)
                ASSERT_EQ(rgbText(at(s, x, y)), rgbText(FromQRgb(expected.pixel(x, y))))
                    << size.w << "x" << size.h << " at " << x << "," << y;
    }
}

TEST(DrawGradient, RadialCentresItsRingsOnTheMiddle) {
    // 81 × 33: 82 rings about (40.5, 16.5), the centre of pixel (40, 16), which lies in ring 1.
    Surface s(81, 33, kMarker);
    DrawGradient(s, GradientKind::Radial, GradientChannels{0, 81, 0, 0, 0, 0});
    EXPECT_EQ(RedOf(at(s, 40, 16)), 1);
    EXPECT_EQ(RedOf(at(s, 41, 16)), 2);   // d = 1: rings 0, 1 and 2 hold it
    EXPECT_EQ(RedOf(at(s, 40, 0)), 17);   // d = 16
    EXPECT_EQ(RedOf(at(s, 0, 0)), 44);    // d = 43.72
    EXPECT_EQ(at(s, 0, 0), at(s, 80, 0));
    EXPECT_EQ(at(s, 0, 0), at(s, 80, 32));
}
