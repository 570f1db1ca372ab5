#pragma once
// Exact pixel operations on 32-bit images (QImage::Format_RGB32 / ARGB32, one quint32 per pixel).
//
// Every operation clips: rectangles partly or wholly outside either image and zero or negative
// sizes never touch memory outside the images, and draw nothing where nothing is inside. Alpha
// bytes are ignored on input and written as 0xFF. Source and destination may be the same image.

#include "color.h"
#include "result.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace kelvo {

/// A rectangle of pixels: left, top, width and height.
struct KELVO_EXPORT Rect {
    ///@{
    /// Left, top, width and height in pixels.
    int x = 0, y = 0, w = 0, h = 0;
    ///@}
    /// The whole of an image.
    static Rect of(const QImage& image) { return {0, 0, image.width(), image.height()}; }
    /// Same place and size.
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Copies a w × h block (SRCCOPY).
KELVO_EXPORT void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy);

/// Scales the source rectangle onto the destination rectangle by nearest neighbour: every
/// destination pixel takes the source pixel under its centre, so no colour is ever invented and a
/// mask colour survives any scaling.
KELVO_EXPORT void StretchBlt(QImage& dst, Rect d, const QImage& src, Rect s);

/// As StretchBlt, but source pixels whose RGB equals `key` leave the destination as it was.
KELVO_EXPORT void TransparentBlt(QImage& dst, Rect d, const QImage& src, Rect s, OleColor key);
/// As TransparentBlt, drawing only the destination pixels inside `clip`; the other pixels of `d`
/// take their source pixels as they would without it.
KELVO_EXPORT void TransparentBlt(QImage& dst, Rect d, const QImage& src, Rect s, OleColor key, Rect clip);

/// The four-byte blend description, packed into one 32-bit word with the operation in the lowest byte.
struct KELVO_EXPORT BlendFunction {
    /// The blend operation; 0, source over, is the only one.
    std::uint8_t operation = 0;  // 0: source over
    /// Further flags; must be 0.
    std::uint8_t flags = 0;
    /// The opacity of the whole source, 0 to 255.
    std::uint8_t constantAlpha = 255;
    /// Whether the source's own alpha counts: kAlphaFormatConstant or kAlphaFormatPerPixel.
    std::uint8_t alphaFormat = 0;  // 0: constant alpha only, 1: use the source's per-pixel alpha

    /// The four bytes in one word, the operation in the lowest byte.
    constexpr std::uint32_t pack() const {
        return std::uint32_t(operation) | std::uint32_t(flags) << 8 | std::uint32_t(constantAlpha) << 16 |
               std::uint32_t(alphaFormat) << 24;
    }
    /// A description from its packed word.
    static constexpr BlendFunction unpack(std::uint32_t word) {
        return {std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16), std::uint8_t(word >> 24)};
    }
};
/// A blend with one opacity for the whole source.
inline constexpr std::uint8_t kAlphaFormatConstant = 0;
/// A blend that also uses the source's per-pixel alpha.
inline constexpr std::uint8_t kAlphaFormatPerPixel = 1;

/// Blends the source rectangle (scaled by nearest neighbour when the sizes differ) over the
/// destination rectangle, per channel and rounded to nearest:
///   constant alpha a:                 d = s·a/255 + d·(1 − a/255)
///   per-pixel alpha, source alpha 0:  d = min(255, d + s·a/255)
/// Our surfaces carry no alpha, so the per-pixel form is always the saturating add. Fails, drawing
/// nothing, for a blend description it does not know (operation or flags not 0, format above 1).
KELVO_EXPORT Status AlphaBlend(QImage& dst, Rect d, const QImage& src, Rect s, std::uint32_t blendFunction);
/// AlphaBlend's constant blend on a run of n pixels in place, d = s·a/255 + d·(1 − a/255) per
/// channel rounded to nearest, for a caller that works out its own pixels row by row.
KELVO_EXPORT void BlendPixels(quint32* d, const quint32* s, int n, std::uint8_t a);
/// As AlphaBlend, drawing only the destination pixels inside `clip`, each as it would without it.
KELVO_EXPORT Status AlphaBlend(QImage& dst, Rect d, const QImage& src, Rect s, std::uint32_t blendFunction, Rect clip);

/// The row kernels come in a plain form, an SSE2 form (the plain one where the compiler does not
/// target SSE2) and an AVX2 form, with identical results; start-up picks the widest the processor
/// runs. Tests switch among them to hold every path to the same formulas; UseKernelPath fails,
/// changing nothing, for a path the processor lacks.
enum class KernelPath { Scalar, Sse2, Avx2 };
/// The widest kernel form this processor runs.
KELVO_EXPORT KernelPath BestKernelPath();
/// Uses a kernel form from now on; false, changing nothing, when the processor lacks it.
KELVO_EXPORT bool UseKernelPath(KernelPath path);
/// The kernel form in use, for code outside this file that has register forms of its own.
KELVO_EXPORT KernelPath CurrentKernelPath();

/// The colour of one pixel as 0x00BBGGRR, or nothing outside the image.
KELVO_EXPORT std::optional<OleColor> GetPixel(const QImage& image, int x, int y);

/// 24-bit pixel arrays as device-independent bitmaps hold them: bytes blue, green, red; rows
/// bottom-up (the first row of the array is the image's bottom row), each padded with zeros to a
/// multiple of 4 bytes.
constexpr int PixelArrayRowLength(int width) { return ((width * 3 + 3) / 4) * 4; }

/// width · height · 3, failing where that overflows 32 bits.
KELVO_EXPORT Result<int> ImageStreamLength(const QImage& image);

/// The whole image as a pixel array (row length · height bytes).
KELVO_EXPORT Result<std::vector<std::uint8_t>> ReadPixelArray(const QImage& image);

/// Writes a pixel array of the image's own size onto the image at (0, 0). Fails on an empty array
/// or one too short for the image.
KELVO_EXPORT Status WritePixelArray(QImage& image, const std::vector<std::uint8_t>& pixels);

/// Round(x / 255) for 0 ≤ x ≤ 65 535 without a division; halves cannot occur for x / 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace kelvo
