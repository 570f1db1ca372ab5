#pragma once
// The button's gradient face: a two-colour blend across, down or outwards from the middle.

#include "surface.h"

namespace kelvo {

/// The gradient styles, with the values stored settings use.
namespace GradientKind {
/// Left to right.
inline constexpr int Horizontal = 0;
/// Top to bottom.
inline constexpr int Vertical = 1;
/// Rings from the centre outwards.
inline constexpr int Radial = 2;
}  // namespace GradientKind

/// Start (1) and end (2) value of each channel.
struct KELVO_EXPORT GradientChannels {
    ///@{
    /// Red, green and blue at the start (1) and the end (2).
    int r1 = 0, r2 = 0, g1 = 0, g2 = 0, b1 = 0, b2 = 0;
    ///@}
    /// Same channels.
    friend bool operator==(const GradientChannels&, const GradientChannels&) = default;
};

/// Paints the gradient over the whole surface. Horizontal and vertical gradients draw one line per
/// column or row in the surface's current draw width. The radial one leaves the draw width at 2, as
/// its rings are two pixels wide. Other styles, and a surface without pixels, draw nothing.
KELVO_EXPORT void DrawGradient(Surface& pic, int style, GradientChannels ch);

}  // namespace kelvo
