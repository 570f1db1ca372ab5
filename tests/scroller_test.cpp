// The vertical scroller's value model, layout and interaction arithmetic, as pure functions.

#include "scrollermodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kelvo;
using namespace kelvo::scroller;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

ScrollerLayout Layout(std::int32_t mode, int width, int height, ValueRange range = {}, std::int32_t value = 50, std::int32_t large = 20) {
    auto layout = LayoutParts({mode, width, height, range, value, large}, {});
    EXPECT_TRUE(layout.ok()) << (layout.ok() ? "" : qPrintable(layout.error()));
    return layout.ok() ? *layout : ScrollerLayout{};
}

Track TrackOf(const ScrollerLayout& l, ValueRange range = {}, std::int32_t value = 50, std::int32_t small = 1, std::int32_t large = 20) {
    return {range, value, small, large, l.controlHeight, l.box1, l.box2, l.bar};
}

}  // namespace

TEST(ScrollerValues, StepSizesAreMadePositiveAndLimitedToTheRangeAsItIsAtTheSet) {
    const struct {
        ValueRange range;
        std::int32_t requested, stored;
    } cases[] = {
        {{255, 0}, -7, 7},     {{255, 0}, 1000, 255},   {{255, 0}, 0, 1},        {{5, 5}, 5, 1},
        {{0, 255}, 300, 255},  {{-10, 10}, -15, 15},    {{kMax - 1, 0}, kMax, kMax - 1},
    };
    for (const auto& c : cases) {
        const auto stored = LimitStepSize(c.requested, c.range);
        ASSERT_TRUE(stored.ok()) << c.requested;
        EXPECT_EQ(*stored, c.stored) << c.range.top << ".." << c.range.bottom << " set " << c.requested;
    }
}

TEST(ScrollerValues, OverflowingRangesAndStepsAreErrorsNotWrappedNumbers) {
    EXPECT_FALSE(LimitStepSize(5, {kMax, 0}).ok());   // the count, width + 1, overflows
    EXPECT_FALSE(LimitStepSize(5, {0, kMin}).ok());   // the difference itself overflows
    EXPECT_FALSE(LimitStepSize(kMin, {255, 0}).ok());  // no positive counterpart
    const auto failed = LimitStepSize(5, {kMax, -1});
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(QStringLiteral("overflow"))) << qPrintable(failed.error());
    EXPECT_FALSE(LayoutParts({BarMode::BarModeDrawn, 15, 200, {kMax, 0}, 0, 20}, {}).ok());
    EXPECT_FALSE(ValueAtThumbTop(50, {kMax, kMin}, 200, 15, 13).ok());
}

TEST(ScrollerValues, ClampingPullsTowardsTheBottomEndFirstThenTheTopEnd) {
    const struct {
        ValueRange range;
        std::int32_t value, clamped;
    } cases[] = {
        {{255, 0}, -5, 0},  {{255, 0}, 300, 255}, {{255, 0}, 50, 50},
        {{0, 255}, 300, 255}, {{0, 255}, -5, 0},  {{0, 255}, 50, 50},
        {{7, 7}, 9, 7},     {{kMax, kMin}, kMin, kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToRange(c.value, c.range), c.clamped) << c.range.top << ".." << c.range.bottom << ": " << c.value;
    EXPECT_EQ(RangeDirection({255, 0}), 1);
    EXPECT_EQ(RangeDirection({4, 4}), 1);
    EXPECT_EQ(RangeDirection({0, 255}), -1);
}

TEST(ScrollerColours, PresetsReplaceTheColoursAndUntranslatableColoursStayAsSet) {
    const BarColours mine{0x00123456, 0x00654321, 0x00ABCDEF, 99};
    // Preset 0 wins over any colour the host set; preset 6 is the flat thumb.
    EXPECT_EQ(PrepareDrawnColours(mine, 0), (BarColours{0x00A38E86, 0x00C9AFA5, 0x00A38E86, BarStyle::BarStripesH}));
    EXPECT_EQ(PrepareDrawnColours(mine, 6), (BarColours{0x00D3CFCB, 0x00CDC1BE, 0x00D3CFCB, BarStyle::BarFlat}));
    EXPECT_EQ(PrepareDrawnColours(mine, 9), (BarColours{0x00008000, 0x00004000, 0x00004000, BarStyle::BarRadial}));
    for (std::int32_t outside : {10, -1, kMax}) EXPECT_EQ(PrepareDrawnColours(mine, outside), mine) << outside;

    // Without a preset a system colour is stored translated; one that does not translate stays.
    const OleColor buttonFace = kSystemColorFlag | 15, unknown = kSystemColorFlag | 0x7777;
    const BarColours system = PrepareDrawnColours({buttonFace, unknown, 0x00000080, 0}, 10);
    EXPECT_EQ(system.barColor1, *SystemColor(15));
    EXPECT_EQ(system.barColor2, unknown);
    EXPECT_EQ(system.barColor3, 0x00000080);
}

TEST(ScrollerColours, OffsetsCapEachChannelAt255) {
    EXPECT_EQ(ColourPlus(Rgb(200, 10, 0), 100), Rgb(255, 110, 100));
    EXPECT_EQ(ColourPlus(0x00D3CFCB, 30), Rgb(233, 237, 241));  // the flat preset's thumb centre
    EXPECT_EQ(ColourPlus(0x00FFFFFF, 50), 0x00FFFFFF);
}

TEST(ScrollerLayout, GlyphSizeFollowsTheWidthUpToFive) {
    const struct {
        int width;
        double size;
        int lines;
    } cases[] = {{15, 4.0, 5}, {9, 2.8, 3}, {20, 5.0, 6}, {200, 5.0, 6}, {0, 1.0, 2}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GlyphSize(c.width), c.size) << c.width;
        EXPECT_EQ(int(std::floor(GlyphSize(c.width))) + 1, c.lines) << c.width;
    }
}

