// Drawing the vertical scroller: fills, the drawn and themed parts, glows, flash and the theme
// images, on small surfaces with the pixels that show a fault asserted.

#include "raster.h"
#include "scrollerdraw.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvo;
using namespace kelvo::scroller;

namespace {

constexpr OleColor kMarker = 0x00FF00FF;  // a colour no fill in these tests produces

OleColor at(const Surface& s, int x, int y) { return *s.point(x, y); }
OleColor at(const QImage& image, int x, int y) { return *GetPixel(image, x, y); }
OleColor Grey(int v) { return Rgb(v, v, v); }

std::string rgbText(OleColor c) {
    return "RGB(" + std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," + std::to_string(BlueOf(c)) + ")";
}

ScrollerLayout Layout(std::int32_t mode, int width, int height, std::int32_t large = 20) {
    return *LayoutParts({mode, width, height, {255, 0}, 50, large}, {});
}

// Greys for the fills and a green found nowhere else for the glyphs.
ScrollerLook DrawnLook(std::int32_t barStyle = BarStyle::BarStripesH) {
    return {BarMode::BarModeDrawn, 0, {Grey(64), Grey(128), Rgb(0, 255, 0), barStyle}};
}

// The columns of row y holding colour c, as "first..last" runs.
std::string RunsOf(const Surface& s, int y, OleColor c) {
    std::string runs;
    for (int x = 0; x < s.width(); ++x) {
        if (at(s, x, y) != c || (x > 0 && at(s, x - 1, y) == c)) continue;
        int last = x;
        while (last + 1 < s.width() && at(s, last + 1, y) == c) ++last;
        if (!runs.empty()) runs += ' ';
        runs += std::to_string(x);
        runs += "..";
        runs += std::to_string(last);
    }
    return runs;
}

bool SameRow(const QImage& a, int ya, const QImage& b, int yb, int width = kThemeWidth) {
    for (int x = 0; x < width; ++x)
        if (a.pixel(x, ya) != b.pixel(x, yb)) return false;
    return true;
}

}  // namespace

TEST(PaintGradient, StripesAlternateWithTheHalfWayColourRoundedAsTheRowsFall) {
    // Over five rows: nearest(i · 5 / 2) mod 5 is 0, 2, 0, 3, 0 (2.5 rounds to 2, 7.5 to 8).
    Surface rows(3, 5, kMarker);
    PaintGradient(rows, Rgb(0, 0, 0), Rgb(100, 50, 10), BarStyle::BarStripesH);
    const OleColor expected[] = {Rgb(0, 0, 0), Rgb(40, 20, 4), Rgb(0, 0, 0), Rgb(60, 30, 6), Rgb(0, 0, 0)};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(rgbText(at(rows, x, y)), rgbText(expected[y])) << x << "," << y;

    Surface columns(5, 2, kMarker);
    PaintGradient(columns, Rgb(0, 0, 0), Rgb(100, 50, 10), BarStyle::BarStripesV);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(rgbText(at(columns, x, 1)), rgbText(expected[x])) << x;
}

TEST(PaintGradient, GradientsStepEachLineAndFallingChannelsStepDown) {
    const OleColor expected[] = {Rgb(200, 0, 8), Rgb(150, 25, 8), Rgb(100, 50, 8), Rgb(50, 75, 8)};
    Surface across(4, 2, kMarker);
    PaintGradient(across, Rgb(200, 0, 8), Rgb(0, 100, 8), BarStyle::BarGradientH);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(rgbText(at(across, x, y)), rgbText(expected[x])) << x << "," << y;
    Surface down(2, 4, kMarker);
    PaintGradient(down, Rgb(200, 0, 8), Rgb(0, 100, 8), BarStyle::BarGradientV);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(rgbText(at(down, 1, y)), rgbText(expected[y])) << y;

    for (int kind : {5, -1, 99}) {
        Surface untouched(4, 4, kMarker);
        PaintGradient(untouched, 0, 0x00FFFFFF, kind);
        EXPECT_EQ(RunsOf(untouched, 2, kMarker), "0..3") << kind;
    }
    Surface empty(0, 7, kMarker);  // no pixels, nothing to divide by: no crash
    PaintGradient(empty, 0, 0x00FFFFFF, BarStyle::BarStripesV);
    PaintGradient(empty, 0, 0x00FFFFFF, BarStyle::BarRadial);
}

