#include "texture.h"

#include "raster.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvo {

namespace {

// The texture repeated `size` times across and down. Each destination pixel takes the texture
// pixel under its centre, measured in texture widths: column floor((x + ½) · size · tw / W) taken
// modulo tw, and rows alike. At size 1 this is exactly the stretch's nearest-neighbour mapping.
void TileTexture(QImage& dst, const QImage& texture, double size) {
    const QImage tex = texture.format() == QImage::Format_RGB32 ? texture : texture.convertToFormat(QImage::Format_RGB32);
    const int w = dst.width(), h = dst.height(), tw = tex.width(), th = tex.height();
    auto wrap = [size](int i, int count, int extent) {
        const double u = std::floor((i + 0.5) * size * extent / count);
        return int(std::fmod(u, double(extent)));
    };
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) columns[std::size_t(x)] = wrap(x, w, tw);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const quint32*>(tex.constScanLine(wrap(y, h, th)));
        auto* out = reinterpret_cast<quint32*>(dst.scanLine(y));
        for (int x = 0; x < w; ++x) out[x] = in[columns[std::size_t(x)]] | 0xFF000000u;
    }
}

// One blend of the whole of `src` onto the whole of `dst`. The alpha must be a byte; any other
// value cannot be handed to the blend, and the blend is left out.
void Blend(Surface& dst, const Surface& src, std::int64_t alpha, std::uint8_t format) {
    if (alpha < 0 || alpha > 255) return;
    (void)AlphaBlend(dst.image(), Rect::of(dst.image()), src.image(), Rect::of(src.image()),
                     BlendFunction{0, 0, std::uint8_t(alpha), format}.pack());
}

}  // namespace

bool PaintTexture(Surface& scratch, const Picture& texture, double size) {
    if (texture.isEmpty() || scratch.image().isNull() || !(size > 0)) return false;
    QImage& out = scratch.image();
    const QImage& in = texture.image();
    if (size == 1) {
        StretchBlt(out, Rect::of(out), in, Rect::of(in));
    } else if (size < 1) {
        // The source region is measured in the face's pixels and the target in the picture's
        // hundredths of a millimetre, so a smaller size shows a smaller corner of the picture,
        // magnified.
        const int sourceW = RoundEven(scratch.width() * size * 10), sourceH = RoundEven(scratch.height() * size * 10);
        const QSize target = texture.himetricSize();
        scratch.clear();
        StretchBlt(out, {0, 0, target.width(), target.height()}, in, {0, 0, sourceW, sourceH});
    } else {
        // A size beyond the face's pixel count would only make every tile smaller than a pixel.
        if (!(size <= 1e6)) return false;
        if (out.format() != QImage::Format_RGB32) out = out.convertToFormat(QImage::Format_RGB32);
        TileTexture(out, in, size);
    }
    return true;
}

void MixTexture(Surface& face, Surface& scratch, int type, double alpha) {
    const std::int64_t t = RoundEven(alpha);
    switch (type) {
    case TextureType::TextureGlass:
        Blend(scratch, face, t > 255 ? t - 255 : 255 - t, kAlphaFormatConstant);
        Blend(face, scratch, t, kAlphaFormatConstant);
        break;
    case TextureType::TextureScreen: Blend(face, scratch, t, kAlphaFormatConstant); break;
    case TextureType::TextureShine:
        Blend(scratch, face, t, kAlphaFormatPerPixel);
        Blend(face, scratch, t, kAlphaFormatPerPixel);
        break;
    case TextureType::TextureBump:
        Blend(scratch, face, t, kAlphaFormatConstant);
        Blend(face, scratch, t, kAlphaFormatConstant);
        break;
    default: break;
    }
}

void DrawTexture(Surface& face, Surface& scratch, const OptionalPicture& texture, double size, int type, double alpha) {
    // Without a texture there is nothing to lay over the face; mixing would bring back whatever the
    // scratch surface last held.
    if (!texture || !PaintTexture(scratch, *texture, size)) return;
    MixTexture(face, scratch, type, alpha);
}

}  // namespace kelvo
