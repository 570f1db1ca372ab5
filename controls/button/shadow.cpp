#include "shadow.h"

#include "colorfx.h"
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// A copy of the whole source onto a destination rectangle that leaves out the source's pixels of
// the key. A key that is no colour at all leaves nothing out, as the shape mask treats it.
void KeyedCopy(QImage& dst, Rect d, const QImage& src, OleColor key) {
    if (const auto rgb = TranslateColor(key)) TransparentBlt(dst, d, src, Rect::of(src), *rgb);
    else StretchBlt(dst, d, src, Rect::of(src));
}

void Blend(Surface& dst, Rect d, const Surface& src, Rect s, int alpha) {
    (void)AlphaBlend(dst.image(), d, src.image(), s, BlendFunction{0, 0, std::uint8_t(alpha), kAlphaFormatConstant}.pack());
}

}  // namespace

int LastNormalRing(double size) {
    // 255 − 15² = 30 is the last alpha a blend can take.
    if (!(size >= 1)) return 0;
    return int(std::min(std::floor(size), 15.0));
}

int GlassPassAlpha(int i) { return 255 - RoundEven(10 * std::pow(7.0, 1.0 / i)); }

void DrawShadow(const ShadowSurfaces& s, const ShadowLook& look, const QImage& background) {
    Surface& face = s.face;
    const int w = face.width(), h = face.height();
    const Rect whole = Rect::of(face.image());

    // 1. Save the face. It goes to the mask surface, so the control keeps the unshadowed shape.
    s.saved.resize(w, h);
    BitBlt(s.saved.image(), 0, 0, w, h, face.image(), 0, 0);

    // 2. The silhouette: the face's opaque pixels, shrunk or stretched to the scratch size, in the
    //    shadow colour on the key colour.
    Surface& sil = s.silhouette;
    sil.clear();
    KeyedCopy(sil.image(), Rect::of(sil.image()), s.saved.image(), look.maskColour);
    (void)PaintSilhouette(sil, sil, kShadowKey, look.colour);

    // 3. The container's background under the control.
    Surface& second = s.second;
    second.resize(w, h);
    StretchBlt(second.image(), Rect::of(second.image()), background, Rect::of(background));

    // 4–5. Each style first lays the background over the face almost wholly.
    const double size = look.size;
    const bool known = look.style >= ShadowKind::Normal && look.style <= ShadowKind::Round;
    if (known) Blend(face, whole, second, whole, 250);
    switch (look.style) {
    case ShadowKind::Normal:
        // Ring i: the silhouette at inset i, then the background at inset i laid over it with
        // alpha 255 − i², so each ring further in keeps more of the shadow.
        for (int i = 1; i <= LastNormalRing(size); ++i) {
            const Rect ring{i, i, w - 2 * i, h - 2 * i};
            TransparentBlt(face.image(), ring, sil.image(), Rect::of(sil.image()), kShadowKey);
            Blend(face, ring, second, ring, NormalRingAlpha(i));
        }
        break;
    case ShadowKind::Glass:
        // The passes cover the whole face, so no size beyond the face's own makes a difference
        // that a few hundred passes would not; a stored size is not clamped.
        for (int i = 1; i <= std::min(size, 1000.0); ++i) {
            TransparentBlt(face.image(), whole, sil.image(), Rect::of(sil.image()), kShadowKey);
            Blend(face, whole, second, whole, GlassPassAlpha(i));
        }
        break;
    case ShadowKind::Box: face.fillBox(2 * size, 2 * size, w, h, look.colour); break;
    case ShadowKind::Round:
        // Outlined in the face's pen width, which the border layer set.
        face.setFillStyle(FillStyle::Solid);
        face.setFillColor(look.colour);
        face.setForeColor(look.colour);
        face.roundRect(RoundEven(2 * size), RoundEven(2 * size), w, h, look.cornerWidth, look.cornerHeight);
        face.setFillStyle(FillStyle::Transparent);
        break;
    default: break;
    }

    // 6. The face drawn back, shrunk by the shadow size on every side; the shadow shows through the
    //    face's transparent parts.
    const int inset = RoundEven(size);
    KeyedCopy(face.image(), {inset, inset, RoundEven(w - 2 * size), RoundEven(h - 2 * size)}, s.saved.image(), look.maskColour);

    // 7. The second surface holds the shadowed face afterwards.
    BitBlt(second.image(), 0, 0, w, h, face.image(), 0, 0);
}

}  // namespace kelvo
