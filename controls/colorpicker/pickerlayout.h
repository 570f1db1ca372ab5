#pragma once
// The colour picker's shape as data and pure functions: where its children sit, the collapsed and
// expanded sizes, the resize step that chooses between them, the frames of the expand and collapse
// animation, and the eight themes. The widget applies what these return; tests read them directly.

#include "color.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvo::colorpicker {

// ----- Children.

/// The picker's child widgets, each with its designed place.
enum class Child {
    Container,  // picContainer, relative to the picker
    Handle,     // imgDown; this and all below relative to the container
    Palette,    // picPalette
    LabelCurrent, SwatchCurrent, LabelOld, SwatchOld, LabelSelected, SwatchSelected,
    LabelRed, LabelGreen, LabelBlue,
    ScrollerRed, ScrollerGreen, ScrollerBlue,
    BoxRed, BoxGreen, BoxBlue,
    Ok,         // imgOk
};

/// The child's place as designed, in twips.
KELVO_EXPORT QRect DesignedTwips(Child child);
/// The same in pixels, each edge and size rounded half to even (15 twips per pixel).
KELVO_EXPORT QRect ChildRect(Child child);

/// How many labels the panel has.
inline constexpr int kLabelCount = 6;
/// The six labels in the order a theme colours them.
inline constexpr Child kLabels[kLabelCount] = {Child::LabelRed, Child::LabelGreen, Child::LabelBlue,
                                               Child::LabelCurrent, Child::LabelSelected, Child::LabelOld};
/// A label's text.
KELVO_EXPORT QString LabelText(Child label);

// ----- Sizes.

/// The size of a collapsed picker: the handle alone.
inline constexpr QSize kCollapsedSize{21, 20};
/// Where the handle's animation ends; one row taller than the container as designed.
inline constexpr QSize kAnimatedExpandedSize{198, 188};
/// The size of the palette image.
inline constexpr QSize kPaletteImageSize{171, 60};
/// The panel's background colour.
inline constexpr OleColor kPanelBackColor = Rgb(236, 233, 216);
/// The panel's text colour.
inline constexpr OleColor kPanelForeColor = Rgb(172, 168, 153);
/// The scrollers' design-time arrow colour.
inline constexpr OleColor kScrollerBarColor3 = Rgb(134, 142, 163);

// ----- The resize step, run on every size change and by Expand, ExpandLock and Refresh.

/// What the resize step reads of the picker.
struct KELVO_EXPORT ResizeInput {
    /// Whether the expand or collapse animation is running.
    bool animating = false;
    /// The Expand property.
    bool expand = false;
    /// The ExpandLock property.
    bool expandLock = false;
    /// Whether the panel shows now.
    bool shownExpanded = false;
    /// The container's size as designed.
    QSize containerSize;
};

/// What the resize step does to the picker.
struct KELVO_EXPORT ResizeOutcome {
    std::optional<QSize> size;         ///< the picker's new size, when the step sets one
    /// Whether the panel shows after the step.
    bool shownExpanded = false;
    std::optional<bool> handleVisible; ///< set only when the step expands
    QString handleCaption;             ///< "-" when shown expanded, else "+"
};

/// The resize step, run on every size change and by Expand, ExpandLock and Refresh: the picker's size, whether the panel shows, and the handle's look.
KELVO_EXPORT ResizeOutcome ResizeStep(const ResizeInput& in);

/// The handle's caption: "-" while the panel shows, "+" otherwise.
inline QString HandleCaption(bool shownExpanded) { return shownExpanded ? QStringLiteral("-") : QStringLiteral("+"); }

// ----- The expand and collapse animation.

/// One frame of the expand or collapse animation.
struct KELVO_EXPORT AnimationFrame {
    /// The picker's size in this frame.
    QSize size;
    /// The pause after it, in milliseconds.
    int sleepMs = 0;
    bool letPendingRun = true;  ///< pending window messages run after the size is set, before the sleep
};

/// Expanding grows from 1/20 of the panel to 198 × 188 pixels in 20 frames; collapsing shows the
/// handle growing from 1/20 of its size in 20 frames, then sets 21 × 20 once more without letting
/// anything run. Sizes and pauses are rounded half to even.
KELVO_EXPORT std::vector<AnimationFrame> AnimationFrames(bool expanding);

// ----- Themes.

/// Which colour of the container frame a theme gives the panel's labels.
enum class LabelColorSource { CaptionColor, BorderColor };

/// A property of the handle frame that a theme sets after its frame style.
enum class HandleProperty { CaptionStyle, BorderStyle, BorderSides, BorderSize, Alignment };
/// One property a theme sets on the handle frame.
struct KELVO_EXPORT HandleSetting {
    /// Which property.
    HandleProperty property;
    /// Its value.
    std::int32_t value;
};

/// A theme of the picker: the scrollers' colours, the labels' colour and the handle's look.
struct KELVO_EXPORT PickerTheme {
    std::int32_t barColorStyle;            ///< of the three scrollers
    LabelColorSource labelColor;           ///< which colour of the container the six labels take
    std::span<const HandleSetting> handle; ///< in the order they are set
};

/// The theme for a CPTheme value, or nullptr outside 0 to 7: such a value only passes on the
/// frame style and alignment.
KELVO_EXPORT const PickerTheme* PickerThemeFor(std::int32_t cpTheme);

/// Every theme passes the theme number on as both frames' FrameStyle and then centres both captions.
inline constexpr std::int32_t kThemeCaptionAlignment = 2;

}  // namespace kelvo::colorpicker
