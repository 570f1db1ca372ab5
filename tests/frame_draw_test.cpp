// The frame's drawing pass on plain surfaces: the rectangle the sides leave, the corners, the shades,
// the five gradients, the six border styles and the caption's decorations, checked pixel by pixel
// against the numbers that define them.

#include "framedraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

using namespace kelvo;
using namespace kelvo::frame;

namespace {

constexpr OleColor kWhite = 0x00FFFFFF, kBlack = 0;

// A frame's surface as a new frame has it, but on white so that every drawn pixel shows.
Surface WhiteSurface(int width, int height) {
    Surface s(width, height, kWhite);
    s.setFont(FontValue{});
    return s;
}

// A look with nothing but what a test turns on: no caption, no border, no gradient.
FrameLook Bare() {
    FrameLook look = NewFrameLook();
    look.captionShow = false;
    look.showBorder = false;
    return look;
}

OleColor At(const Surface& s, int x, int y) { return s.point(x, y).value_or(-1); }

OleColor Grey(int v) { return Rgb(v, v, v); }

}  // namespace

TEST(FrameSides, EachSettingLeavesTheSidesItNames) {
    // 100 × 150 with BorderSize 2: a push is 10 pixels.
    struct Case {
        std::int32_t sides;
        FrameRect rect;
    };
    const Case cases[] = {
        {0, {0, 0, 99, 149}},     {1, {0, 0, 99, 0}},       {2, {0, 149, 99, 149}},    {3, {0, 0, 0, 149}},
        {4, {99, 0, 99, 149}},    {5, {-10, 0, 109, 149}},  {6, {0, -10, 99, 159}},    {7, {0, 0, 109, 159}},
        {8, {-10, 0, 99, 159}},   {9, {0, -10, 109, 149}},  {10, {-10, -10, 99, 149}}, {11, {0, 0, 99, 149}},
        {-1, {0, 0, 99, 149}},
    };
    for (const Case& c : cases) EXPECT_EQ(SidesRect(c.sides, 2, 100, 150), c.rect) << "BorderSides " << c.sides;
    // Five times 6554 is beyond 16 bits: the push fails and the sides stay on the surface.
    EXPECT_EQ(SidesRect(5, 6554, 100, 150), (FrameRect{0, 0, 99, 149}));
    EXPECT_EQ(SidesRect(5, 6553, 100, 150), (FrameRect{-32765, 0, 32864, 149}));
}

TEST(FrameCorners, AreFiveHundredthsOfTheSizeTimesRoundSize) {
    EXPECT_EQ(CornerEllipse(true, 10, 100, 150), QSize(2, 3));
    EXPECT_EQ(CornerEllipse(true, 30, 200, 150), QSize(12, 9));
    EXPECT_EQ(CornerEllipse(false, 30, 200, 150), QSize(0, 0));
    EXPECT_EQ(CornerEllipse(true, std::nan(""), 200, 150), QSize(0, 0));
}

TEST(FrameShades, CustomShadesAreClampedPerChannelAndSystemOnesAreTheButtonColours) {
    const Shades custom = FrameShades(true, Rgb(240, 240, 240));
    EXPECT_EQ(custom.light, Rgb(255, 255, 255));
    EXPECT_EQ(custom.mid, Rgb(240, 240, 240));
    EXPECT_EQ(custom.dark, Rgb(185, 185, 185));
    EXPECT_EQ(custom.edge, Rgb(240, 240, 240));
    EXPECT_EQ(FrameShades(true, Rgb(10, 100, 250)), (Shades{Rgb(65, 155, 255), Rgb(10, 100, 250), Rgb(0, 45, 195), Rgb(10, 100, 250)}));
    // A system colour translates first.
    EXPECT_EQ(FrameShades(true, kSystemColorFlag | 16).mid, Rgb(160, 160, 160));
    EXPECT_EQ(FrameShades(false, Rgb(1, 2, 3)), (Shades{Rgb(255, 255, 255), Rgb(240, 240, 240), Rgb(160, 160, 160), 0}));
}

// ----- Gradients.

