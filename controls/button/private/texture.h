#pragma once
// The texture layer: a picture laid over the face. The texture is painted into a scratch surface
// the size of the face, then mixed with the face by one or two constant-alpha blends whose kind
// depends on the texture type.

#include "picture.h"
#include "buttonenums.h"
#include "surface.h"

namespace kelvo {

// The mixes of TextureType, with F the face, T the texture and t the strength as a fraction:
//   TextureGlass   F·(1 − t²) + T·t²
//   TextureScreen  F·(1 − t) + T·t
//   TextureShine   F + t·(T + t·F), saturating
//   TextureBump    F·(1 − t + t²) + T·t·(1 − t)

// Paints the texture into `scratch` at a texture size:
//   exactly 1: the whole picture stretched over the whole surface;
//   below 1:   a zoom into the picture's top left, the region of (width · size · 10) × (height ·
//              size · 10) picture pixels painted onto a rectangle of the picture's size in
//              hundredths of a millimetre, clipped to the surface;
//   above 1:   the picture tiled `size` times across and `size` times down, each copy the
//              surface's size divided by `size`, so the pattern grows finer as the size grows and
//              joins the stretched picture at 1.
// Every pixel of the surface is painted (what the picture does not reach takes the surface's back
// colour), so no earlier drawing shows through. Returns false, painting nothing, for an empty
// picture or a size that is not a positive number (only a stored value can be one).
bool PaintTexture(Surface& scratch, const Picture& texture, double size);

// Mixes `scratch` (the texture) with `face` by the texture type; `alpha` is TextureAlpha, rounded
// to a whole number. A blend whose alpha is not a byte is left out; an unknown type blends nothing.
// The scratch surface keeps the intermediate image of the two-blend types.
void MixTexture(Surface& face, Surface& scratch, int type, double alpha);

// The whole layer: paints the texture and, when there was one to paint, mixes it with the face.
void DrawTexture(Surface& face, Surface& scratch, const OptionalPicture& texture, double size, int type, double alpha);

}  // namespace kelvo