TEST(ScrollerLayout, DrawnModeInsetsTheArrowsAndSizesTheThumbByTheLargeChange) {
    const ScrollerLayout l = Layout(BarMode::BarModeDrawn, 15, 200);
    EXPECT_EQ(l.controlWidth, 15);
    EXPECT_EQ(l.back, (PartBox{0, 0, 15, 200}));
    EXPECT_EQ(l.box1, (PartBox{1, 1, 13, 15}));
    EXPECT_EQ(l.box2, (PartBox{1, 184, 13, 15}));
    EXPECT_DOUBLE_EQ(l.thumbHeight, 170.0 * 20 / 256);  // 13.28...
    EXPECT_EQ(l.bar.height, 13);
    EXPECT_EQ(l.bar.left, 1);
    EXPECT_EQ(l.bar.width, 13);

    // A large change of 1 asks for 0.66 pixels; the thumb keeps 10.
    const ScrollerLayout small = Layout(BarMode::BarModeDrawn, 15, 200, {}, 50, 1);
    EXPECT_DOUBLE_EQ(small.thumbHeight, 10);
    EXPECT_EQ(small.bar.height, 10);
}

TEST(ScrollerLayout, ThemeModeIsSeventeenWideAndItsBottomArrowOverhangsByOnePixel) {
    for (int hostWidth : {9, 17, 60}) {
        const ScrollerLayout l = Layout(BarMode::BarModeTheme, hostWidth, 200);
        EXPECT_EQ(l.controlWidth, 17) << hostWidth;
        EXPECT_EQ(l.back, (PartBox{0, 0, 17, 200}));
        EXPECT_EQ(l.box1, (PartBox{0, 0, 17, 17}));
        EXPECT_EQ(l.box2, (PartBox{0, 184, 17, 17}));
        EXPECT_EQ(l.box2.bottom(), 201);
        EXPECT_EQ(l.bar.left, 0);
        EXPECT_EQ(l.bar.width, 17);
        EXPECT_EQ(l.bar.height, 20);  // 166 · 20 / 256 = 12.97 is below the themed minimum
    }
    EXPECT_EQ(Layout(BarMode::BarModeTheme, 17, 500, {}, 50, 100).bar.height, RoundEven(466.0 * 100 / 256));
}

TEST(ScrollerLayout, TheEndsOfTheRangePutTheThumbAgainstTheArrowsWithinItsLimits) {
    for (std::int32_t mode : {BarMode::BarModeDrawn, BarMode::BarModeTheme}) {
        for (ValueRange range : {ValueRange{255, 0}, ValueRange{0, 255}, ValueRange{-40, 1000}}) {
            const ScrollerLayout top = Layout(mode, 15, 200, range, range.top);
            EXPECT_DOUBLE_EQ(top.bar.top, top.box1.bottom()) << mode;
            // The bottom value puts the thumb's bottom at 200 − h, which drawn is one pixel too low.
            const ScrollerLayout bottom = Layout(mode, 15, 200, range, range.bottom);
            EXPECT_DOUBLE_EQ(bottom.bar.bottom(), std::min(200.0 - bottom.box1.height, bottom.box2.top)) << mode;
            // A value beyond either end, which a direct set allows, stays inside the track.
            const std::int32_t beyond = range.top + (range.top - range.bottom);
            EXPECT_DOUBLE_EQ(Layout(mode, 15, 200, range, beyond).bar.top, top.box1.bottom()) << mode;
        }
    }
    // Themed, the thumb's top at h = 17 is already at the arrow's bottom; the middle value sits in
    // the middle of the travel.
    const ScrollerLayout middle = Layout(BarMode::BarModeTheme, 17, 200, {200, 0}, 100);
    EXPECT_DOUBLE_EQ(middle.bar.top, 200 - 17 - 20 - 0.5 * (200 - 34 - 20));
}

