/*
 * Implements the scroller's value arithmetic and geometry. Checked 32-bit helpers turn each
 * overflow into an error, which the range, step, layout and repeat functions return instead of a
 * wrapped number. LayoutParts places the parts and puts the thumb at its value through
 * ThumbTopForValue and LimitThumbTop; ValueAtThumbTop maps a thumb top back to a value. RepeatStep
 * and MoveOverThumb work on a copy of Motion and write it back only after every step that can
 * fail, so a failed call leaves the caller's state as it was. PressTrack records the paging action
 * and target that later RepeatStep ticks read.
 */
#include "scrollermodel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kelvo::scroller {

namespace {

// The error the checked steps return; `what` names the quantity in the message.
Error Overflow(const char* what) { return fail(QStringLiteral("overflow: %1 does not fit in 32 bits").arg(QLatin1String(what))); }

// The compiler's overflow builtins compute the exact result and report whether it fits in int32_t;
// a result that does not fit becomes nullopt rather than a wrapped value.
std::optional<std::int32_t> CheckedSub(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) return std::nullopt;
    return r;
}

std::optional<std::int32_t> CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
    return r;
}

std::optional<std::int32_t> CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
    return r;
}

// Only INT32_MIN has no positive counterpart: |−2147483648| would be 2147483648, one more than
// INT32_MAX.
std::optional<std::int32_t> CheckedAbs(std::int32_t a) {
    if (a == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    return a < 0 ? -a : a;
}

// BarColor1, BarColor2, BarColor3 and BarStyle of BarColorStyle 0..9.
constexpr std::array<BarColours, kColourPresetCount> kPresets{{
    {0x00A38E86, 0x00C9AFA5, 0x00A38E86, BarStyle::BarStripesH},
    {0x00C0C0C0, 0x00FFFFFF, 0x00000000, BarStyle::BarRadial},
    {0x00000000, 0x00404040, 0x00FFFFFF, BarStyle::BarGradientH},
    {0x00FE8181, 0x00FFC0B0, 0x00FE8181, BarStyle::BarStripesV},
    {0x000080FF, 0x0080C0FF, 0x000080FF, BarStyle::BarGradientV},
    {0x00C00000, 0x00F38838, 0x00C00000, BarStyle::BarRadial},
    {0x00D3CFCB, 0x00CDC1BE, 0x00D3CFCB, BarStyle::BarFlat},
    {0x000000C0, 0x000000FF, 0x000000C0, BarStyle::BarGradientH},
    {0x00404080, 0x00608CBD, 0x00404080, BarStyle::BarStripesH},
    {0x00008000, 0x00004000, 0x00004000, BarStyle::BarRadial},
}};

}  // namespace

Result<std::int32_t> RangeWidth(ValueRange r) {
    // Top 0 and bottom 255 give −255, then 255. Top INT32_MAX and bottom −1 already fail at the
    // subtraction.
    const auto difference = CheckedSub(r.top, r.bottom);
    if (!difference) return Overflow("the difference of ValueTop and ValueBottom");
    const auto width = CheckedAbs(*difference);
    if (!width) return Overflow("the width of the value range");
    return *width;
}

Result<std::int32_t> RangeCount(ValueRange r) {
    const auto width = RangeWidth(r);
    if (!width) return Error{width.error()};
    // A width of exactly INT32_MAX passes RangeWidth but fails here.
    const auto count = CheckedAdd(*width, 1);
    if (!count) return Overflow("the number of values in the range");
    return *count;
}

Result<std::int32_t> LimitStepSize(std::int32_t requested, ValueRange r) {
    // The count is not needed for the limit itself, but a range whose count overflows is one the
    // layout cannot handle, and the set reports that to its caller rather than storing a step the
    // control can never draw.
    const auto count = RangeCount(r);
    if (!count) return Error{count.error()};
    const auto magnitude = CheckedAbs(requested);
    if (!magnitude) return Overflow("the absolute value of the step");
    // count − 1 is the width, and it cannot overflow because count ≥ 1. With a request of −30 over
    // 0..255 the result is min(30, 255) = 30. A request of 1000 gives 255. A one-value range gives
    // min(…, 0) = 0, which max lifts to 1.
    return std::max(1, std::min(*magnitude, *count - 1));
}

