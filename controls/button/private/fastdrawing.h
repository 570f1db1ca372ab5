#pragma once
// Whole-surface pixel arrays for the button's per-pixel effects. The effects read a surface once,
// work on the bytes and write them back once, which is far cheaper than a call per pixel; the
// array is the 24-bit layout of platform/raster.h (blue, green, red; bottom-up rows padded to
// four bytes).

#include "raster.h"
#include "surface.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// width · height · 3: the pixel bytes without row padding. Fails where that overflows 32 bits.
Result<int> GetImageStreamLength(const Surface& surface);

// Sizes `pixels` to the padded array of the whole surface and fills it. On failure `pixels` is
// left as it was.
Status GetImageDataStream(const Surface& surface, std::vector<std::uint8_t>& pixels);

// Writes an array of the surface's own size onto the surface at (0, 0). An empty or short array
// fails before any pixel changes.
Status SetImageDataStream(Surface& surface, const std::vector<std::uint8_t>& pixels);

}  // namespace kelvo
