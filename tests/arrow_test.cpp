// The drop-down arrow: where the drawing puts the triangle and the groove, in which colours, and
// which presses land on the arrow part.
#include "arrow.h"
#include "hosted_button.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvo;

namespace {

constexpr OleColor kGrey = Rgb(90, 90, 90), kWhite = 0xFFFFFF;
constexpr OleColor kCentre = Rgb(200, 10, 10), kQuarter = Rgb(10, 10, 200);

// A face of one grey with its two groove sample points marked: (40, 16) is what (W / 2, H / 2)
// rounds to on 81 × 33, (20, 8) what (W / 4, H / 4) rounds to.
Surface MarkedFace(int w = 81, int h = 33) {
    Surface face(w, h, kGrey);
    face.image().setPixel(w / 2, h / 2, ToQRgb(kCentre));
    face.image().setPixel(w / 4, h / 4, ToQRgb(kQuarter));
    return face;
}

// Rows y0..y1 of columns x0..x1 as text: '#' for the colour asked about, '.' for anything else.
std::string Region(const Surface& s, int x0, int x1, int y0, int y1, OleColor colour) {
    std::string out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) out += *s.point(x, y) == colour ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(Arrow, DefaultArrowOnTheRightWithItsGroove) {
    Surface face = MarkedFace();
    ArrowPlacement placed;
    DrawArrow(face, ArrowLook{}, placed);
    EXPECT_EQ(placed.splitPos, 61.0f);
    EXPECT_EQ(placed.x, 71);
    EXPECT_EQ(placed.y, 16);
    // The groove: x = 61 in the centre's colour, x = 62 in the quarter point's, top to bottom.
    for (int y = 0; y < 33; ++y) {
        EXPECT_EQ(*face.point(61, y), kCentre) << y;
        EXPECT_EQ(*face.point(62, y), kQuarter) << y;
    }
    // Six white lines from a point at (71, 21) up to x = 66..76 on y = 16, nothing beyond them.
    EXPECT_EQ(Region(face, 64, 78, 15, 22, kWhite),
              "...............\n"
              "..###########..\n"
              "...#########...\n"
              "....#######....\n"
              ".....#####.....\n"
              "......###......\n"
              ".......#.......\n"
              "...............\n");
}

TEST(Arrow, GrooveColoursAreReadJustBeforeEachLine) {
    // On the left the first line runs through the quarter point (4S = 20 = 81 / 4), so the second
    // line reads the colour the first one has just drawn there.
    Surface face = MarkedFace();
    ArrowPlacement placed;
    DrawArrow(face, ArrowLook{ArrowPosition::PositionLeft}, placed);
    EXPECT_EQ(placed.splitPos, 20.0f);
    EXPECT_EQ(placed.x, 10);
    EXPECT_EQ(*face.point(20, 0), kCentre);
    EXPECT_EQ(*face.point(21, 0), kCentre);
}

TEST(Arrow, TopAndBottomGroovesAreHorizontal) {
    const struct { int position; double centreY; float split; } cases[] = {
        {ArrowPosition::PositionTop, 10, 15},     // S + 5 and S + 10
        {ArrowPosition::PositionBottom, 23, 18},  // H − S − 5 and H − S − 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Surface face = MarkedFace();
        ArrowPlacement placed;
        DrawArrow(face, ArrowLook{c.position}, placed);
        EXPECT_EQ(placed.x, 40);
        EXPECT_EQ(placed.y, c.centreY);
        EXPECT_EQ(placed.splitPos, c.split);
        const int first = int(c.split);
        for (int x : {0, 10, 30, 50, 70, 80}) {  // the top arrow's apex touches its groove at x = 40
            EXPECT_EQ(*face.point(x, first), kCentre) << x;
            EXPECT_EQ(*face.point(x, first + 1), kQuarter) << x;
        }
    }
}

TEST(Arrow, WithoutSplitOrInTheMiddleThereIsNoGrooveAndTheSplitStays) {
    const struct { const char* name; ArrowLook look; double x, y; } cases[] = {
        {"split off", {ArrowPosition::PositionRight, 5, false}, 71, 16},
        {"in the middle", {ArrowPosition::PositionMiddle, 5, true}, 40, 16},
        {"unknown position keeps the last centre", {7, 5, true}, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface face = MarkedFace();
        ArrowPlacement placed{3, 4, 42.0f};
        DrawArrow(face, c.look, placed);
        EXPECT_EQ(placed.splitPos, 42.0f);
        EXPECT_EQ(placed.x, c.x);
        EXPECT_EQ(placed.y, c.y);
        for (int x : {61, 62}) EXPECT_EQ(*face.point(x, 0), kGrey) << x;
    }
}

TEST(Arrow, FourDirectionsAboutTheCentre) {
    const struct { int direction; const char* expected; } cases[] = {
        {ArrowDirection::ArrowDown, ".........\n.........\n.........\n.........\n..#####..\n...###...\n....#....\n.........\n.........\n"},
        {ArrowDirection::ArrowUp, ".........\n.........\n....#....\n...###...\n..#####..\n.........\n.........\n.........\n.........\n"},
        {ArrowDirection::ArrowRight, ".........\n.........\n....#....\n....##...\n....###..\n....##...\n....#....\n.........\n.........\n"},
        {ArrowDirection::ArrowLeft, ".........\n.........\n....#....\n...##....\n..###....\n...##....\n....#....\n.........\n.........\n"},
        {9, ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Surface face(9, 9, kGrey);
        ArrowPlacement placed;
        DrawArrow(face, ArrowLook{ArrowPosition::PositionMiddle, 2, true, c.direction}, placed);
        EXPECT_EQ(Region(face, 0, 8, 0, 8, kWhite), c.expected);
    }
}

TEST(Arrow, PenWidthThickensTheLinesAndOddSizesStayBounded) {
    Surface face(9, 9, kGrey);
    face.setDrawWidth(3);
    ArrowPlacement placed;
    DrawArrow(face, ArrowLook{ArrowPosition::PositionMiddle, 2, true, ArrowDirection::ArrowDown}, placed);
    // Each line is a band three pixels high centred on it: rows 3..7.
    EXPECT_EQ(Region(face, 0, 8, 2, 8, kWhite), ".........\n.#######.\n.#######.\n.#######.\n..#####..\n...###...\n.........\n");

    // A size a stored value can hold but no setter allows draws what reaches the face, and returns.
    for (double size : {1e8, 1e300, -5.0, 2.5}) {
        Surface big(20, 20, kGrey);
        ArrowPlacement where;
        DrawArrow(big, ArrowLook{ArrowPosition::PositionMiddle, size, true, ArrowDirection::ArrowDown}, where);
    }
}

TEST(Arrow, PressesBeyondTheSplitAreOnTheArrowPart) {
    const struct { int position; float x, y; bool onArrow; } cases[] = {
        {ArrowPosition::PositionRight, 61.5f, 0, true},  {ArrowPosition::PositionRight, 61, 0, false},  {ArrowPosition::PositionLeft, 60.5f, 99, true},
        {ArrowPosition::PositionLeft, 61, 0, false},     {ArrowPosition::PositionBottom, 0, 62, true},  {ArrowPosition::PositionBottom, 99, 61, false},
        {ArrowPosition::PositionTop, 0, 60, true},       {ArrowPosition::PositionTop, 0, 61, false},    {ArrowPosition::PositionMiddle, 0, 0, false},
        {ArrowPosition::PositionMiddle, 99, 99, false},  {-1, 99, 99, false},
    };
    for (const auto& c : cases) EXPECT_EQ(OnArrowPart(c.position, 61, c.x, c.y), c.onArrow) << c.position << ' ' << c.x << ' ' << c.y;
}

TEST(Arrow, TheButtonDrawsItAndAsksItAboutPresses) {
    test_support::Hosted h;
    KelvoClick& b = *h.button;
    EXPECT_FALSE(b.hitArrowPart({70, 16}));  // no arrow shown
    ASSERT_TRUE(b.setArrowShow(true));
    EXPECT_EQ(b.arrowPlacement().splitPos, 61.0f);
    EXPECT_EQ(*b.faceSurface().point(71, 21), kWhite);
    EXPECT_TRUE(b.hitArrowPart({62, 16}));
    EXPECT_FALSE(b.hitArrowPart({18, 16}));
    ASSERT_TRUE(b.setArrowSplit(false));
    EXPECT_FALSE(b.hitArrowPart({62, 16}));
}
