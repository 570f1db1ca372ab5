#pragma once
// Drawing the vertical scroller: the four parts drawn from three colours or copied from a theme
// image, the hover glow and the track's flash. Free functions over the parts' surfaces and a
// snapshot of the values they depend on, so drawing needs no widget and tests call it directly.

#include "scrollermodel.h"
#include "surface.h"

#include <QImage>

namespace kelvo::scroller {

/// The parts' drawing surfaces and the working theme image, the source of the theme copies and of
/// every glow and flash. The working image starts as theme 1.
struct KELVO_EXPORT ScrollerSurfaces {
    /// Surfaces for each part, and the working image as theme 1.
    ScrollerSurfaces();
    ///@{
    /// The track's, the top arrow's, the bottom arrow's and the thumb's surfaces.
    Surface back, box1, box2, bar;
    ///@}
    /// The working theme image.
    QImage picDup;

    /// The surface of a part.
    Surface& of(Part part);
};

/// What drawing reads of the control, taken after the layout pass (colours already preset and
/// translated).
struct KELVO_EXPORT ScrollerLook {
    /// The BarMode property: drawn colours, gradient or theme.
    std::int32_t barMode = BarMode::BarModeDrawn;
    /// The BarThemeStyle property: the theme image, 0 to 7.
    std::int32_t barThemeStyle = 0;
    /// The bar's colours, as the layout pass preset them.
    BarColours colours;
    /// The device pixel ratio the parts are drawn for. The layout handed to the drawing is then in
    /// device pixels (ScaledLayout), and the drawing's own measures (the arrow glyph, the theme's
    /// rows) are this many times as large; its lines stay one device pixel wide.
    double ratio = 1;
};

/// The layout in device pixels at a device pixel ratio: every measure `ratio` times as large, the
/// thumb at its shown pixel; the layout itself at ratio 1.
KELVO_EXPORT ScrollerLayout ScaledLayout(const ScrollerLayout& layout, double ratio);

/// The theme image BarThemeStyle `index` names, from the executable's resources, as 32-bit pixels.
/// Fails for an index outside 0..7.
KELVO_EXPORT Result<QImage> ThemeImage(int index);
/// The resource name of theme image `index` ("ScrollerStyle0" .. "ScrollerStyle7").
KELVO_EXPORT QString ThemeResourceName(int index);

/// Sizes the surfaces to the layout, clears them and draws them for the mode. In theme mode a
/// BarThemeStyle without a theme image is reported as an error after the parts were drawn from the
/// working image as it was.
KELVO_EXPORT Status DrawScroller(ScrollerSurfaces& parts, const ScrollerLook& look, const ScrollerLayout& layout);

/// Fills a part from colour1 to colour2: kinds 0..4 are BarStripesH, BarStripesV, BarGradientH,
/// BarGradientV and BarRadial; any other kind draws nothing.
KELVO_EXPORT void PaintGradient(Surface& part, OleColor colour1, OleColor colour2, int kind);

/// Glow frames. An arrow's glow is frames 0, 1, 2 (adding 0, 15 and 30 of 255 of the theme's
/// arrow), each shown before the next; the thumb's is one pass of the theme's body row over every
/// row. The track's flash adds the theme's track tile over the whole track with `alpha`.
inline constexpr int kArrowGlowFrames = 3;
/// One glow frame of an arrow.
KELVO_EXPORT Status GlowArrowFrame(Surface& arrow, const QImage& picDup, Part which, int frame);
/// The thumb's glow.
KELVO_EXPORT Status GlowThumb(Surface& bar, const QImage& picDup, double ratio = 1);
/// The track's flash.
KELVO_EXPORT Status FlashTrack(Surface& back, const QImage& picDup, std::uint8_t alpha);

/// The whole control as its window shows it: the track, then the thumb, then the arrows, each at
/// its nearest pixel, over the control's own background.
KELVO_EXPORT QImage ComposeScroller(const ScrollerSurfaces& parts, const ScrollerLayout& layout);

}  // namespace kelvo::scroller