TEST(FrameGradient, LinearGradientsRunFromColourOneAndGradientSizeScalesTheRun) {
    // Red 0 to 200 over 100 pixels: at GradientSize 3 each pixel adds 2; at 6 it adds 4 and stops at 255.
    struct Case {
        std::int32_t kind;
        double size;
        int at;
        int red;
    };
    const Case cases[] = {
        {0, 3, 0, 0}, {0, 3, 50, 100}, {0, 3, 99, 198}, {0, 6, 50, 200}, {0, 6, 70, 255}, {0, 1.5, 99, 99},
        {0, -3, 99, 0}, {1, 3, 25, 50}, {1, 6, 99, 255},
    };
    for (const Case& c : cases) {
        Surface s = WhiteSurface(100, 100);
        PaintFrameGradient(s, Rgb(0, 90, 30), Rgb(200, 90, 0), c.kind, c.size);
        const int x = c.kind == 0 ? c.at : 40, y = c.kind == 0 ? 40 : c.at;
        // Blue falls 30 to 0 as red rises, at the same rate scaled by the size; green stays.
        const int blue = ClampByte(RoundEven(30 - c.at * 30.0 / 100 * c.size / 3));
        EXPECT_EQ(At(s, x, y), Rgb(c.red, 90, blue)) << "kind " << c.kind << " size " << c.size << " at " << c.at;
        EXPECT_EQ(s.drawWidth(), 1);
    }
}

TEST(FrameGradient, BandedGradientsRepeatTheRunEveryGradientSizePixels) {
    // Ten bands of 10 rows on a surface 100 high, each running from colour1 towards colour2.
    Surface rows = WhiteSurface(60, 100);
    PaintFrameGradient(rows, Rgb(0, 0, 0), Rgb(200, 100, 50), 3, 10);
    for (int y = 0; y < 100; ++y) {
        const int t = (10 * y) % 100;
        ASSERT_EQ(At(rows, 30, y), Rgb(RoundEven(t * 2.0), RoundEven(t * 1.0), RoundEven(t * 0.5))) << "row " << y;
    }
    // Columns, falling from colour1: 80 wide with bands of 20 columns, t = 4x mod 80.
    Surface columns = WhiteSurface(80, 30);
    PaintFrameGradient(columns, Rgb(160, 0, 0), Rgb(0, 0, 0), 4, 20);
    for (int x = 0; x < 80; ++x) ASSERT_EQ(At(columns, x, 10), Rgb(160 - (4 * x) % 80 * 2, 0, 0)) << "column " << x;
    // A band size of 0 cannot place a row in its band: every row stays at colour1.
    Surface none = WhiteSurface(20, 20);
    PaintFrameGradient(none, Rgb(7, 8, 9), Rgb(200, 200, 200), 3, 0);
    EXPECT_EQ(At(none, 10, 19), Rgb(7, 8, 9));
}

TEST(FrameGradient, RingsColourEachPixelByTheLastTwoPixelCircleThatReachesIt) {
    // 60 × 40: rings up to radius 60 about (30, 20); grey 0 up by 1 per ring at GradientSize 3.
    Surface s = WhiteSurface(60, 40);
    PaintFrameGradient(s, Grey(0), Grey(60), 2, 3);
    EXPECT_EQ(s.drawWidth(), 2);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            // A pixel d from the centre lies within one pixel of circles floor(d) and floor(d) + 1;
            // the larger is drawn later.
            const double d = std::hypot(x + 0.5 - 30, y + 0.5 - 20);
            ASSERT_EQ(At(s, x, y), Grey(int(d) + 1)) << x << ", " << y;
        }
    }
    // The four corners mirror each other.
    EXPECT_EQ(At(s, 0, 0), At(s, 59, 39));
    EXPECT_EQ(At(s, 59, 0), At(s, 0, 39));
}

// The straight gradients in a pen of any width a pass carried in are exactly their lines drawn one
// by one in that pen, the last over the others, lines wider than the surface among them.
TEST(FrameGradient, StraightGradientsInAWidePenAreTheirLinesDrawnOneByOne) {
    const QSize sizes[] = {{37, 23}, {23, 37}, {1, 9}};
    for (const QSize size : sizes) {
        for (const std::int32_t kind : {0, 1, 3, 4}) {
            for (const int pen : {1, 2, 3, 4, 7, 10, 25, 46, 47, 80, 32767}) {
                SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << ", kind " << kind << ", pen " << pen);
                const GradientLines lines = StraightGradientLines(Rgb(0, 90, 30), Rgb(250, 10, 200), kind, 5, size.width(), size.height());
                ASSERT_FALSE(lines.colours.empty());
                Surface drawn = WhiteSurface(size.width(), size.height());
                drawn.setDrawWidth(pen);
                Surface oneByOne = drawn;
                PaintFrameGradient(drawn, Rgb(0, 90, 30), Rgb(250, 10, 200), kind, 5);
                {
                    Surface::LineRun run(oneByOne);
                    const double sw = size.width(), sh = size.height();
                    for (std::size_t i = 0; i < lines.colours.size(); ++i) {
                        if (lines.columns) run.line(double(i), 0, double(i), sh, lines.colours[i]);
                        else run.line(0, double(i), sw, double(i), lines.colours[i]);
                    }
                }
                ASSERT_EQ(drawn.image(), oneByOne.image());
                EXPECT_EQ(drawn.drawWidth(), pen);
            }
        }
    }
}