std::optional<BarColours> ColourPreset(std::int32_t barColorStyle) {
    // A negative style, or one of 10 or more, has no preset.
    if (barColorStyle < 0 || barColorStyle >= kColourPresetCount) return std::nullopt;
    return kPresets[std::size_t(barColorStyle)];
}

BarColours PrepareDrawnColours(BarColours colours, std::int32_t barColorStyle) {
    // A preset replaces all four fields, barStyle included. Each colour is then translated on its
    // own, and a colour that fails translation keeps its raw value.
    if (const auto preset = ColourPreset(barColorStyle)) colours = *preset;
    for (OleColor* c : {&colours.barColor1, &colours.barColor2, &colours.barColor3})
        if (const auto translated = TranslateColor(*c)) *c = *translated;
    return colours;
}

double ThumbTopForValue(std::int32_t value, ValueRange r, int controlHeight, int arrowHeight, int thumbHeight) {
    // Differences are taken in doubles, which hold every 32-bit difference exactly.
    const double fraction = r.top == r.bottom ? 1.0 : (double(value) - r.bottom) / (double(r.top) - r.bottom);
    return controlHeight - arrowHeight - thumbHeight - fraction * (controlHeight - 2.0 * arrowHeight - thumbHeight);
}

double LimitThumbTop(double top, const PartBox& box1, const PartBox& box2, int thumbHeight) {
    // Because the bottom limit is applied last, a track shorter than the thumb can leave the top
    // above box1's bottom.
    if (top < box1.bottom()) top = box1.bottom();
    if (top + thumbHeight > box2.top) top = box2.top - thumbHeight;
    return top;
}

Result<std::int32_t> ValueAtThumbTop(double thumbTop, ValueRange r, int controlHeight, int arrowHeight, int thumbHeight) {
    const auto width = RangeWidth(r);
    if (!width) return Error{width.error()};
    const double travel = double(controlHeight) - thumbHeight - 2.0 * arrowHeight;
    // Zero or negative travel means the thumb cannot move, so the bottom value is returned.
    if (!(travel > 0)) return r.bottom;
    const std::int32_t signedWidth = *width * RangeDirection(r);  // cannot overflow: |width| ≤ INT_MAX
    // Example: height 200, thumb 20, arrow 15, so travel is 150. For range 255..0 and thumb top
    // 90: (200−20−90−15) × 255 / 150 = 127.5, which rounds ties-to-even to 128.
    const double value = (controlHeight - thumbHeight - thumbTop - arrowHeight) * double(signedWidth) / travel + r.bottom;
    // A thumb inside its limits gives a value inside the range; one outside them may not.
    if (!(value > std::numeric_limits<std::int32_t>::min() - 0.5 && value < std::numeric_limits<std::int32_t>::max() + 0.5))
        return Overflow("the value at the thumb's position");
    return RoundEven(value);
}

Result<ScrollerLayout> LayoutParts(const LayoutInput& in, const ScrollerLayout& previous) {
    const bool drawn = in.barMode == BarMode::BarModeDrawn;
    // Any other mode keeps the previous parts and updates only the control's size.
    if (!drawn && in.barMode != BarMode::BarModeTheme) {
        ScrollerLayout kept = previous;
        kept.controlWidth = in.width;
        kept.controlHeight = in.height;
        return kept;
    }
    const auto count = RangeCount(in.range);
    if (!count) return Error{count.error()};

    ScrollerLayout l;
    // A negative host size is treated as 0.
    const int height = std::max(in.height, 0);
    l.controlHeight = height;
    if (drawn) {
        const int width = std::max(in.width, 0);
        l.controlWidth = width;
        // Drawn arrows are inset one pixel on each side and are 15 tall. At height 200, box2's top
        // is 184, so it ends one pixel above the bottom.
        l.box1 = {1, 1, width - 2, 15};
        l.box2 = {1, double(height - 1 - 15), width - 2, 15};
        l.back = {0, 0, width, height};
    } else {
        l.controlWidth = kThemeWidth;
        l.box1 = {0, 0, kThemeWidth, 17};
        // One pixel taller than the space below it: the theme's bottom arrow overhangs the edge.
        l.box2 = {0, double(height - 16), kThemeWidth, 17};
        l.back = {0, 0, kThemeWidth, height};
    }
    const int h = l.box1.height;
    // Example, drawn at height 200 with range 0..255 and largeChange 20: |200−30| × 20 / 256 ≈
    // 13.28, which is above the minimum of 10. std::abs covers a control shorter than both arrows
    // together.
    l.thumbHeight = std::abs(height - 2.0 * h) * double(in.largeChange) / double(*count);
    const double minimum = drawn ? 10 : 20;
    if (l.thumbHeight < minimum) l.thumbHeight = minimum;
    // A step size read from a store is not limited, and a thumb taller than the control would only
    // ask for an image nobody can see.
    const int thumbHeight = std::min(RoundEven(l.thumbHeight), std::max(height, int(minimum)));
    const double top = ThumbTopForValue(in.value, in.range, height, h, thumbHeight);
    // bar.height is the whole-pixel height, while l.thumbHeight keeps the fraction.
    l.bar = {drawn ? 1 : 0, LimitThumbTop(top, l.box1, l.box2, thumbHeight), drawn ? l.controlWidth - 2 : kThemeWidth, thumbHeight};
    return l;
}