TEST(ScrollerLayout, CopesWithADegenerateRangeATinyControlAndAHugeStoredStep) {
    // A range of one value: any page covers it, so the thumb outgrows the track and rests on the
    // bottom arrow.
    for (std::int32_t value : {7, 9}) {
        const ScrollerLayout single = Layout(BarMode::BarModeDrawn, 15, 200, {7, 7}, value, 1);
        EXPECT_EQ(single.bar.height, 170);
        EXPECT_DOUBLE_EQ(single.bar.bottom(), single.box2.top) << value;
    }

    // Too short for a track: the upper limit wins, the thumb's bottom at the bottom arrow's top.
    const ScrollerLayout tiny = Layout(BarMode::BarModeDrawn, 15, 20);
    EXPECT_DOUBLE_EQ(tiny.bar.bottom(), tiny.box2.top);

    // A step size read from a store is not limited; the thumb still never outgrows the control.
    const ScrollerLayout huge = Layout(BarMode::BarModeDrawn, 15, 200, {255, 0}, 50, kMax);
    EXPECT_LE(huge.bar.height, 200);

    // Neither drawn nor themed: the parts stay where they were.
    const ScrollerLayout before = Layout(BarMode::BarModeDrawn, 15, 200);
    const auto kept = LayoutParts({2, 40, 300, {}, 50, 20}, before);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept->bar, before.bar);
    EXPECT_EQ(kept->box2, before.box2);
}

TEST(ScrollerLayout, HitTestPutsTheArrowsAndTheThumbOverTheTrack) {
    const ScrollerLayout l = Layout(BarMode::BarModeDrawn, 15, 200);
    const int barMiddle = l.bar.shownTop() + l.bar.height / 2;
    const struct {
        QPointF p;
        Part part;
    } cases[] = {{{7, 8}, Part::Box1},   {{7, 190}, Part::Box2},      {{7, double(barMiddle)}, Part::Bar}, {{0, double(barMiddle)}, Part::Back},
                 {{7, 0}, Part::Back},   {{7, 199.5}, Part::Back},    {{15, 50}, Part::None},             {{7, -1}, Part::None}};
    for (const auto& c : cases) EXPECT_EQ(PartAt(l, c.p), c.part) << c.p.x() << "," << c.p.y();
}

TEST(ScrollerPosition, TheThumbsTopMapsToValuesBetweenTheEnds) {
    // value(T) = nearest((SH − b − T − h) · (range · direction) ÷ (SH − b − 2h) + bottom)
    const struct {
        double top;
        ValueRange range;
        std::int32_t value;
    } cases[] = {
        {15, {255, 0}, 255},  {172, {255, 0}, 0},   {93.5, {255, 0}, 128},  // 127.5 rounds to even
        {15, {0, 255}, 0},    {172, {0, 255}, 255}, {16, {255, 0}, 253},     // one pixel down: 255 − 1.62
        {15, {-5, 5}, -5},    {200, {255, 0}, -45},                          // beyond the end: not clamped here
    };
    for (const auto& c : cases) {
        const auto v = ValueAtThumbTop(c.top, c.range, 200, 15, 13);
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(*v, c.value) << c.top << " in " << c.range.top << ".." << c.range.bottom;
    }
    // No room to move: the thumb stands at the bottom.
    EXPECT_EQ(*ValueAtThumbTop(5, {255, 0}, 40, 15, 10), 0);
    EXPECT_EQ(*ValueAtThumbTop(5, {255, 0}, 40, 15, 30), 0);
}