TEST(PaintGradient, TheFlatThumbRisesByFourAtTheFullRadius) {
    // BarFlat: both colours BarColor1 + 30 of preset 6; the step is 2 · |0 − 2| ÷ R = 4 ÷ 30.
    const OleColor centre = Rgb(233, 237, 241);
    Surface s(30, 10, kMarker);
    PaintGradient(s, centre, centre, BarStyle::BarRadial);
    const struct {
        int x, y, rise;
    } pixels[] = {
        {15, 5, 0},  // the centre, circle 0
        {15, 0, 1},  // circle 5: 0.67
        {0, 5, 2},   // circle 15: 2
        {0, 0, 2},   // circle 16 (15.8 from the middle): 2.13
        {29, 9, 2},  // circle 14
    };
    for (const auto& p : pixels)
        EXPECT_EQ(rgbText(at(s, p.x, p.y)), rgbText(Rgb(233 + p.rise, 237 + p.rise, 241 + p.rise))) << p.x << "," << p.y;
    // Each circle is one colour all round.
    EXPECT_EQ(at(s, 10, 5), at(s, 20, 5));
    EXPECT_EQ(at(s, 15, 0), at(s, 10, 5));
}

TEST(PaintGradient, RadialChannelsOvershootTheSecondColourAndClampToAByte) {
    // Red falls by 2 · 248 ÷ 21 per circle and is spent by circle 11; green and blue rise by 4 ÷ 21.
    Surface s(21, 21, kMarker);
    PaintGradient(s, Rgb(250, 10, 128), Rgb(0, 10, 128), BarStyle::BarRadial);
    EXPECT_EQ(rgbText(at(s, 10, 10)), rgbText(Rgb(250, 10, 128)));
    EXPECT_EQ(rgbText(at(s, 0, 10)), rgbText(Rgb(14, 12, 130)));  // circle 10: 250 − 236.2
    EXPECT_EQ(rgbText(at(s, 0, 0)), rgbText(Rgb(0, 13, 131)));    // circle 14: clamped at 0
}

TEST(DrawScrollerDrawn, TrackHasItsOutlineTheLinesBesideTheArrowsAndAGradientAcross) {
    ScrollerSurfaces parts;
    const ScrollerLayout layout = Layout(BarMode::BarModeDrawn, 15, 200);
    ASSERT_TRUE(DrawScroller(parts, DrawnLook(), layout).ok());
    const Surface& back = parts.back;
    ASSERT_EQ(back.width(), 15);
    ASSERT_EQ(back.height(), 200);
    for (auto [x, y] : {std::pair{0, 0}, {14, 0}, {0, 199}, {14, 199}, {0, 100}, {14, 100}, {7, 199}})
        EXPECT_EQ(rgbText(at(back, x, y)), rgbText(Grey(64))) << x << "," << y;
    // Below the top arrow (its height + 1) and above the bottom one (its top − 1), in BarColor1 + 10
    // across the outline.
    EXPECT_EQ(RunsOf(back, 16, Grey(74)), "0..14");
    EXPECT_EQ(RunsOf(back, 183, Grey(74)), "0..14");
    // Across the track from BarColor1 + 30 to BarColor2 + 30 over 15 columns: 94 + x · 64 / 15.
    for (int x : {1, 5, 13}) EXPECT_EQ(rgbText(at(back, x, 100)), rgbText(Grey(RoundEven(94 + x * 64.0 / 15)))) << x;
}

TEST(DrawScrollerDrawn, ArrowGlyphsHaveALineForEachWholeStepOfTheGlyphSize) {
    // 15 wide: buttons of 13 × 15, glyph size 4: lines i = 0..4 from row 15 \ 4 + i (top) and
    // 45 \ 4 − i (bottom), each 2i pixels from 6 − i; line 0 is empty.
    ScrollerSurfaces wide;
    ASSERT_TRUE(DrawScroller(wide, DrawnLook(), Layout(BarMode::BarModeDrawn, 15, 200)).ok());
    const OleColor glyph = Rgb(0, 255, 0);
    const char* spans[] = {"", "5..6", "4..7", "3..8", "2..9"};
    for (int y = 0; y < 15; ++y) {
        const int up = y - 3, down = 11 - y;
        EXPECT_EQ(RunsOf(wide.box1, y, glyph), up >= 0 && up <= 4 ? spans[up] : "") << "top arrow row " << y;
        EXPECT_EQ(RunsOf(wide.box2, y, glyph), down >= 0 && down <= 4 ? spans[down] : "") << "bottom arrow row " << y;
    }
    // 9 wide: buttons of 7, glyph size 2.8: lines 0, 1, 2 about column 3.
    ScrollerSurfaces narrow;
    ASSERT_TRUE(DrawScroller(narrow, DrawnLook(), Layout(BarMode::BarModeDrawn, 9, 200)).ok());
    EXPECT_EQ(RunsOf(narrow.box1, 4, glyph), "2..3");
    EXPECT_EQ(RunsOf(narrow.box1, 5, glyph), "1..4");
    EXPECT_EQ(RunsOf(narrow.box1, 6, glyph), "");
}