TEST(FrameGradient, OtherKindsDrawNothing) {
    for (std::int32_t kind : {5, -1, 1000}) {
        Surface s = WhiteSurface(10, 10);
        PaintFrameGradient(s, kBlack, kBlack, kind, 3);
        EXPECT_EQ(At(s, 5, 5), kWhite) << kind;
    }
}

TEST(FramePass, NoGradientUnderAPicture) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    Surface s = WhiteSurface(20, 20);
    s.setPicture(Picture(picture));
    FrameLook look = Bare();
    look.gradientFill = true;
    DrawFrame(s, look);
    EXPECT_EQ(At(s, 3, 3), Rgb(10, 20, 30));
    EXPECT_EQ(At(s, 0, 15), kWhite);
    // An empty picture is no picture: the gradient starts at colour1 in the first column.
    s.setPicture(Picture());
    DrawFrame(s, look);
    EXPECT_EQ(At(s, 0, 15), Rgb(255, 0, 255));
}

// ----- Borders.

TEST(FrameBorder, TheGlowDarkensTenPerChannelPerRingOutwards) {
    Surface s = WhiteSurface(40, 30);
    FrameLook look = Bare();
    look.showBorder = true;
    look.borderStyle = FrameBorderStyle::Border_Glow;
    look.borderSize = 3;
    look.useCustomColor = true;
    look.borderColor = Grey(100);
    DrawFrame(s, look);
    // Each ring is three pixels wide inside its rectangle; the outer ones are drawn last.
    EXPECT_EQ(At(s, 0, 15), Grey(70));
    EXPECT_EQ(At(s, 2, 15), Grey(70));
    EXPECT_EQ(At(s, 3, 15), Grey(80));
    EXPECT_EQ(At(s, 4, 15), Grey(90));
    EXPECT_EQ(At(s, 5, 15), Grey(100));
    EXPECT_EQ(At(s, 6, 15), kWhite);
    EXPECT_EQ(At(s, 20, 0), Grey(70));
    EXPECT_EQ(At(s, 20, 5), Grey(100));
    // The pass leaves the last ring's colour and the border's width.
    EXPECT_EQ(s.foreColor(), Grey(70));
    EXPECT_EQ(s.drawWidth(), 3);
}

TEST(FrameBorder, StylesDrawTheirShadesOnTheFrameRectangle) {
    // Custom shades of 100: light 155, mid 100, dark 45, on a 20 × 20 surface (R = B = 19).
    struct Probe {
        int x, y;
        OleColor colour;
    };
    struct Case {
        std::int32_t style;
        std::vector<Probe> probes;
    };
    const OleColor light = Grey(155), mid = Grey(100), dark = Grey(45);
    const Case cases[] = {
        // mid (0, 0, 18, 18), light (1, 1, 18, 18), dark (1, 1, 19, 19)
        {0, {{0, 10, mid}, {1, 10, dark}, {10, 0, mid}, {10, 1, dark}, {17, 10, light}, {18, 10, dark}, {19, 10, kWhite}}},
        // mid (0, 0, 18, 18), light (2, 2, 20, 20), dark (1, 1, 19, 19)
        {1, {{0, 10, mid}, {1, 10, dark}, {2, 10, light}, {17, 10, mid}, {18, 10, dark}, {19, 10, light}}},
        // mid (0, 0, 18, 18), light (2, 2, 20, 20), dark (2, 2, 22, 22)
        {2, {{0, 10, mid}, {1, 10, kWhite}, {2, 10, dark}, {17, 10, mid}, {19, 10, light}}},
        // mid (0, 0, 18, 18), dark (1, 1, 19, 19)
        {3, {{0, 10, mid}, {1, 10, dark}, {17, 10, mid}, {18, 10, dark}, {19, 10, kWhite}}},
        // mid (0, 0, 20, 20)
        {4, {{0, 10, mid}, {1, 10, kWhite}, {19, 10, mid}, {10, 19, mid}}},
        {6, {{0, 10, kWhite}, {19, 19, kWhite}}},
    };
    for (const Case& c : cases) {
        Surface s = WhiteSurface(20, 20);
        FrameLook look = Bare();
        look.showBorder = true;
        look.useCustomColor = true;
        look.borderColor = Grey(100);
        look.borderStyle = c.style;
        DrawFrame(s, look);
        for (const Probe& p : c.probes) EXPECT_EQ(At(s, p.x, p.y), p.colour) << "style " << c.style << " at " << p.x << ", " << p.y;
    }
}

