#pragma once
// The vertical scroller's value model and geometry as plain values and pure functions: the value
// range and its clamping rule, the step-size limit, the colour presets, the layout of the four
// parts, the thumb's position for a value and the value for a position, and the arithmetic of
// dragging, auto-repeat and paging. The widget keeps these values and calls these functions; the
// tests call them directly.
//
// Coordinates are pixels of the control. A part's top is a real number: the thumb moves by
// fractions of a pixel while an arrow or the track is held, and is shown at its nearest pixel.
// Value arithmetic is signed 32-bit; a difference or step that leaves that range is an overflow
// error for whoever asked for the computation, never a wrapped number.

#include "color.h"
#include "enumeration.h"
#include "result.h"

#include <QPointF>
#include <cstdint>
#include <optional>

namespace kelvo::scroller {

/// How the parts are drawn. Other values clear the parts and draw nothing.
KELVO_ENUMERATION(BarMode, BarModeDrawn, BarModeTheme);

/// The thumb's fill in drawn mode, and the kinds of PaintGradient (0 to 4). Other values: no fill.
KELVO_ENUMERATION(BarStyle, BarStripesH, BarStripesV, BarGradientH, BarGradientV, BarRadial, BarFlat);

inline constexpr int kThemeCount = 8;          ///< BarThemeStyle 0..7
inline constexpr int kColourPresetCount = 10;  ///< BarColorStyle 0..9
/// The control's background colour, under the parts.
inline constexpr OleColor kControlBackColor = 0x00A38E86;

/// Theme images: 20 × 67 pixels, of which columns 0..16 are read, in one row layout.
///@{
inline constexpr int kThemeWidth = 17;
inline constexpr int kThemeImageWidth = 20;
inline constexpr int kThemeImageHeight = 67;
///@}
/// Where each piece lies in a theme image: the first row of each and the heights.
struct KELVO_EXPORT ThemeRows {
    ///@{
    /// The top arrow's first row and height.
    static constexpr int topArrow = 0, topArrowHeight = 17;
    ///@}
    ///@{
    /// The track tile's first row and height.
    static constexpr int track = 18, trackHeight = 3;
    ///@}
    ///@{
    /// The thumb's top cap's first row, and the height of either cap.
    static constexpr int thumbTopCap = 21, capHeight = 10;
    ///@}
    /// The thumb's body row, repeated to its height.
    static constexpr int thumbBody = 28;
    ///@{
    /// The thumb's grip's first row and height.
    static constexpr int thumbGrip = 31, gripHeight = 10;
    ///@}
    /// The thumb's bottom cap's first row.
    static constexpr int thumbBottomCap = 40;
    ///@{
    /// The bottom arrow's first row and height.
    static constexpr int bottomArrow = 51, bottomArrowHeight = 16;
    ///@}
};

// ---- Value range -------------------------------------------------------------------------------

/// The range runs from `top` (the value at the top end of the track) to `bottom`; either may be
/// the larger.
struct KELVO_EXPORT ValueRange {
    /// The value at the top end of the track.
    std::int32_t top = 255;
    /// The value at the bottom end of the track.
    std::int32_t bottom = 0;
};

/// +1 when top ≥ bottom, −1 otherwise: the sign of a step towards the top.
constexpr int RangeDirection(ValueRange r) { return r.top >= r.bottom ? 1 : -1; }

/// The clamping rule the drag and repeat code apply after every change they make. Towards the
/// bottom end first, then towards the top end.
constexpr std::int32_t ClampToRange(std::int32_t value, ValueRange r) {
    if (RangeDirection(r) > 0) {
        if (value < r.bottom) value = r.bottom;
        if (value > r.top) value = r.top;
    } else {
        if (value > r.bottom) value = r.bottom;
        if (value < r.top) value = r.top;
    }
    return value;
}

/// |top − bottom|, or an overflow error.
KELVO_EXPORT Result<std::int32_t> RangeWidth(ValueRange r);
/// |top − bottom| + 1, the number of values in the range, or an overflow error.
KELVO_EXPORT Result<std::int32_t> RangeCount(ValueRange r);

/// What a set of ValueSmallChange or ValueLargeChange stores: the absolute value, at most the
/// range width, at least 1. Fails on an overflow (a range whose count does not fit 32 bits, or
/// the absolute value of the most negative number).
KELVO_EXPORT Result<std::int32_t> LimitStepSize(std::int32_t requested, ValueRange r);

// ---- Colours -----------------------------------------------------------------------------------

/// The colours of a drawn scroller and its thumb fill.
struct KELVO_EXPORT BarColours {
    /// The track's colour.
    OleColor barColor1 = 0x00A38E86;
    /// The thumb's colour.
    OleColor barColor2 = 0x00C9AFA5;
    /// The arrows' colour.
    OleColor barColor3 = 0x00000000;
    /// The thumb's fill: a BarStyle member.
    std::int32_t barStyle = BarStyle::BarStripesH;
    /// Same colours and fill.
    friend bool operator==(const BarColours&, const BarColours&) = default;
};

/// The colours and thumb fill of BarColorStyle 0..9; nothing for any other value.
KELVO_EXPORT std::optional<BarColours> ColourPreset(std::int32_t barColorStyle);

/// What every drawn-mode layout pass does to the colour properties: the preset of BarColorStyle
/// (when there is one) replaces them, then each colour that translates is stored translated.
/// Untranslatable colours stay as they are and are used as raw numbers.
KELVO_EXPORT BarColours PrepareDrawnColours(BarColours colours, std::int32_t barColorStyle);

/// RGB(R + n, G + n, B + n) of the colour's channels, each capped at 255.
constexpr OleColor ColourPlus(OleColor c, int n) {
    return Rgb(ClampByte(RedOf(c) + n), ClampByte(GreenOf(c) + n), ClampByte(BlueOf(c) + n));
}

/// The arrow glyph's size for a control of this width: width ÷ 5 + 1, at most 5. The glyph has a
/// line for each whole number from 0 up to it.
constexpr double GlyphSize(int controlWidth) {
    const double size = controlWidth / 5.0 + 1;
    return size > 5 ? 5 : size;
}

// ---- Layout ------------------------------------------------------------------------------------

/// A part's place in the control. Only the thumb's top is ever fractional.
struct KELVO_EXPORT PartBox {
    /// The left edge, in pixels.
    int left = 0;
    /// The top edge; fractional for the thumb while it moves.
    double top = 0;
    /// The width in pixels.
    int width = 0;
    /// The height in pixels.
    int height = 0;
    /// The top as shown, at its nearest pixel.
    int shownTop() const { return RoundEven(top); }
    /// The bottom edge.
    double bottom() const { return top + height; }
    /// Same place and size.
    friend bool operator==(const PartBox&, const PartBox&) = default;
};

/// Where the parts lie in the control.
struct KELVO_EXPORT ScrollerLayout {
    int controlWidth = 0;  ///< theme mode makes the control 17 pixels wide
    /// The control's height.
    int controlHeight = 0;
    ///@{
    /// The track, the top arrow, the bottom arrow and the thumb.
    PartBox back, box1, box2, bar;
    ///@}
    double thumbHeight = 0;  ///< the thumb's height before it becomes whole pixels
};

/// What a layout pass reads of the control.
struct KELVO_EXPORT LayoutInput {
    /// The BarMode property.
    std::int32_t barMode = BarMode::BarModeDrawn;
    int width = 0;   ///< the control's size as the host set it
    /// The height the host set.
    int height = 0;
    /// The ValueTop and ValueBottom properties.
    ValueRange range;
    /// The Value property.
    std::int32_t value = 50;
    /// The ValueLargeChange property.
    std::int32_t largeChange = 20;
};

/// Where ArrangeParts puts the parts. The thumb's height is (|height − 2·arrow| × largeChange) ÷
/// (range count), at least 10 pixels drawn and 20 themed, and never taller than the control; its
/// top comes from the value (ThumbTopForValue) within the thumb limits. A mode other than drawn
/// and theme leaves the parts where `previous` has them. Fails when the range count overflows.
KELVO_EXPORT Result<ScrollerLayout> LayoutParts(const LayoutInput& in, const ScrollerLayout& previous);

/// The thumb's top for a value: the top value puts the thumb's top at the arrow's height, the
/// bottom value puts its bottom at (control height − arrow height), linearly between. A range of
/// one value puts the thumb at the top. The result is not yet limited.
KELVO_EXPORT double ThumbTopForValue(std::int32_t value, ValueRange r, int controlHeight, int arrowHeight, int thumbHeight);

/// The thumb limits: its top not above the top arrow's bottom edge (applied first), its bottom not
/// below the bottom arrow's top (applied last, so it wins when the track is shorter than the thumb).
KELVO_EXPORT double LimitThumbTop(double top, const PartBox& box1, const PartBox& box2, int thumbHeight);

/// value(T): the value at thumb top T, rounded ties to even. A thumb with no room to move
/// (track no longer than the thumb) stands at the bottom and gives the bottom value. Fails on
/// an overflow of the range width.
KELVO_EXPORT Result<std::int32_t> ValueAtThumbTop(double thumbTop, ValueRange r, int controlHeight, int arrowHeight, int thumbHeight);

// ---- Hit test ----------------------------------------------------------------------------------

/// The scroller's parts: none, the track (Back), the top arrow (Box1), the bottom arrow (Box2) and the thumb (Bar).
enum class Part { None, Back, Box1, Box2, Bar };

/// The part under a point of the control. The arrows and the thumb lie over the track; where an
/// arrow and the thumb meet, the arrow is on top.
KELVO_EXPORT Part PartAt(const ScrollerLayout& layout, QPointF point);

// ---- Interaction -------------------------------------------------------------------------------

/// What holding an arrow or the track repeats: a small or large step up or down.
enum class RepeatAction { None, Up, Down, UpLarge, DownLarge };

/// The private state of dragging, repeating and hovering.
struct KELVO_EXPORT Motion {
    /// Whether the thumb is being dragged.
    bool thumbDragging = false;
    double thumbGrabY = 0;  ///< thumb pixels
    double thumbTop = 0;    ///< working thumb top, control pixels
    RepeatAction repeatAction = RepeatAction::None;  ///< never cleared once set
    /// How many repeat ticks have run.
    std::int16_t repeatCount = 0;
    /// The point of the track the paging heads for.
    double pageTargetY = 0;
    /// Whether the next hover over a part plays its glow.
    bool glowArmed = false;
};

/// What the repeat and drag code need of the control besides its motion state.
struct KELVO_EXPORT Track {
    /// The ValueTop and ValueBottom properties.
    ValueRange range;
    /// The Value property.
    std::int32_t value = 50;
    /// The ValueSmallChange property.
    std::int32_t smallChange = 1;
    /// The ValueLargeChange property.
    std::int32_t largeChange = 20;
    /// The control's height.
    int controlHeight = 0;
    ///@{
    /// The top arrow, the bottom arrow and the thumb.
    PartBox box1, box2, bar;
    ///@}
};

/// Where a repeat tick or a key moves the value and the thumb.
struct KELVO_EXPORT Step {
    /// The new value.
    std::int32_t value = 0;
    /// The thumb's new top.
    double barTop = 0;
};

/// One tick of the auto-repeat timer: counts the tick (saturating at 32 767), steps the value and
/// the working thumb top by the pending action, limits and clamps, and says where the thumb and
/// the value go. The caller raises Change on every tick. Fails on an overflow of the value step,
/// the range or the paging amount, leaving `motion` as it was.
KELVO_EXPORT Result<Step> RepeatStep(Motion& motion, const Track& track);

/// Where a drag moves the value and the thumb.
struct KELVO_EXPORT DragMove {
    /// The new value.
    std::int32_t value = 0;
    /// The thumb's new top.
    double barTop = 0;
    bool changed = false;  ///< Change is raised only when the value moved
};

/// A move over the thumb at `y` (thumb pixels). Only while dragging does it move the thumb.
KELVO_EXPORT Result<DragMove> MoveOverThumb(Motion& motion, const Track& track, double y);

/// The keyboard's moves: a small step (an arrow key), a large step (Page Up, Page Down) or all the
/// way (Home, End), towards the top end of the track or its bottom end.
enum class KeyMove { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

/// The value a key moves to from the track's value: ValueSmallChange or ValueLargeChange towards
/// that end, or the end's own value, within the range.
KELVO_EXPORT std::int32_t KeyTarget(const Track& track, KeyMove move);

/// A move straight to a value, by a key or by assistive technology: the value clamped to the range,
/// and the thumb where the layout puts it for that value, within its limits.
KELVO_EXPORT Step StepTo(const Track& track, std::int64_t value);

/// What a press on the track at `y` (control pixels) sets: paging up above the thumb, down below
/// it, and the pending action unchanged level with it. Also records the page target.
KELVO_EXPORT void PressTrack(Motion& motion, const PartBox& bar, double y);

/// The constant alpha of the track's flash for the track's colour at (1, 1).
KELVO_EXPORT std::uint8_t FlashAlpha(OleColor trackColour);

}  // namespace kelvo::scroller