TEST(DrawScrollerDrawn, ArrowsAndThumbHaveTheirHighlightsAndEdges) {
    ScrollerSurfaces parts;
    ASSERT_TRUE(DrawScroller(parts, DrawnLook(), Layout(BarMode::BarModeDrawn, 15, 200)).ok());
    const OleColor light = Grey(164), edge = Grey(84), outline = Grey(64);
    // Top arrow, 13 × 15: light top row and left column; the bottom row and the right column
    // drawn after them in BarColor1 + 20 take the corners they share.
    EXPECT_EQ(RunsOf(parts.box1, 0, light), "0..12");
    EXPECT_EQ(RunsOf(parts.box1, 14, edge), "0..12");
    EXPECT_EQ(at(parts.box1, 0, 7), light);
    EXPECT_EQ(at(parts.box1, 12, 7), edge);

    // Thumb, 13 × 13: outline to (W, H − 1), so its right edge lies outside and the last column
    // shows the fill; the light lines take the top row and the left column.
    const Surface& bar = parts.bar;
    ASSERT_EQ(bar.width(), 13);
    ASSERT_EQ(bar.height(), 13);
    EXPECT_EQ(RunsOf(bar, 0, light), "0..12");
    EXPECT_EQ(RunsOf(bar, 12, outline), "1..12");
    EXPECT_EQ(at(bar, 0, 12), light);
    // Stripes over 13 rows from BarColor2 + 50 (178) towards BarColor1 + 30 (94): row 6 has t = 0,
    // row 5 has t = nearest(32.5) mod 13 = 6, 178 − 6 · 84 / 13.
    EXPECT_EQ(rgbText(at(bar, 12, 6)), rgbText(Grey(178)));
    EXPECT_EQ(rgbText(at(bar, 12, 5)), rgbText(Grey(RoundEven(178 - 6 * 84.0 / 13))));
}

TEST(DrawScrollerDrawn, TheFlatStyleFillsFromBarColor1AndUnknownStylesLeaveTheThumbClear) {
    ScrollerSurfaces flat;
    ScrollerLook look = DrawnLook(BarStyle::BarFlat);
    look.colours.barColor1 = 0x00D3CFCB;
    ASSERT_TRUE(DrawScroller(flat, look, Layout(BarMode::BarModeDrawn, 15, 200)).ok());
    EXPECT_EQ(rgbText(at(flat.bar, 13 / 2, 13 / 2)), rgbText(Rgb(233, 237, 241)));

    ScrollerSurfaces none;
    ASSERT_TRUE(DrawScroller(none, DrawnLook(6), Layout(BarMode::BarModeDrawn, 15, 200)).ok());
    EXPECT_EQ(at(none.bar, 6, 6), *TranslateColor(none.bar.backColor()));
}

TEST(DrawScrollerOtherModes, AnyOtherModeLeavesEveryPartCleared) {
    ScrollerSurfaces parts;
    ScrollerLook look = DrawnLook();
    look.barMode = 2;
    const ScrollerLayout layout = *LayoutParts({2, 15, 200, {}, 50, 20}, Layout(BarMode::BarModeDrawn, 15, 200));
    ASSERT_TRUE(DrawScroller(parts, look, layout).ok());
    for (Surface* s : {&parts.back, &parts.box1, &parts.box2, &parts.bar}) {
        const OleColor background = *TranslateColor(s->backColor());
        ASSERT_GT(s->width(), 0);
        for (int y = 0; y < s->height(); ++y) ASSERT_EQ(RunsOf(*s, y, background), "0.." + std::to_string(s->width() - 1)) << y;
    }
}