TEST(FrameBorder, HiddenSidesLeaveOneLineOrPushTheOthersOffTheSurface) {
    FrameLook look = Bare();
    look.showBorder = true;
    look.useCustomColor = true;
    look.borderColor = Grey(100);
    look.borderStyle = FrameBorderStyle::Border_Single;
    // Top only: a line along the top row, nothing at the sides or the bottom.
    look.borderSides = BorderSides::Sides_Top;
    Surface top = WhiteSurface(30, 20);
    DrawFrame(top, look);
    EXPECT_EQ(At(top, 15, 0), Grey(100));
    EXPECT_EQ(At(top, 0, 10), kWhite);
    EXPECT_EQ(At(top, 15, 19), kWhite);
    // Top and bottom with BorderSize 2: the sides lie 10 pixels off the surface.
    look.borderSides = BorderSides::Sides_TopBottom;
    look.borderSize = 2;
    Surface both = WhiteSurface(30, 20);
    DrawFrame(both, look);
    EXPECT_EQ(At(both, 15, 0), Grey(100));
    EXPECT_EQ(At(both, 15, 1), Grey(100));
    EXPECT_EQ(At(both, 15, 19), Grey(100));
    EXPECT_EQ(At(both, 0, 10), kWhite);
    EXPECT_EQ(At(both, 29, 10), kWhite);
}

TEST(FrameBorder, RoundedCornersUseTheCornerEllipse) {
    FrameLook look = Bare();
    look.showBorder = true;
    look.useCustomColor = true;
    look.borderColor = kBlack;
    look.borderStyle = FrameBorderStyle::Border_Single;
    look.roundBorder = true;
    look.roundSize = 100;  // a fifth of each side: 20 × 20 on 100 × 100
    Surface s = WhiteSurface(100, 100);
    DrawFrame(s, look);
    EXPECT_EQ(At(s, 0, 0), kWhite);
    EXPECT_EQ(At(s, 0, 50), kBlack);
    EXPECT_EQ(At(s, 50, 99), kBlack);
    // The corners mirror each other.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(At(s, i, 0), At(s, 99 - i, 99)) << i;
        EXPECT_EQ(At(s, 0, i), At(s, 99, i)) << i;
    }
}

// ----- Caption.

class FrameCaption : public ::testing::Test {
protected:
    // A 200 × 100 frame with a plain single border in custom grey 100 and the caption shown.
    FrameLook look() const {
        FrameLook l = Bare();
        l.captionShow = true;
        l.showBorder = true;
        l.useCustomColor = true;
        l.borderColor = Grey(100);
        l.borderStyle = FrameBorderStyle::Border_Single;
        return l;
    }
    Surface draw(const FrameLook& l) {
        Surface s = WhiteSurface(200, 100);
        DrawFrame(s, l);
        return s;
    }
    CaptionMetrics metrics(const FrameLook& l) const { return MeasureCaption(FontValue{}, l.caption, l.borderSize); }
};

TEST_F(FrameCaption, MeasuresInTheSurfacesFont) {
    const CaptionMetrics m = MeasureCaption(FontValue{}, QStringLiteral("Kelvo Frame"), 2);
    EXPECT_GT(m.th, 8);
    EXPECT_EQ(m.h2, m.th + 4);
    EXPECT_EQ(m.h3, m.th + 5);
    EXPECT_GT(m.w4, m.w3);
    EXPECT_GT(m.w3, MeasureText(FontValue{}, QStringLiteral("Kelvo Frame")).width());
    // A larger face measures larger.
    FontValue big;
    big.size = 16;
    EXPECT_GT(MeasureCaption(big, QStringLiteral("Kelvo Frame"), 2).th, m.th);
    EXPECT_EQ(MeasureCaption(FontValue{}, QStringLiteral("two\nlines"), 0).th, 2 * m.th);
}