Part PartAt(const ScrollerLayout& layout, QPointF p) {
    // The test uses half-open intervals from the shown top, so a fractionally placed thumb is hit
    // where it is drawn.
    auto inside = [p](const PartBox& b) {
        const double top = b.shownTop();
        return p.x() >= b.left && p.x() < b.left + b.width && p.y() >= top && p.y() < top + b.height;
    };
    // The test order gives the arrows priority over the thumb, and the thumb priority over the
    // track.
    if (inside(layout.box1)) return Part::Box1;
    if (inside(layout.box2)) return Part::Box2;
    if (inside(layout.bar)) return Part::Bar;
    if (inside(layout.back)) return Part::Back;
    return Part::None;
}

Result<Step> RepeatStep(Motion& motion, const Track& t) {
    Motion m = motion;
    // The count stops at 32 767 instead of wrapping.
    if (m.repeatCount < std::numeric_limits<std::int16_t>::max()) ++m.repeatCount;

    // T is the thumb's top as laid out. The None case leaves the working top from Motion
    // unchanged.
    const double SH = t.controlHeight, h = t.box1.height, b = t.bar.height, T = t.bar.top;
    const int direction = RangeDirection(t.range);
    std::int32_t value = t.value;

    // d = |top − bottom + 1|. A range where that is 0 gives no proportion to step by; a step then
    // carries the thumb to the end of the track in its direction, where the limits stop it.
    std::int32_t d = 0;
    // d is computed only when an action is pending; with range 255..0, d = 256.
    if (m.repeatAction != RepeatAction::None) {
        const auto difference = CheckedSub(t.range.top, t.range.bottom);
        const auto plusOne = difference ? CheckedAdd(*difference, 1) : std::nullopt;
        const auto magnitude = plusOne ? CheckedAbs(*plusOne) : std::nullopt;
        if (!magnitude) return Overflow("the width of the value range");
        d = *magnitude;
    }
    constexpr double kWholeTrack = std::numeric_limits<double>::infinity();
    // Example: smallChange 1, d 256 and SH − 2h = 170 move the thumb about 0.66 px per tick.
    auto proportion = [d](double amount, double length) { return d == 0 ? kWholeTrack : amount / d * length; };

    switch (m.repeatAction) {
    case RepeatAction::Up:
    case RepeatAction::Down: {
        const bool up = m.repeatAction == RepeatAction::Up;
        // With top 0 and bottom 255, direction is −1, so Up subtracts smallChange from the value.
        const auto step = CheckedMul(direction, t.smallChange);
        const auto stepped = step ? (up ? CheckedAdd(value, *step) : CheckedSub(value, *step)) : std::nullopt;
        if (!stepped) return Overflow("the value after an arrow step");
        value = *stepped;
        // Up scales the step over SH − 2h, while Down scales it over SH − 2h − b.
        m.thumbTop = up ? T - proportion(t.smallChange, SH - 2 * h) : T + proportion(t.smallChange, SH - 2 * h - b);
        break;
    }
    case RepeatAction::UpLarge:
    case RepeatAction::DownLarge: {
        // In paging the value is read from the thumb before it moves, so it trails by one tick.
        const auto at = ValueAtThumbTop(T, t.range, t.controlHeight, t.box1.height, t.bar.height);
        if (!at) return Error{at.error()};
        value = *at;
        // The amount is (repeatCount + 1) × largeChange, so paging speeds up with each tick. On
        // the third tick with largeChange 20 it is 80, used as 0.8.
        const auto product = CheckedMul(m.repeatCount, t.largeChange);
        const auto amount = product ? CheckedAdd(*product, t.largeChange) : std::nullopt;
        if (!amount) return Overflow("the paging amount");
        if (m.repeatAction == RepeatAction::UpLarge) {
            m.thumbTop = T - proportion(*amount / 100.0, SH - 2 * h);
            // Going up, the top stops at the pressed point. Going down, the thumb's bottom stops
            // there.
            if (m.thumbTop < m.pageTargetY) m.thumbTop = m.pageTargetY;
        } else {
            m.thumbTop = T + proportion(*amount / 100.0, SH - 2 * h - b);
            if (m.thumbTop > m.pageTargetY - b) m.thumbTop = m.pageTargetY - b;
        }
        break;
    }
    case RepeatAction::None:
        break;  // the working top stays what the last move or tick left
    }
    // The limits and the clamp are applied after every action. Motion is written back only here,
    // after every step that can fail.
    m.thumbTop = LimitThumbTop(m.thumbTop, t.box1, t.box2, t.bar.height);
    value = ClampToRange(value, t.range);
    motion = m;
    return Step{value, m.thumbTop};
}