TEST(DrawScrollerThemed, PartsAreCutFromTheThemeImage) {
    const int theme = 4;
    const QImage image = *ThemeImage(theme);
    ScrollerSurfaces parts;
    // 166 · 62 / 256 = 40.2: a 40-row thumb with its grip at row 15 and its bottom cap at row 30.
    const ScrollerLayout layout = Layout(BarMode::BarModeTheme, 30, 200, 62);
    ASSERT_EQ(layout.bar.height, 40);
    ASSERT_TRUE(DrawScroller(parts, {BarMode::BarModeTheme, theme, {}}, layout).ok());
    EXPECT_EQ(parts.picDup, image);

    for (int y = 0; y < 17; ++y) EXPECT_TRUE(SameRow(parts.box1.image(), y, image, y)) << y;
    // The bottom arrow's 16 rows are stretched over 17.
    EXPECT_TRUE(SameRow(parts.box2.image(), 0, image, 51));
    EXPECT_TRUE(SameRow(parts.box2.image(), 16, image, 66));
    EXPECT_TRUE(SameRow(parts.back.image(), 0, image, 18));
    EXPECT_TRUE(SameRow(parts.back.image(), 199, image, 20));

    for (int y = 0; y < 40; ++y) {
        const int source = y < 10 ? 21 + y : y >= 15 && y < 25 ? 31 + (y - 15) : y >= 30 ? 40 + (y - 30) : 28;
        EXPECT_TRUE(SameRow(parts.bar.image(), y, image, source)) << "thumb row " << y << " from " << source;
    }
}

TEST(DrawScrollerThemed, AThemeThatDoesNotExistIsReportedAndTheLastOneStays) {
    ScrollerSurfaces parts;
    const ScrollerLayout layout = Layout(BarMode::BarModeTheme, 17, 120);
    ASSERT_TRUE(DrawScroller(parts, {BarMode::BarModeTheme, 6, {}}, layout).ok());
    for (int index : {8, -1}) {
        const Status drawn = DrawScroller(parts, {BarMode::BarModeTheme, index, {}}, layout);
        ASSERT_FALSE(drawn.ok());
        EXPECT_TRUE(drawn.error().contains(QString::number(index))) << qPrintable(drawn.error());
        EXPECT_EQ(parts.picDup, *ThemeImage(6));
        EXPECT_TRUE(SameRow(parts.box1.image(), 3, *ThemeImage(6), 3));
    }
}

TEST(ThemeImages, EightImagesInTheRowLayoutWithSeamlessThumbRows) {
    for (int i = 0; i < kThemeCount; ++i) {
        const auto theme = ThemeImage(i);
        ASSERT_TRUE(theme.ok()) << i << ": " << qPrintable(theme.error());
        const QImage& image = *theme;
        ASSERT_EQ(image.size(), QSize(kThemeImageWidth, kThemeImageHeight)) << i;
        for (int y = 0; y < kThemeImageHeight; ++y)
            for (int x = kThemeWidth; x < kThemeImageWidth; ++x) ASSERT_EQ(at(image, x, y), 0x00FFFFFF) << i << ": " << x << "," << y;
        // The body row is repeated down the whole thumb, so the plain rows of the caps and the
        // grip's first and last rows must be that same row, or the thumb shows seams.
        for (int y : {29, 30, 31, 40, 41, 42}) EXPECT_TRUE(SameRow(image, 28, image, y)) << "theme " << i << " row " << y;
        // And the themes differ from one another.
        if (i > 0) {
            EXPECT_NE(image, *ThemeImage(i - 1)) << i;
        }
    }
    EXPECT_FALSE(ThemeImage(kThemeCount).ok());
}

TEST(ScrollerGlow, ArrowFramesAddTheirShareOfTheThemesArrowFrameAfterFrame) {
    QImage dup(kThemeImageWidth, kThemeImageHeight, QImage::Format_RGB32);
    dup.fill(Qt::black);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) dup.setPixel(x, y, qRgb(255, 0, 0));
    for (int y = 51; y < 67; ++y)
        for (int x = 0; x < 17; ++x) dup.setPixel(x, y, qRgb(0, 0, 255));

    Surface top(17, 17, 0), bottom(17, 17, 0);
    const int expected[] = {0, 15, 45};  // adds 0, 15 and 30 of 255, each onto the last frame
    for (int frame = 0; frame < kArrowGlowFrames; ++frame) {
        ASSERT_TRUE(GlowArrowFrame(top, dup, Part::Box1, frame).ok());
        ASSERT_TRUE(GlowArrowFrame(bottom, dup, Part::Box2, frame).ok());
        EXPECT_EQ(rgbText(at(top, 8, 8)), rgbText(Rgb(expected[frame], 0, 0))) << frame;
        EXPECT_EQ(rgbText(at(bottom, 8, 16)), rgbText(Rgb(0, 0, expected[frame]))) << frame;
    }
    EXPECT_FALSE(GlowArrowFrame(top, dup, Part::Box1, 3).ok());

    // A bright arrow saturates instead of wrapping.
    Surface white(17, 17, 0x00FFFFFF);
    ASSERT_TRUE(GlowArrowFrame(white, dup, Part::Box1, 2).ok());
    EXPECT_EQ(at(white, 0, 0), 0x00FFFFFF);
}