// The tab and the gap measure the caption as it stands: an "&" is as wide as the character.
TEST_F(FrameCaption, TheTabAndGapWidthsCountEveryAmpersand) {
    const FontValue font;
    const auto literal = [&](const char* text) { return double(MeasureText(font, QString::fromUtf8(text)).width()); };
    const struct {
        const char* caption;
        const char* asItStands;  // the same text for a measure that takes "&" as a marker
    } cases[] = {{"A&B", "A&&B"}, {"&&", "&&&&"}, {"Save&", "Save&&"}, {"&", "&&"}};
    for (const auto& c : cases) {
        const CaptionMetrics m = MeasureCaption(font, QString::fromUtf8(c.caption), 1);
        EXPECT_EQ(m.w3, literal((std::string("   ") + c.asItStands).c_str())) << c.caption;
        EXPECT_EQ(m.w4, literal((std::string("    ") + c.asItStands).c_str())) << c.caption;
    }
    EXPECT_GT(MeasureCaption(font, QStringLiteral("A&B"), 1).w3, MeasureCaption(font, QStringLiteral("AB"), 1).w3);
}

TEST_F(FrameCaption, FormatsAndRectanglesFollowTheAlignmentAndBorderSize) {
    EXPECT_EQ(CaptionFormat(0), 0x14u);
    EXPECT_EQ(CaptionFormat(1), 0x16u);
    EXPECT_EQ(CaptionFormat(2), 0x15u);
    EXPECT_EQ(CaptionFormat(3), 0u);
    EXPECT_EQ(CaptionTextRect(200, 1, 13), (EdgeRect{7, 3, 193, 16}));
    EXPECT_EQ(CaptionShadowRect(200, 1, 13), (EdgeRect{8, 4, 194, 17}));
}

TEST_F(FrameCaption, TheEtchedLineLiesBelowTheTextInDarkThenLight) {
    FrameLook l = look();
    l.captionStyle = CaptionStyle::Caption_Etched;
    const int th = int(metrics(l).th);
    const Surface s = draw(l);
    EXPECT_EQ(At(s, 150, th + 3), Grey(45));
    EXPECT_EQ(At(s, 150, th + 4), Grey(155));
    EXPECT_EQ(At(s, 150, th + 2), kWhite);
    EXPECT_EQ(At(s, 150, th + 5), kWhite);
}

TEST_F(FrameCaption, ARingsGradientLeavesCaptionLinesTwoPixelsWideForTheNextPass) {
    FrameLook rings = Bare();
    rings.gradientFill = true;
    rings.gradientType = FrameGradient::Gradient_Rings;
    FrameLook etched = look();
    etched.showBorder = false;
    etched.captionStyle = CaptionStyle::Caption_Etched;
    const int th = int(metrics(etched).th);

    Surface s = WhiteSurface(200, 100);
    DrawFrame(s, rings);
    ASSERT_EQ(s.drawWidth(), 2);
    DrawFrame(s, etched);
    // Two pixels wide: the dark line covers the row above its own, the light one the dark one's.
    EXPECT_EQ(At(s, 150, th + 2), Grey(45));
    EXPECT_EQ(At(s, 150, th + 3), Grey(155));
    EXPECT_EQ(At(s, 150, th + 4), Grey(155));
    // A border of BorderSize 1 sets the width back before the pass after it.
    etched.showBorder = true;
    DrawFrame(s, etched);
    EXPECT_EQ(s.drawWidth(), 1);
    DrawFrame(s, etched);
    EXPECT_EQ(At(s, 150, th + 2), kWhite);
    EXPECT_EQ(At(s, 150, th + 3), Grey(45));
}

TEST_F(FrameCaption, TheTitleBarFillsTheTopInTheEdgeColour) {
    FrameLook l = look();
    l.captionStyle = CaptionStyle::Caption_TitleBar;
    const CaptionMetrics m = metrics(l);
    const Surface s = draw(l);
    EXPECT_EQ(At(s, 190, 2), Grey(100));
    EXPECT_EQ(At(s, 190, int(m.h2)), Grey(100));
    EXPECT_EQ(At(s, 190, int(m.h3)), Grey(155));
    EXPECT_EQ(At(s, 190, int(m.h3) + 1), kWhite);
}

