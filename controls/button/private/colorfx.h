#pragma once
// Per-pixel colour effects on the button's face: tinting a skin and painting its silhouette.
// Both read the source surface once, change each pixel and write the result once onto the
// destination's top left at the source's size; the destination may be the source.

#include "color.h"
#include "result.h"
#include "surface.h"

namespace kelvo {

// The tint types, with the values stored settings use.
namespace TintKind {
inline constexpr int Normal = 0;  // the tint colour scaled by the pixel's brightness
inline constexpr int Metal = 1;   // each channel scaled by the tint, 155 keeping it as it is
inline constexpr int Glow = 2;    // brightened first, then each channel scaled by tint / 100
inline constexpr int Blend = 3;   // each channel scaled by tint / the pixel's average
inline constexpr int Frost = 4;   // channels rotated (green to red, blue to green, red to blue), the tint added
}  // namespace TintKind

// Tints `src` into `dst`. The tint's channels are split as stored colours split them (RedOf,
// GreenOf, BlueOf), so any value is accepted. `brightness` is added to every pixel but pure black
// ones; results round to nearest, ties to even, and clamp to 0..255. An unknown type copies the
// pixels unchanged. Fails, leaving `dst` as it was, when `src` has no pixels or `dst` none to
// write to.
Status TintPicture(Surface& dst, const Surface& src, OleColor tint, int brightness, int tintType);

// Copies `src` into `dst` with every pixel whose RGB value is not exactly `key` painted `paint`.
// Like TintPicture, it takes any colour value as it stands: a key that is no RGB value (a system
// colour, say) matches no pixel, and the paint colour is split into channels as stored colours are
// (RedOf, GreenOf, BlueOf). Fails, leaving `dst` as it was, when `src` has no pixels or `dst` none
// to write to.
Status PaintSilhouette(Surface& dst, const Surface& src, OleColor key, OleColor paint);

}  // namespace kelvo