TEST(ScrollerGlow, TheThumbGlowsWithItsBodyRowAndTheTrackFlashesWithItsTile) {
    QImage dup(kThemeImageWidth, kThemeImageHeight, QImage::Format_RGB32);
    dup.fill(Qt::black);
    for (int x = 0; x < 17; ++x) {
        dup.setPixel(x, 28, qRgb(255, 255, 255));
        for (int y = 18; y <= 20; ++y) dup.setPixel(x, y, qRgb(100, 200, 0));
    }
    Surface bar(13, 20, Grey(10));
    ASSERT_TRUE(GlowThumb(bar, dup).ok());
    for (int y : {0, 10, 19}) EXPECT_EQ(RunsOf(bar, y, Grey(25)), "0..12") << y;

    Surface back(17, 30, Grey(10));
    ASSERT_TRUE(FlashTrack(back, dup, 26).ok());
    // 100 · 26 / 255 = 10.2 and 200 · 26 / 255 = 20.4 added.
    EXPECT_EQ(RunsOf(back, 29, Rgb(20, 30, 10)), "0..16");
}

TEST(ComposeScroller, PartsLieOverTheTrackAtTheirNearestPixels) {
    ScrollerSurfaces parts;
    ScrollerLayout layout = Layout(BarMode::BarModeDrawn, 15, 200);
    layout.bar.top = 100.5;  // shown at 100, ties to even
    ASSERT_TRUE(DrawScroller(parts, DrawnLook(), layout).ok());
    const QImage shown = ComposeScroller(parts, layout);
    ASSERT_EQ(shown.size(), QSize(15, 200));
    EXPECT_EQ(at(shown, 0, 0), at(parts.back, 0, 0));
    EXPECT_EQ(at(shown, 1, 1), at(parts.box1, 0, 0));
    EXPECT_EQ(at(shown, 1, 100), at(parts.bar, 0, 0));
    EXPECT_EQ(at(shown, 1, 99), at(parts.back, 1, 99));
    EXPECT_EQ(at(shown, 13, 198), at(parts.box2, 12, 14));

    // Themed: 17 wide, and the bottom arrow's last row is cut off by the control's edge.
    ScrollerSurfaces themed;
    const ScrollerLayout t = Layout(BarMode::BarModeTheme, 40, 100);
    ASSERT_TRUE(DrawScroller(themed, {BarMode::BarModeTheme, 0, {}}, t).ok());
    const QImage themedShown = ComposeScroller(themed, t);
    EXPECT_EQ(themedShown.size(), QSize(17, 100));
    EXPECT_EQ(at(themedShown, 5, 99), at(themed.box2, 5, 15));
}

// At a fractional device ratio every measure of the layout rounds to the nearest device pixel
// (halves up, as the window system's backing store does), never down.
TEST(ScaledLayout, EveryMeasureRoundsToTheNearestDevicePixel) {
    ScrollerLayout logical;
    logical.controlWidth = 15;
    logical.controlHeight = 201;
    logical.back = {0, 0, 15, 201};
    logical.box1 = {1, 1, 13, 15};
    logical.box2 = {1, 185, 13, 15};
    logical.bar = {1, 17, 13, 15};
    const struct {
        double ratio;
        int fifteen, thirteen, twoHundredOne, one, oneHundredEightyFive, seventeen;
    } cases[] = {
        {1, 15, 13, 201, 1, 185, 17},
        {1.25, 19, 16, 251, 1, 231, 21},
        {1.5, 23, 20, 302, 2, 278, 26},
        {2, 30, 26, 402, 2, 370, 34},
        {3, 45, 39, 603, 3, 555, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const ScrollerLayout d = ScaledLayout(logical, c.ratio);
        EXPECT_EQ(d.controlWidth, c.fifteen);
        EXPECT_EQ(d.controlHeight, c.twoHundredOne);
        EXPECT_EQ(d.back, (PartBox{0, 0, c.fifteen, c.twoHundredOne}));
        EXPECT_EQ(d.box1, (PartBox{c.one, double(c.one), c.thirteen, c.fifteen}));
        EXPECT_EQ(d.box2, (PartBox{c.one, double(c.oneHundredEightyFive), c.thirteen, c.fifteen}));
        EXPECT_EQ(d.bar, (PartBox{c.one, double(c.seventeen), c.thirteen, c.fifteen}));
    }
}
