// The icon layer: places ButtonIcon on the face, optionally with a soft halo, keying out one colour.

#include "buttondraw.h"

namespace kelvo {

namespace {

// A rectangle of real pixel measures as the raster operations take it, each measure to nearest.
Rect wholePixels(double left, double top, double width, double height) {
    return {RoundEven(left), RoundEven(top), RoundEven(width), RoundEven(height)};
}

// A division by zero fails, and a layout step that fails is skipped: the measure keeps its last
// value. Before the icon had a ratio, a top or bottom icon's height would otherwise be infinite
// and every measure derived from it lost.
std::optional<double> Divide(double a, double b) {
    if (b == 0) return std::nullopt;
    return a / b;
}

}  // namespace

void DrawButtonIcon(ButtonSurfaces& s, const ButtonLook& look, Surface& target, bool halo) {
    if (!look.iconShow) return;
    const double w = target.width(), h = target.height();
    const OptionalPicture& icon = look.icon;
    // The ratio of the sizes the picture reports, in HIMETRIC: each is rounded on its own, so the
    // ratio differs slightly from the pixels'. An empty icon has no ratio; the last one stays so
    // the layout does not jump.
    if (icon && !icon->isEmpty()) {
        const QSize size = icon->himetricSize();
        if (const auto aspect = Divide(size.width(), size.height())) s.iconAspect = *aspect;
    }

    // The top is kept in single precision; later layout reads it back rounded that way.
    const auto single = [](double v) { return double(float(v)); };
    ButtonIconRect& r = s.icon;
    const double iconAspect = s.iconAspect;
    switch (look.iconPos) {
    case ButtonIconPos::LeftIcon:
        r.height = 0.9 * h;
        r.width = r.height * iconAspect;
        r.left = w / 20;
        r.top = single(h / 20 + look.upOffset);
        break;
    case ButtonIconPos::TopIcon:
        r.width = 0.9 * w;
        if (const auto height = Divide(r.width, iconAspect)) r.height = *height;
        r.left = (w - r.width) / 2;
        r.top = single(h / 20 + look.upOffset);
        break;
    case ButtonIconPos::RightIcon:
        r.height = 0.9 * h;
        r.width = r.height * iconAspect;
        r.left = 0.95 * w - r.width;
        r.top = single(h / 20 + look.upOffset);
        break;
    case ButtonIconPos::BottomIcon:
        r.width = 0.9 * w;
        if (const auto height = Divide(r.width, iconAspect)) r.height = *height;
        r.left = (w - r.width) / 2;
        r.top = single(0.95 * h - r.height + look.upOffset);
        break;
    case ButtonIconPos::BackgroundIcon:
        r.width = 0.9 * w;
        r.height = 0.9 * h;
        r.left = w / 20;
        r.top = single(h / 20 + look.upOffset);
        break;
    default: break;  // an unknown position keeps the last placement, which is scaled again below
    }

    // Scaling keeps the centre where the placement put it.
    const double cx = r.left + r.width / 2, cy = r.top + r.height / 2;
    r.width = r.width * look.iconSize / 100;
    r.height = r.height * look.iconSize / 100;
    r.left = cx - r.width / 2;
    r.top = single(cy - r.height / 2);

    // The icon surface holds nothing but its picture, so an unchanged picture need not be laid again.
    if (s.picIcon.picture() != icon || s.picIcon.image().isNull()) s.picIcon.setPicture(icon);
    // Without a picture there is nothing to key or to draw, and the halo would only smear the face.
    if (!icon || icon->isEmpty()) return;
    // The top-left pixel names the transparent colour; icon pixels with alpha already sit on black.
    const auto key = s.picIcon.point(0, 0);
    if (!key) return;

    if (look.iconShadow && halo) {
        // The halo is the icon over its own background, blended in four growing, fading copies.
        Surface& halo = s.silhouette();
        halo.paintPicture(target.image(), Rect::of(halo.image()), wholePixels(r.left, r.top, r.width, r.height));
        TransparentBlt(halo.image(), Rect::of(halo.image()), s.picIcon.image(), Rect::of(s.picIcon.image()), *key);
        for (int i = 1; i <= 4; ++i) {
            const auto alpha = std::uint8_t(60 / i);
            (void)AlphaBlend(target.image(), wholePixels(r.left - i, r.top - i, r.width + 2 * i, r.height + 2 * i),
                             halo.image(), Rect::of(halo.image()),
                             BlendFunction{0, 0, alpha, kAlphaFormatConstant}.pack());
        }
    }
    TransparentBlt(target.image(), wholePixels(r.left, r.top, r.width, r.height), s.picIcon.image(), Rect::of(s.picIcon.image()), *key);
}

}  // namespace kelvo