TEST(ScrollerDrag, DraggingToBothEndsReachesTheEndsThemedAndStopsShortDrawn) {
    for (ValueRange range : {ValueRange{255, 0}, ValueRange{0, 255}}) {
        for (std::int32_t mode : {BarMode::BarModeTheme, BarMode::BarModeDrawn}) {
            const ScrollerLayout l = Layout(mode, 15, 200, range);
            Motion m;
            m.thumbDragging = true;
            m.thumbGrabY = 5;
            const auto up = MoveOverThumb(m, TrackOf(l, range), -1000);
            ASSERT_TRUE(up.ok());
            const auto down = MoveOverThumb(m, TrackOf(l, range), 1000);
            ASSERT_TRUE(down.ok());
            EXPECT_DOUBLE_EQ(up->barTop, l.box1.bottom());
            EXPECT_DOUBLE_EQ(down->barTop + l.bar.height, l.box2.top);
            if (mode == BarMode::BarModeTheme) {
                EXPECT_EQ(up->value, range.top);
                EXPECT_EQ(down->value, range.bottom);
            } else {
                // Box1 starts one pixel down and Box2 one pixel up: one pixel's worth short of each end.
                const int shortBy = RoundEven(255.0 / (200 - l.bar.height - 30));
                EXPECT_EQ(up->value, range.top - RangeDirection(range) * shortBy) << range.top;
                EXPECT_EQ(down->value, range.bottom + RangeDirection(range) * shortBy) << range.top;
            }
        }
    }
}

TEST(ScrollerDrag, OnlyADragMovesTheThumbAndOnlyANewValueIsAChange) {
    const ScrollerLayout l = Layout(BarMode::BarModeTheme, 17, 200);
    Motion m;
    m.thumbTop = -3;
    const auto hover = MoveOverThumb(m, TrackOf(l), 30);
    ASSERT_TRUE(hover.ok());
    EXPECT_FALSE(hover->changed);
    EXPECT_DOUBLE_EQ(hover->barTop, l.bar.top);
    EXPECT_DOUBLE_EQ(m.thumbTop, l.bar.top);  // the working top follows the thumb

    m.thumbDragging = true;
    m.thumbGrabY = 10;
    const auto still = MoveOverThumb(m, TrackOf(l), 10);
    ASSERT_TRUE(still.ok());
    EXPECT_FALSE(still->changed);
    const auto moved = MoveOverThumb(m, TrackOf(l), 20);
    ASSERT_TRUE(moved.ok());
    EXPECT_TRUE(moved->changed);
    EXPECT_DOUBLE_EQ(moved->barTop, l.bar.top + 10);
    EXPECT_EQ(moved->value, *ValueAtThumbTop(l.bar.top + 10, {}, 200, 17, 20));
}

TEST(ScrollerRepeat, ArrowStepsMoveTheValueAndTheThumbByTheirProportions) {
    const ScrollerLayout l = Layout(BarMode::BarModeDrawn, 15, 200);
    Motion m;
    m.repeatAction = RepeatAction::Up;
    auto up = RepeatStep(m, TrackOf(l));
    ASSERT_TRUE(up.ok());
    EXPECT_EQ(up->value, 51);
    EXPECT_DOUBLE_EQ(up->barTop, l.bar.top - 1.0 / 256 * 170);
    EXPECT_EQ(m.repeatCount, 1);

    m.repeatAction = RepeatAction::Down;
    auto down = RepeatStep(m, TrackOf(l, {}, 50, 3));
    ASSERT_TRUE(down.ok());
    EXPECT_EQ(down->value, 47);
    EXPECT_DOUBLE_EQ(down->barTop, l.bar.top + 3.0 / 256 * (170 - 13));  // the way down leaves out the thumb

    // Reversed range: the top arrow still heads for ValueTop.
    m.repeatAction = RepeatAction::Up;
    EXPECT_EQ(RepeatStep(m, TrackOf(l, {0, 255}, 50))->value, 49);
}

TEST(ScrollerRepeat, AtTheTopEndTheValueAndTheThumbStayPut) {
    const ScrollerLayout l = Layout(BarMode::BarModeDrawn, 15, 200, {}, 255);
    Motion m;
    m.repeatAction = RepeatAction::Up;
    Track t = TrackOf(l, {}, 255);
    for (int tick = 0; tick < 5; ++tick) {
        const auto step = RepeatStep(m, t);
        ASSERT_TRUE(step.ok());
        EXPECT_EQ(step->value, 255);
        EXPECT_DOUBLE_EQ(step->barTop, l.box1.bottom());
        t.value = step->value;
        t.bar.top = step->barTop;
    }
}

