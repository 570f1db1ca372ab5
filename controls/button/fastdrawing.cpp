#include "fastdrawing.h"

namespace kelvo {

Result<int> GetImageStreamLength(const Surface& surface) { return ImageStreamLength(surface.image()); }

Status GetImageDataStream(const Surface& surface, std::vector<std::uint8_t>& pixels) {
    // The unpadded length is checked first so an image too large to describe fails with the same
    // message the length query gives, before any memory is claimed for it.
    const auto length = GetImageStreamLength(surface);
    if (!length) return fail(length.error());
    auto read = ReadPixelArray(surface.image());
    if (!read) return fail(read.error());
    pixels = std::move(read).value();
    return ok();
}

Status SetImageDataStream(Surface& surface, const std::vector<std::uint8_t>& pixels) {
    if (pixels.empty()) return fail(QStringLiteral("no pixel data to write"));
    return WritePixelArray(surface.image(), pixels);
}

}  // namespace kelvo