Result<DragMove> MoveOverThumb(Motion& motion, const Track& t, double y) {
    Motion m = motion;
    // When no drag is active, only the working top is reset to the laid-out top; the value and the
    // thumb stay.
    DragMove move{t.value, t.bar.top, false};
    m.thumbTop = t.bar.top;
    if (m.thumbDragging) {
        // y and the grab point are both in thumb pixels, so their difference is how far the
        // pointer has moved the thumb.
        m.thumbTop = LimitThumbTop(t.bar.top + y - m.thumbGrabY, t.box1, t.box2, t.bar.height);
        const auto at = ValueAtThumbTop(m.thumbTop, t.range, t.controlHeight, t.box1.height, t.bar.height);
        if (!at) return Error{at.error()};
        move.barTop = m.thumbTop;
        move.value = ClampToRange(*at, t.range);
        // A drag can move the thumb while rounding keeps the same value; Change is then not
        // raised.
        move.changed = move.value != t.value;
    }
    motion = m;
    return move;
}

std::int32_t KeyTarget(const Track& t, KeyMove move) {
    // In 64 bits no step can overflow; the clamp brings the sum back into the range.
    const std::int64_t towardsTop = RangeDirection(t.range);
    std::int64_t value = t.value;
    switch (move) {
    case KeyMove::LineUp: value += towardsTop * t.smallChange; break;
    case KeyMove::LineDown: value -= towardsTop * t.smallChange; break;
    case KeyMove::PageUp: value += towardsTop * t.largeChange; break;
    case KeyMove::PageDown: value -= towardsTop * t.largeChange; break;
    case KeyMove::Top: value = t.range.top; break;
    case KeyMove::Bottom: value = t.range.bottom; break;
    }
    // Only the value is used; StepTo's thumb top is dropped.
    return StepTo(t, value).value;
}

Step StepTo(const Track& t, std::int64_t value) {
    // low and high follow whichever end is larger. The clamp happens in 64 bits, so narrowing the
    // result to 32 bits is exact.
    const std::int64_t low = std::min(t.range.top, t.range.bottom), high = std::max(t.range.top, t.range.bottom);
    const auto clamped = std::int32_t(std::clamp(value, low, high));
    const double top = ThumbTopForValue(clamped, t.range, t.controlHeight, t.box1.height, t.bar.height);
    return {clamped, LimitThumbTop(top, t.box1, t.box2, t.bar.height)};
}

void PressTrack(Motion& motion, const PartBox& bar, double y) {
    // Both tests are strict. A press on or within the thumb's edges leaves the pending action as
    // it was, but the target is still recorded.
    if (y < bar.top) motion.repeatAction = RepeatAction::UpLarge;
    if (y > bar.top + bar.height) motion.repeatAction = RepeatAction::DownLarge;
    motion.pageTargetY = y;
}

std::uint8_t FlashAlpha(OleColor trackColour) {
    // Example: 0x00A38E86 is 10718854, so v ≈ 163.56. Then (255 − 163.56) / 10 ≈ 9.14, which
    // rounds to 9. Large values reach the clamp at 255.
    const double v = trackColour / 65536.0;
    return std::uint8_t(std::clamp(RoundEven(std::abs(255.0 - v) / 10.0), 0, 255));
}

}  // namespace kelvo::scroller
