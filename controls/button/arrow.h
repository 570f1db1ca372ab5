#pragma once
// The drop-down arrow layer: a small solid triangle on the face and, for a split button, a
// two-line groove that divides the face into the button part and the arrow part. The drawing
// decides where the arrow part begins; the press handling asks OnArrowPart about a point.

#include "buttonenums.h"
#include "color.h"
#include "surface.h"

namespace kelvo {

/// What the arrow looks like: the button's Arrow* properties.
struct KELVO_EXPORT ArrowLook {
    /// Where the arrow sits: an ArrowPosition member.
    int position = ArrowPosition::PositionRight;
    /// The size S: the triangle is S high and 2S wide.
    double size = 5;  // S: the triangle is S high and 2S wide
    /// Whether a groove splits the arrow's part off the button.
    bool split = true;
    /// Where the arrow points: an ArrowDirection member.
    int direction = ArrowDirection::ArrowDown;
    /// The arrow's colour.
    OleColor colour = 0x00FFFFFF;
};

/// Where the last drawing put the arrow. A position the layer does not know keeps the previous
/// centre, and a drawing without a groove keeps the previous split, so this outlives one drawing.
struct KELVO_EXPORT ArrowPlacement {
    ///@{
    /// The triangle's centre, in pixels of the face.
    double x = 0, y = 0;  // the triangle's centre, in pixels of the face
    ///@}
    /// Where the groove's first line is: x for left and right positions, y for top and bottom.
    float splitPos = 0;   // x (left and right positions) or y (top and bottom) of the groove's first line
};

/// Draws the groove (when split, in the face's own colours read at (W / 2, H / 2) and (W / 4, H / 4)
/// just before each line) and the triangle in the arrow colour, all in the face's current pen
/// width, and updates `placed`. The triangle's lines include both of their end points, so it is
/// symmetric about its centre line.
KELVO_EXPORT void DrawArrow(Surface& face, const ArrowLook& look, ArrowPlacement& placed);

/// Whether a press at (x, y) lands on the split-off arrow part: beyond the split on the arrow's side
/// (a press exactly on the split belongs to the button). Positions without a groove have no arrow
/// part.
KELVO_EXPORT bool OnArrowPart(int position, float splitPos, float x, float y);

}  // namespace kelvo
