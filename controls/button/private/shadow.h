#pragma once
// The shadow layer: the face composed so far is saved, the face surface is replaced by the
// container's background, a shadow is painted in one of four styles, and the saved face is drawn
// back shrunk by the shadow size on every side. The shadow's shape is a silhouette of the face,
// built at a fixed small size and stretched for each use.

#include "buttonenums.h"
#include "color.h"
#include "surface.h"

#include <QImage>

namespace kelvo {

// The looks of ShadowStyle: Shadow_Normal soft rings darkening towards the face, Shadow_Glass an
// even, light shadow of the whole silhouette, Shadow_Box a hard box offset to the lower right,
// Shadow_Round a hard rounded rectangle offset to the lower right.

// The colour the silhouette surface is cleared to, and the transparent colour whenever the
// silhouette is drawn: RGB(45, 78, 189).
inline constexpr OleColor kShadowKey = 0x00BD4E2D;

struct ShadowLook {
    int style = ShadowStyle::Shadow_Normal;
    double size = 6;          // ShadowSize: the face shrinks by this on every side
    OleColor colour = 0;      // ShadowColor, taken as it stands (see PaintSilhouette)
    OleColor maskColour = 0;  // the face's transparent colour
    int cornerWidth = 0, cornerHeight = 0;  // the corner ellipse of Shadow_Round
};

// The surfaces the layer works on: the face itself, where the face is saved (the shape mask
// surface, so the control's shape stays the unshadowed face), the silhouette scratch and the second
// surface, which receives the background during the layer and the finished face at its end.
struct ShadowSurfaces {
    Surface& face;
    Surface& saved;
    Surface& silhouette;
    Surface& second;
};

// The alpha of Shadow_Normal's ring i (1, 2, …): 255 − i², the background laid back over the
// silhouette almost wholly for the outer rings and less towards the face.
constexpr int NormalRingAlpha(int i) { return 255 - i * i; }
// The last ring Shadow_Normal draws for a shadow size: the rings stop where 255 − i² would no
// longer be a blend alpha (i = 16), and the face is still drawn back.
int LastNormalRing(double size);
// The alpha of Shadow_Glass's pass i: 255 − Round(10 · 7^(1/i)).
int GlassPassAlpha(int i);

// Draws the layer. `background` is the container's drawing under the control, at the control's size.
void DrawShadow(const ShadowSurfaces& s, const ShadowLook& look, const QImage& background);

}  // namespace kelvo