TEST_F(FrameCaption, TheTabIsW3WideAndH2HighWithASlopingSide) {
    for (std::int32_t alignment : {0, 1, 2}) {
        FrameLook l = look();
        l.captionStyle = CaptionStyle::Caption_Tab;
        l.alignment = alignment;
        const CaptionMetrics m = metrics(l);
        const int w3 = int(m.w3), h3 = int(m.h3);
        const Surface s = draw(l);
        const int c = RoundEven(200 - m.w4) / 2;
        // Below the strip along the top (rows 0 to BorderSize + 2), row i of the tab reaches
        // H3 − i pixels past the block, which ends at row H2.
        for (int i = 4; i <= h3; ++i) {
            const int reach = h3 - i;
            switch (alignment) {
            case 0:
                EXPECT_EQ(At(s, w3 + reach - 1, i), i < h3 ? Grey(100) : kWhite) << "left, row " << i;
                EXPECT_EQ(At(s, w3 + reach, i), kWhite) << "left, row " << i;
                break;
            case 1:
                EXPECT_EQ(At(s, 200 - w3 - reach, i), i < h3 ? Grey(100) : kWhite) << "right, row " << i;
                EXPECT_EQ(At(s, 200 - w3 - reach - 1, i), kWhite) << "right, row " << i;
                break;
            default:
                // Both sides slope, so the last row still spans the block's width.
                EXPECT_EQ(At(s, c - reach, i), Grey(100)) << "centre, row " << i;
                EXPECT_EQ(At(s, c - reach - 1, i), kWhite) << "centre, row " << i;
                EXPECT_EQ(At(s, c + w3 + reach - 1, i), Grey(100)) << "centre, row " << i;
                EXPECT_EQ(At(s, c + w3 + reach, i), kWhite) << "centre, row " << i;
                break;
            }
        }
        // The strip along the top.
        EXPECT_EQ(At(s, 2, 3), Grey(100)) << alignment;
    }
}

TEST_F(FrameCaption, TheCaptionSitsInAGapOfTheLoweredTopLine) {
    FrameLook l = look();
    l.captionStyle = CaptionStyle::Caption_InBorder;
    l.alignment = FrameAlignment::Align_Center;
    const CaptionMetrics m = metrics(l);
    const int top = RoundEven(m.th / 2 + 1 + 2);
    const int c = RoundEven(200 - m.w4) / 2;
    Surface s = WhiteSurface(200, 100);
    s.setBackColor(Grey(230));  // the gap is cut in the back colour
    DrawFrame(s, l);
    EXPECT_EQ(At(s, 10, top), Grey(100));
    EXPECT_EQ(At(s, c + 2, top), Grey(100));
    EXPECT_EQ(At(s, c + 3, top), Grey(230));
    EXPECT_EQ(At(s, c + 4, top), Grey(230));
    EXPECT_EQ(At(s, c + int(m.w3), top), Grey(230));
    EXPECT_EQ(At(s, c + int(m.w3) + 1, top), Grey(100));
    EXPECT_EQ(At(s, 190, top), Grey(100));
    EXPECT_EQ(At(s, 10, top - 1), Grey(230));
    // Left and right gaps.
    l.alignment = FrameAlignment::Align_Left;
    DrawFrame(s, l);
    EXPECT_EQ(At(s, 4, top), Grey(100));
    EXPECT_EQ(At(s, 5, top), Grey(230));
    EXPECT_EQ(At(s, 1 + int(m.w3) + 1, top), Grey(100));
    l.alignment = FrameAlignment::Align_Right;
    DrawFrame(s, l);
    EXPECT_EQ(At(s, 200 - int(m.w3) - 1, top), Grey(100));
    EXPECT_EQ(At(s, 200 - int(m.w3), top), Grey(230));
    EXPECT_EQ(At(s, 194, top), Grey(230));
    EXPECT_EQ(At(s, 195, top), Grey(100));
}