TEST(ScrollerRepeat, PagingGrowsEachTickAndStopsAtThePressedPoint) {
    for (bool down : {true, false}) {
        const ScrollerLayout l = Layout(BarMode::BarModeDrawn, 15, 400, {}, down ? 240 : 10);
        Track t = TrackOf(l, {}, down ? 240 : 10);
        Motion m;
        const double target = down ? 300 : 80;
        PressTrack(m, l.bar, target);
        ASSERT_EQ(m.repeatAction, down ? RepeatAction::DownLarge : RepeatAction::UpLarge);
        const double length = down ? 400 - 30 - t.bar.height : 400 - 30;
        double before = t.bar.top;
        for (int tick = 1; tick <= 60; ++tick) {
            const auto step = RepeatStep(m, t);
            ASSERT_TRUE(step.ok());
            // The value is read from the thumb before the tick moved it.
            EXPECT_EQ(step->value, *ValueAtThumbTop(before, {}, 400, 15, t.bar.height)) << tick;
            const double expected = before + (down ? 1 : -1) * (tick + 1) * 20 / 100.0 / 256 * length;
            const double stop = down ? target - t.bar.height : target;
            EXPECT_DOUBLE_EQ(step->barTop, down ? std::min(expected, stop) : std::max(expected, stop)) << tick;
            before = t.bar.top = step->barTop;
            t.value = step->value;
        }
        EXPECT_DOUBLE_EQ(down ? t.bar.bottom() : t.bar.top, target);
        EXPECT_EQ(m.repeatCount, 60);
    }
}

TEST(ScrollerRepeat, TrackPressesPickTheirDirectionByTheThumbAndLevelPressesKeepIt) {
    const PartBox bar{1, 100, 13, 20};
    Motion m;
    PressTrack(m, bar, 120);  // level with the thumb's bottom edge: neither above nor below it
    EXPECT_EQ(m.repeatAction, RepeatAction::None);
    EXPECT_DOUBLE_EQ(m.pageTargetY, 120);
    PressTrack(m, bar, 99.5);
    EXPECT_EQ(m.repeatAction, RepeatAction::UpLarge);
    PressTrack(m, bar, 110);
    EXPECT_EQ(m.repeatAction, RepeatAction::UpLarge);
    PressTrack(m, bar, 121);
    EXPECT_EQ(m.repeatAction, RepeatAction::DownLarge);
}

TEST(ScrollerRepeat, EdgeCasesOfTheStepArithmetic) {
    const ScrollerLayout l = Layout(BarMode::BarModeDrawn, 15, 200);

    // No pending action: the thumb goes to the working top the last move or tick left, limited.
    Motion idle;
    idle.thumbTop = 3;
    auto still = RepeatStep(idle, TrackOf(l, {}, 300));
    ASSERT_TRUE(still.ok());
    EXPECT_DOUBLE_EQ(still->barTop, l.box1.bottom());
    EXPECT_EQ(still->value, 255);  // and the value is clamped

    // |top − bottom + 1| = 0: a step carries the thumb to the end of the track, never to NaN.
    const ValueRange zero{0, 1};
    const ScrollerLayout z = Layout(BarMode::BarModeDrawn, 15, 200, zero, 0, 1);
    for (RepeatAction a : {RepeatAction::Up, RepeatAction::Down, RepeatAction::UpLarge, RepeatAction::DownLarge}) {
        Motion m;
        m.repeatAction = a;
        m.pageTargetY = a == RepeatAction::UpLarge ? 0 : 1000;
        const auto step = RepeatStep(m, TrackOf(z, zero, 0, 1, 1));
        ASSERT_TRUE(step.ok());
        const bool up = a == RepeatAction::Up || a == RepeatAction::UpLarge;
        EXPECT_DOUBLE_EQ(step->barTop, up ? z.box1.bottom() : z.box2.top - z.bar.height) << int(a);
    }

    // A step past the 32-bit range is an overflow, and the motion is left as it was.
    Motion m;
    m.repeatAction = RepeatAction::Up;
    EXPECT_FALSE(RepeatStep(m, TrackOf(l, {}, kMax)).ok());
    EXPECT_EQ(m.repeatCount, 0);
    m.repeatAction = RepeatAction::DownLarge;
    m.repeatCount = 100;
    EXPECT_FALSE(RepeatStep(m, TrackOf(l, {}, 50, 1, kMax / 50)).ok());

    // The tick counter stops at the top of its 16-bit range.
    Motion held;
    held.repeatAction = RepeatAction::Up;
    held.repeatCount = 32767;
    ASSERT_TRUE(RepeatStep(held, TrackOf(l)).ok());
    EXPECT_EQ(held.repeatCount, 32767);
}

TEST(ScrollerFlash, AlphaComesFromTheTracksColour) {
    const struct {
        OleColor colour;
        int alpha;
    } cases[] = {{0x00FFFFFF, 0}, {0, 26}, {Rgb(0, 0, 100), 16}, {Rgb(255, 255, 5), 25}};
    for (const auto& c : cases) EXPECT_EQ(FlashAlpha(c.colour), c.alpha) << std::hex << c.colour;
}
