#pragma once
// Drawing the captioned frame: one pass clears the frame's surface and draws its background
// (colour, picture or gradient), its caption with the decoration of its caption style and its
// border. Free functions over a Surface and a snapshot of the values they read, so a pass needs no
// widget and tests call every step directly.
//
// The surface is the frame's own: the pass reads its back colour, font and background picture,
// and leaves its pen width and fore colour as the last step set them. The next pass starts from
// those, so a frame's look can depend on the pass before (a rings gradient leaves the pen two
// pixels wide for caption lines drawn before any border resets it).

#include "frameproperties.h"
#include "surface.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kelvo::frame {

/// What a pass reads of the frame's values besides its surface.
struct KELVO_EXPORT FrameLook {
    /// The Caption property.
    QString caption;
    ///@{
    /// The CaptionStyle, BorderStyle, BorderSides, GradientType and Alignment properties.
    std::int32_t captionStyle = 0, borderStyle = 0, borderSides = 0, gradientType = 0, alignment = 0;
    ///@}
    ///@{
    /// The UseCustomColor, RoundBorder, GradientFill and ShowBorder properties.
    bool useCustomColor = false, roundBorder = false, gradientFill = false, showBorder = false;
    ///@}
    ///@{
    /// The CaptionShadow and CaptionShow properties.
    bool captionShadow = false, captionShow = false;
    ///@}
    ///@{
    /// The RoundSize and GradientSize properties.
    double roundSize = 0, gradientSize = 0;
    ///@}
    ///@{
    /// The GradientColor1, GradientColor2, BorderColor, CaptionColor and CaptionShadowColor properties.
    OleColor gradientColor1 = 0, gradientColor2 = 0, borderColor = 0, captionColor = 0, captionShadowColor = 0;
    ///@}
    /// The BorderSize property.
    std::int16_t borderSize = 0;
};

/// The look of a frame placed new (the property table's first values).
KELVO_EXPORT FrameLook NewFrameLook();

/// The frame rectangle of a pass, in pixels (real numbers), before the caption lowers its top.
struct KELVO_EXPORT FrameRect {
    ///@{
    /// The edges in pixels.
    double left = 0, top = 0, right = 0, bottom = 0;
    ///@}
    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

/// The whole surface (0, 0, width − 1, height − 1) with the sides that BorderSides hides collapsed
/// onto the ones that stay or pushed 5 × borderSize pixels off the surface.
KELVO_EXPORT FrameRect SidesRect(std::int32_t borderSides, std::int16_t borderSize, double width, double height);

/// The corner ellipse of the border's rounded rectangles: RoundSize five-hundredths of the width
/// and the height, 0 × 0 without rounded corners.
KELVO_EXPORT QSize CornerEllipse(bool roundBorder, double roundSize, double width, double height);

/// The border's three shades and the edge colour the glow and the caption decorations use.
struct KELVO_EXPORT Shades {
    ///@{
    /// The highlight, face and shadow shades and the edge colour.
    OleColor light = 0, mid = 0, dark = 0, edge = 0;
    ///@}
    friend bool operator==(const Shades&, const Shades&) = default;
};
/// With a custom colour: 55 per channel lighter and darker than BorderColor, the edge BorderColor
/// itself. Otherwise the system's button highlight, face and shadow, and a black edge.
KELVO_EXPORT Shades FrameShades(bool useCustomColor, OleColor borderColor);

/// The caption's measures in the surface's font: TH, the text's height; H2 and H3, the heights of
/// the decorations (TH + BorderSize + 2 and + 3); w3 and w4, the widths of three and four spaces
/// followed by the caption, which make a tab and a gap wider than the text.
struct KELVO_EXPORT CaptionMetrics {
    ///@{
    /// TH, H2, H3, w3 and w4 as above.
    double th = 0, h2 = 0, h3 = 0, w3 = 0, w4 = 0;
    ///@}
};
/// The caption's measures for a font, caption and BorderSize.
KELVO_EXPORT CaptionMetrics MeasureCaption(const FontValue& font, const QString& caption, std::int16_t borderSize);

/// The text format of the caption for an Alignment: left, right or centred, each vertically centred
/// with word break; any other value left and top.
KELVO_EXPORT unsigned CaptionFormat(std::int32_t alignment);

/// The caption text's rectangle, and its shadow's one pixel right and down.
///@{
KELVO_EXPORT EdgeRect CaptionTextRect(double width, std::int16_t borderSize, double th);
KELVO_EXPORT EdgeRect CaptionShadowRect(double width, std::int16_t borderSize, double th);
///@}

/// Fills the surface with a gradient from colour1 to colour2: kinds 0 to 4 are left to right, top to
/// bottom, rings about the centre, repeating horizontal bands and repeating vertical bands (each
/// band gradientSize pixels long); any other kind draws nothing. A gradientSize of 3 runs kinds 0 to
/// 2 exactly from colour1 to colour2; larger reaches colour2 earlier and goes past it, smaller stops
/// short. The rings set the pen width to 2.
KELVO_EXPORT void PaintFrameGradient(Surface& surface, OleColor colour1, OleColor colour2, std::int32_t kind, double gradientSize);

/// The lines of the straight gradients (kinds 0, 1, 3 and 4) on a surface of width × height, in the
/// order they are drawn: line i runs across the whole surface at column i (kinds 0 and 4) or row i
/// (kinds 1 and 3), for i = 0 up to and including the width or height, in colours[i]. Empty for the
/// other kinds.
struct GradientLines {
    /// Whether the lines are columns (kinds 0 and 4) rather than rows.
    bool columns = false;
    /// Each line's colour, in drawing order.
    std::vector<OleColor> colours;
};
/// The lines of a straight gradient, as above.
GradientLines StraightGradientLines(OleColor colour1, OleColor colour2, std::int32_t kind, double gradientSize, int width, int height);

/// The whole pass. `under` is the container's image under the frame, for a transparent frame
/// (BackStyle 0): the surface is cleared to it instead of its back colour; nullptr for an opaque one.
KELVO_EXPORT void DrawFrame(Surface& surface, const FrameLook& look, const QImage* under = nullptr);

}  // namespace kelvo::frame