TEST_F(FrameCaption, AnUnknownAlignmentDrawsTheTextTopLeftWithNoTabOrGap) {
    for (std::int32_t style : {CaptionStyle::Caption_Tab, CaptionStyle::Caption_InBorder}) {
        FrameLook l = look();
        l.captionStyle = style;
        l.alignment = 3;
        const CaptionMetrics m = metrics(l);
        Surface s = WhiteSurface(200, 100);
        s.setBackColor(Grey(230));
        DrawFrame(s, l);
        const int lineRow = style == CaptionStyle::Caption_Tab ? 0 : RoundEven(m.th / 2 + 3);
        EXPECT_EQ(At(s, 100, 3), Grey(230)) << style;
        EXPECT_EQ(At(s, 5, lineRow), Grey(100)) << style;
        // The text starts at the rectangle's left.
        int firstInk = 200;
        for (int y = 3; y < 3 + int(m.th); ++y)
            for (int x = 1; x < 200; ++x)
                if (At(s, x, y) != Grey(230) && At(s, x, y) != Grey(100)) firstInk = std::min(firstInk, x);
        EXPECT_LT(firstInk, 12) << style;
    }
}

TEST_F(FrameCaption, TheShadowIsTheCaptionMovedOnePixelRightAndDown) {
    FrameLook plain = look();
    plain.showBorder = false;
    FrameLook shadowed = plain;
    shadowed.captionShadow = true;
    shadowed.captionShadowColor = 0x00999999;
    const Surface a = draw(plain), b = draw(shadowed);
    // Wherever the shadow shows, the caption has ink one pixel up and left; where it shows on
    // the bare background it is grey.
    int shown = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (At(b, x, y) == At(a, x, y)) continue;
            ++shown;
            EXPECT_NE(At(a, x - 1, y - 1), kWhite) << "shadow without caption ink up-left of " << x << ", " << y;
            if (At(a, x, y) == kWhite) {
                EXPECT_EQ(At(b, x, y) & 0xFF, At(b, x, y) >> 16) << "not grey at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(shown, 40);
}

TEST_F(FrameCaption, AHiddenCaptionDrawsNoTextAndStyleFourThenDrawsNoBorder) {
    for (std::int32_t style : {0, 1, 2, 3, 4}) {
        FrameLook l = look();
        l.captionShow = false;
        l.captionStyle = style;
        const Surface s = draw(l);
        bool ink = false;
        for (int y = 1; y < 99; ++y)
            for (int x = 1; x < 199; ++x) ink = ink || At(s, x, y) != kWhite;
        EXPECT_FALSE(ink) << "style " << style;
        EXPECT_EQ(At(s, 0, 50), style == 4 ? kWhite : Grey(100)) << "style " << style;
    }
}

TEST(FramePass, ATransparentFrameIsDrawnOverTheContainer) {
    QImage under(30, 20, QImage::Format_RGB32);
    under.fill(QColor(0, 128, 0));
    Surface s = WhiteSurface(30, 20);
    FrameLook look = Bare();
    look.showBorder = true;
    look.useCustomColor = true;
    look.borderColor = kBlack;
    look.borderStyle = FrameBorderStyle::Border_Single;
    DrawFrame(s, look, &under);
    EXPECT_EQ(At(s, 15, 10), Rgb(0, 128, 0));
    EXPECT_EQ(At(s, 0, 10), kBlack);
}

TEST(FramePass, HostileValuesDrawWithoutFailing) {
    // Sizes far beyond sense, real numbers that are not numbers and a caption of a megabyte: the
    // pass finishes and leaves the surface its size.
    QString huge;
    while (huge.size() < (1 << 20)) huge += QStringLiteral("Save &all && quit\nor &Cancel ");
    FrameLook look = NewFrameLook();
    look.caption = huge;
    look.captionStyle = CaptionStyle::Caption_Tab;
    look.borderStyle = FrameBorderStyle::Border_Glow;
    look.borderSize = 32767;
    look.roundBorder = true;
    look.roundSize = std::numeric_limits<double>::infinity();
    look.gradientFill = true;
    look.gradientType = FrameGradient::Gradient_BandsVertical;
    look.gradientSize = 1e-30;
    for (std::int32_t sides : {0, 1, 5}) {
        look.borderSides = sides;
        Surface s = WhiteSurface(50, 40);
        DrawFrame(s, look);
        EXPECT_EQ(s.image().size(), QSize(50, 40));
    }
    look.caption = QStringLiteral("Kelvo Frame");
    look.borderSize = -32768;
    look.gradientSize = std::nan("");
    look.gradientType = FrameGradient::Gradient_Rings;
    Surface s = WhiteSurface(50, 40);
    DrawFrame(s, look);
    Surface empty(0, 0);
    DrawFrame(empty, look);
    EXPECT_TRUE(empty.image().isNull() || empty.image().size().isEmpty());
}
