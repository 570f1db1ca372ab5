// The two animations: the fade between states and the hover effects. Both compose each frame in
// pic2 from the new face in pic and show it with icon and caption; every frame is painted on the
// screen before the next one is composed, so none is lost to the window system coalescing repaints.

#include "kelvoclick.h"

#include "system.h"

#include <cmath>

namespace kelvo {

namespace {

enum AlphaFormat { Blend = kAlphaFormatConstant, Add = kAlphaFormatPerPixel };

// A constant-alpha blend of one surface's rectangle onto another's. Measures become whole pixels to
// nearest; an alpha that is no byte fails, and the caller's animation stops there.
bool BlendSurface(Surface& dst, double x, double y, double w, double h, const Surface& src, double sx, double sy, double sw,
                  double sh, double alpha, AlphaFormat format) {
    if (!(alpha >= -0.5 && alpha < 255.5)) return false;
    const BlendFunction blend{0, 0, std::uint8_t(RoundEven(alpha)), std::uint8_t(format)};
    (void)AlphaBlend(dst.image(), {RoundEven(x), RoundEven(y), RoundEven(w), RoundEven(h)}, src.image(),
                     {RoundEven(sx), RoundEven(sy), RoundEven(sw), RoundEven(sh)}, blend.pack());
    return true;
}

bool BlendWhole(Surface& dst, const Surface& src, double alpha, AlphaFormat format) {
    return BlendSurface(dst, 0, 0, dst.width(), dst.height(), src, 0, 0, src.width(), src.height(), alpha, format);
}

// The delay the animations' pauses are measured from. The setter keeps FadeDelay in 0..100, but a
// store or a settings file can hold any number; every pause blocks the window, so none grows past
// what the largest delay a user can set gives (a stored 5000 would otherwise hold the window for
// two minutes over one fade). A delay that is no number pauses not at all.
double PauseDelay(double fadeDelay) { return fadeDelay > 100 ? 100 : fadeDelay > 0 ? fadeDelay : 0; }

}  // namespace

// The frames draw the icon and caption as the last drawing placed them, with the values the
// properties have now.
ButtonLook KelvoClick::frameLook() const { return LookOf(*this, -1); }

// A running fade's frames draw the icon without its halo.
bool KelvoClick::iconHalo() const { return !tmrFade_.isEnabled(); }

void KelvoClick::presentFrame(int pauseMs) {
    showFrame(true);
    if (pauseMs != 0) system().sleep(pauseMs);
}

void KelvoClick::showFrame(bool iconForNextFrame) {
    reclaimWork();
    Surface& face = surfaces_.face;
    BitBlt(face.image(), 0, 0, face.width(), face.height(), surfaces_.frame().image(), 0, 0);
    const ButtonLook look = frameLook();
    // The icon lands on the face being blended in, and so reaches the screen with the next frame.
    if (iconForNextFrame) DrawButtonIcon(surfaces_, look, surfaces_.pic, iconHalo());
    DrawButtonCaption(surfaces_, look);
    // Painted now, not queued: queued repaints of a quick animation merge into its last frame.
    repaint();
    if (frameObserver_) frameObserver_(face.image());
}

void KelvoClick::fadeTick() {
    reclaimWork();
    // A delay above 101 reaches the fade only from a store or a settings file; the step never falls
    // below one, so the fade still ends.
    fadeLevel_ += std::max(1.0, 101 - fadeDelay());
    if (fadeLevel_ >= 255) {
        tmrFade_.setEnabled(false);
        fadeLevel_ = 255;
    }
    BlendWhole(surfaces_.frame(), surfaces_.pic, fadeLevel_, Blend);
    presentFrame(RoundEven(PauseDelay(fadeDelay()) / 10));
}

void KelvoClick::finishFade() {
    reclaimWork();
    tmrFade_.setEnabled(false);
    fadeLevel_ = 255;
    // The face the fade ends on carries its icon, as a face shown at once does; a fade cut short
    // before its first tick has not yet drawn it. Drawn once, so a halo is not laid twice.
    DrawButtonIcon(surfaces_, frameLook(), surfaces_.pic, iconHalo());
    BlendWhole(surfaces_.frame(), surfaces_.pic, fadeLevel_, Blend);
    showFrame(false);
}

void KelvoClick::runHoverEffect(const ButtonLook& look) {
    Surface &pic = surfaces_.pic, &pic2 = surfaces_.frame();
    const double fd = PauseDelay(fadeDelay());
    const int shortPause = RoundEven(fd / 1000), pause = RoundEven(fd / 100);
    const double w2 = pic2.width(), h2 = pic2.height(), w = pic.width(), h = pic.height();
    // The inner blend of the border effects: everything but a band c pixels wide converges to the face.
    const double c = (w2 + h2) * look.borderSize / 100;
    const auto inner = [&] { return BlendSurface(pic2, c, c, w2 - 2 * c, h2 - 2 * c, pic, c, c, w - 2 * c, h - 2 * c, 100, Blend); };

    switch (effects()) {
    case Effects::Fx_BorderGlow:
        for (int i = 0; i <= 20; ++i) {
            if (!BlendWhole(pic2, pic, 20, Add) || !inner()) return;
            presentFrame(shortPause);
        }
        break;
    case Effects::Fx_BorderShine:
        for (int i = 0; i <= 10; ++i) {
            if (!BlendSurface(pic2, i, i, w2 + i, h2 + i, pic, 0, 0, w, h, 20, Add) || !inner()) return;
            presentFrame(shortPause);
        }
        break;
    case Effects::Fx_Glow: {
        currentPicture_ = pic2.picture();
        for (int i = 0; i <= 5; ++i) {
            if (!BlendWhole(pic2, pic, 30, Add)) return;
            presentFrame(pause);
        }
        pic2.setPicture(currentPicture_);
        break;
    }
    case Effects::Fx_Blink:
        for (int i = 140; i <= 240; i += 10) {
            if (!BlendWhole(pic2, pic, i, Blend)) return;
            presentFrame(pause);
        }
        break;
    case Effects::Fx_Ghost: {
        DrawButtonIcon(surfaces_, look, pic, iconHalo());
        currentPicture_ = pic2.picture();
        pic2.setPicture(std::nullopt);
        for (int i = 0; i <= 10; ++i) {
            const double r1 = system().random(), r2 = system().random();
            if (!BlendSurface(pic2, i, 3 - 6 * r1, w2 + i, h2 + 6 * r2, pic, 0, 0, w, h, 65 - 5 * i, Add)) return;
            presentFrame(pause);
        }
        pic2.setPicture(currentPicture_);
        break;
    }
    case Effects::Fx_Flash: {
        DrawButtonIcon(surfaces_, look, pic, iconHalo());
        pic2.setPicture(Picture(pic.snapshot()));
        int dx = 0, dy = 0, dw = 0, dh = 0;
        for (int i = 10; i >= 0; --i) {
            // The face slides in from the side away from the icon and settles in place.
            switch (look.iconPos) {
            case ButtonIconPos::LeftIcon: dx = i, dy = 0, dw = i, dh = 0; break;
            case ButtonIconPos::TopIcon: dx = 0, dy = i, dw = 0, dh = i; break;
            case ButtonIconPos::RightIcon: dx = -i, dy = 0, dw = -i, dh = 0; break;
            case ButtonIconPos::BottomIcon: dx = 0, dy = -i, dw = 0, dh = -i; break;
            case ButtonIconPos::BackgroundIcon: dx = -i, dy = -i, dw = 2 * i, dh = 2 * i; break;
            default: break;  // the offsets of the previous frame
            }
            if (!BlendSurface(pic2, 4 * dx, 4 * dy, w2 + 4 * dw, h2 + 4 * dh, pic, 0, 0, w, h, 50 - 5 * i, Blend)) return;
            presentFrame(pause);
        }
        break;
    }
    default: break;
    }
}

}  // namespace kelvo
