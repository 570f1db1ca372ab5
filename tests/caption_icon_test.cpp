#include "hosted_button.h"
#include "kelvoclick.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kelvo;

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF, kBlue = 0xFF0000FF, kKey = 0xFF000000;

// A new control on a plain container, as a host creates it, sized and with its fade off so every
// property set shows its result at once.
// The shared host, with fades off so every drawing shows at once.
struct Hosted : kelvo::test_support::Hosted {
    explicit Hosted(QSize size = {81, 33}) : kelvo::test_support::Hosted(size) { EXPECT_TRUE(button->setFade(false)); }
};

// Icons are written to disk and loaded as a user's would be.
class IconFiles {
public:
    // A solid square icon whose top-left pixel alone is transparent, so that pixel is the key.
    Picture ico(QSize size, QRgb colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.setPixel(0, 0, 0x00000000);
        return load(image, QStringLiteral("icon.ico"), "ICO");
    }
    Picture bmp(const QImage& image) { return load(image.convertToFormat(QImage::Format_RGB32), QStringLiteral("icon.bmp"), "BMP"); }

private:
    Picture load(const QImage& image, const QString& name, const char* format) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        auto picture = LoadPicture(path);
        EXPECT_TRUE(picture) << qPrintable(picture.error());
        return picture ? *picture : Picture();
    }
    QTemporaryDir dir_;
};

// The smallest rectangle holding every pixel of a colour; null when there is none.
QRect boundsOf(const QImage& image, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Pixels where two images of one size differ.
QSet<QPoint> differing(const QImage& a, const QImage& b) {
    QSet<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) out.insert({x, y});
    return out;
}

// The caption's pixels: the control's surface differs from the face only where text was written.
QSet<QPoint> textPixels(const KelvoClick& b) { return differing(b.shownImage(), b.faceSurface().image()); }

QSet<QPoint> shifted(const QSet<QPoint>& points, QPoint by) {
    QSet<QPoint> out;
    for (const QPoint& p : points) out.insert(p + by);
    return out;
}

}  // namespace

TEST(ButtonIcon, PlacementScalesAboutTheCentreAndRoundsToPixels) {
    const struct {
        const char* name;
        int pos;
        double size;
        QSize face, icon;
        double left, top, width, height;  // IconRect after scaling
        QRect drawn;                       // the icon's pixels on the face
    } cases[] = {
        {"left, default size", 0, 80, {81, 33}, {32, 32}, 7.02, 4.62, 23.76, 23.76, {7, 5, 24, 24}},
        {"right keeps the ratio", 2, 100, {81, 33}, {64, 32}, 76.95 - 29.7 * 1693 / 847, 1.65, 29.7 * 1693 / 847, 29.7, {18, 2, 59, 30}},
        {"top scales from the width", 1, 50, {81, 33}, {32, 32}, 22.275, 19.875, 36.45, 36.45, {22, 20, 36, 13}},
        {"background ignores the ratio", 4, 100, {100, 40}, {16, 40}, 5, 2, 90, 36, {5, 2, 90, 36}},
        // The ratio is that of the sizes in HIMETRIC, 1270 / 847 rather than 48 / 32: one pixel right.
        {"the ratio of the reported sizes", 2, 80, {200, 100}, {48, 32}, 68.5478158205, 14, 107.957497048, 72, {69, 14, 108, 72}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hosted h(c.face);
        IconFiles files;
        ASSERT_TRUE(h.button->setCaption(""));
        ASSERT_TRUE(h.button->setButtonIconShadow(false));
        ASSERT_TRUE(h.button->setButtonIconPos(c.pos));
        ASSERT_TRUE(h.button->setButtonIconSize(c.size));
        ASSERT_TRUE(h.button->setButtonIcon(files.ico(c.icon, kMagenta)));
        ASSERT_TRUE(h.button->setButtonIconShow(true));

        const auto& r = h.button->iconRect();
        EXPECT_NEAR(r.left, c.left, 1e-4);
        EXPECT_NEAR(r.top, c.top, 1e-4);
        EXPECT_NEAR(r.width, c.width, 1e-9);
        EXPECT_NEAR(r.height, c.height, 1e-9);
        const QImage& face = h.button->faceSurface().image();
        EXPECT_EQ(boundsOf(face, kMagenta), c.drawn);
        // The icon's top-left pixel is its key, so the drawing's own top-left corner stays the face.
        EXPECT_NE(face.pixel(c.drawn.topLeft()) & 0xFFFFFF, kMagenta & 0xFFFFFF);
    }
}

TEST(ButtonIcon, EveryPixelOfTheCornerColourIsTransparent) {
    // Left half magenta, including the corner, right half blue: only the blue half may show.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(0, 0, 5, 10, QColor::fromRgb(kMagenta));
    IconFiles files;
    Hosted with({100, 40}), without({100, 40});
    for (Hosted* h : {&with, &without}) {
        ASSERT_TRUE(h->button->setCaption(""));
        ASSERT_TRUE(h->button->setButtonIconShadow(false));
        ASSERT_TRUE(h->button->setButtonIconPos(4));
        ASSERT_TRUE(h->button->setButtonIconSize(100));
        ASSERT_TRUE(h->button->setButtonIcon(files.bmp(image)));
    }
    ASSERT_TRUE(with.button->setButtonIconShow(true));
    const QImage& face = with.button->faceSurface().image();
    EXPECT_TRUE(boundsOf(face, kMagenta).isNull());
    EXPECT_EQ(boundsOf(face, kBlue), QRect(50, 2, 45, 36));
    const QSet<QPoint> changed = differing(face, without.button->faceSurface().image());
    for (const QPoint& p : changed) EXPECT_GE(p.x(), 50) << p.x() << "," << p.y();
}

TEST(ButtonIcon, HaloGlowsExceptDuringFadeFramesAndReturnsAfter) {
    IconFiles files;
    const Picture icon = files.ico({32, 32}, kMagenta);
    Hosted plain, halo, fading;
    for (Hosted* h : {&plain, &halo, &fading}) {
        ASSERT_TRUE(h->button->setCaption(""));
        ASSERT_TRUE(h->button->setButtonIcon(icon));
        ASSERT_TRUE(h->button->setButtonIconShow(true));
        ASSERT_TRUE(h->button->setButtonIconShadow(h != &plain));
        ASSERT_TRUE(h->button->setEnableEffects(false));  // each effect frame would add a halo of its own
    }
    plain.button->DrawButton(ButtonStateOver);
    halo.button->DrawButton(ButtonStateOver);
    ASSERT_TRUE(fading.button->setFade(true));
    fading.button->DrawButton(ButtonStateOver);  // a new state starts a fade
    // A fade frame draws the face as a look without the halo does.
    ButtonLook frame = LookOf(*fading.button, ButtonStateOver);
    frame.iconHalo = false;
    ButtonSurfaces surfaces;
    surfaces.resize(frame.device);
    (void)DrawButtonFace(surfaces, frame, QImage());

    const QImage& without = plain.button->faceSurface().image();
    // The glow reaches up to four pixels beyond the icon's drawn rectangle (7, 5)-(30, 28).
    const QSet<QPoint> glow = differing(halo.button->faceSurface().image(), without);
    ASSERT_FALSE(glow.isEmpty());
    bool outside = false;
    for (const QPoint& p : glow) {
        EXPECT_TRUE(QRect(3, 1, 32, 32).contains(p)) << p.x() << "," << p.y();
        outside = outside || !QRect(7, 5, 24, 24).contains(p);
    }
    EXPECT_TRUE(outside);

    EXPECT_TRUE(differing(surfaces.pic.image(), without).isEmpty());
    fading.button->fadeTick();  // the first frame draws the icon for the next one
    EXPECT_TRUE(differing(fading.button->faceSurface().image(), without).isEmpty());
    fading.button->finishFade();
    EXPECT_EQ(fading.button->faceSurface().image(), halo.button->faceSurface().image());
}

TEST(ButtonIcon, EmptyIconDrawsNothingAndKeepsTheLastRatio) {
    IconFiles files;
    Hosted shown, hidden;
    for (Hosted* h : {&shown, &hidden}) {
        ASSERT_TRUE(h->button->setCaption(""));
        ASSERT_TRUE(h->button->setButtonIconShadow(true));
        ASSERT_TRUE(h->button->setButtonIcon(files.ico({64, 32}, kMagenta)));
    }
    ASSERT_TRUE(shown.button->setButtonIconShow(true));
    ASSERT_TRUE(shown.button->setButtonIcon(Picture()));
    EXPECT_EQ(shown.button->faceSurface().image(), hidden.button->faceSurface().image());
    // Still the 64 × 32 icon's ratio, taken from its sizes in HIMETRIC (1693 × 847).
    EXPECT_NEAR(shown.button->iconRect().width, 0.9 * 33 * 0.8 * 1693 / 847, 1e-9);
}

// Every hover redraws; with unchanged properties the pixels must not change, whatever the icon
// layout had to skip (an empty icon has no ratio to divide by).
TEST(Caption, RepeatedRedrawsWithUnchangedPropertiesGiveIdenticalPixels) {
    for (int pos = 0; pos <= 4; ++pos) {
        SCOPED_TRACE(pos);
        Hosted h;
        ASSERT_TRUE(h.button->setButtonIconPos(pos));
        ASSERT_TRUE(h.button->setButtonIconShow(true));  // a new button's icon is empty
        const QImage first = h.button->shownImage().copy();
        const EdgeRect rect = h.button->captionRect();
        for (int i = 0; i < 5; ++i) {
            h.button->DrawButton(ButtonStateOver);
            h.button->DrawButton(ButtonStateNormal);
        }
        EXPECT_EQ(h.button->captionRect(), rect);
        EXPECT_EQ(h.button->shownImage(), first);
    }
}

TEST(Caption, RectangleFollowsAlignmentIconAndOffset) {
    IconFiles files;
    const Picture icon = files.ico({32, 32}, kMagenta);
    const struct {
        const char* name;
        QString text;
        bool autoAlign;
        int alignment;
        int iconPos;  // -1: no icon
        bool up;      // drawn hovered with UpMotion on: UpOffset -1.14
        EdgeRect rect;
    } cases[] = {
        // (81 - 76.95) \ 2 = 2 and 2 + 76.95 = 79; one line of 13 px: (33 - 13) \ 2 = 10.
        {"centred, no icon", "&Kelvo Click", true, 0, -1, false, {1, 9, 78, 40}},
        {"centred, no icon, raised", "&Kelvo Click", true, 0, -1, true, {1, 8, 78, 39}},
        // Two lines in 77 px: (33 - 26) \ 2 = 3.
        {"centred, wrapping", "Kelvo Click wide", true, 0, -1, false, {1, 2, 78, 33}},
        // Right of the icon (7.02 + 23.76 = 30.78) to 95 %; a one-line caption: 26.4 / 2 = 13.2.
        {"beside a left icon", "OK", true, 0, 0, false, {30, 12, 76, 30}},
        // 64 px in 49.14 + 1: one extra line, (26.4 - 13) / 2 = 6.7.
        {"wide beside a left icon", "Kelvo Click", true, 0, 0, false, {30, 6, 76, 30}},
        {"beside a right icon", "OK", true, 0, 2, false, {3, 12, 52, 30}},
        {"over a background icon", "OK", true, 0, 4, false, {1, 15, 78, 46}},
        {"bottom right", "OK", false, 8, -1, false, {4, 14, 75, 27}},
        {"middle, raised: the bottom stays", "OK", false, 0, -1, true, {4, 8, 75, 22}},
        {"top left ignores the icon", "OK", false, 4, 0, false, {4, 4, 75, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hosted h;
        ASSERT_EQ(MeasureText(h.button->buttonFont(), c.text).height(), 13);
        ASSERT_TRUE(h.button->setCaption(c.text));
        ASSERT_TRUE(h.button->setCaptionAutoAlign(c.autoAlign));
        ASSERT_TRUE(h.button->setCaptionAlignment(c.alignment));
        if (c.iconPos >= 0) {
            ASSERT_TRUE(h.button->setButtonIcon(icon));
            ASSERT_TRUE(h.button->setButtonIconPos(c.iconPos));
            ASSERT_TRUE(h.button->setButtonIconShow(true));
        }
        ASSERT_TRUE(h.button->setUpMotion(c.up));
        h.button->DrawButton(c.up ? ButtonStateOver : ButtonStateNormal);
        const EdgeRect r = h.button->captionRect();
        EXPECT_EQ(r, c.rect) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    }
}

TEST(Caption, ShadowIsTheCaptionOnePixelDownRight) {
    Hosted shadowOnly, captionOnly;
    for (Hosted* h : {&shadowOnly, &captionOnly}) ASSERT_TRUE(h->button->setCaption("&Kelvo Click"));
    // A colour that does not translate writes nothing, which leaves the shadow alone on the face.
    ASSERT_TRUE(shadowOnly.button->setCaptionColor(std::int32_t(0x80000019u)));
    ASSERT_TRUE(shadowOnly.button->setCaptionShadowColor(0x00FFFFFF));
    ASSERT_TRUE(shadowOnly.button->setCaptionShadow(true));
    const QSet<QPoint> caption = textPixels(*captionOnly.button), shadow = textPixels(*shadowOnly.button);
    ASSERT_GT(caption.size(), 50);
    EXPECT_EQ(shadow, shifted(caption, {1, 1}));

    // Both together write both sets.
    ASSERT_TRUE(captionOnly.button->setCaptionShadow(true));
    ASSERT_TRUE(captionOnly.button->setCaptionShadowColor(0x00FFFFFF));
    EXPECT_EQ(textPixels(*captionOnly.button), caption | shadow);
}

TEST(Caption, AmpersandUnderlinesAndEmptyCaptionWritesNothing) {
    Hosted mnemonic, plain;
    ASSERT_TRUE(mnemonic.button->setCaption("&Kelvo Click"));
    ASSERT_TRUE(plain.button->setCaption("Kelvo Click"));
    const QSet<QPoint> with = textPixels(*mnemonic.button), without = textPixels(*plain.button);
    QRect letters, stroke;
    for (const QPoint& p : without) letters |= QRect(p, QSize(1, 1));
    // The ampersand is not written: the same letters, plus one short stroke below them on the left.
    for (const QPoint& p : with) {
        if (p.y() > letters.bottom()) stroke |= QRect(p, QSize(1, 1));
        else EXPECT_TRUE(letters.contains(p)) << p.x() << "," << p.y();
    }
    ASSERT_FALSE(stroke.isNull());
    EXPECT_LE(stroke.height(), 2);
    EXPECT_GE(stroke.width(), 4);
    EXPECT_LT(stroke.right(), letters.left() + letters.width() / 4);

    ASSERT_TRUE(plain.button->setCaption(""));
    ASSERT_TRUE(plain.button->setCaptionShadow(true));
    EXPECT_TRUE(textPixels(*plain.button).isEmpty());
}

TEST(Caption, LoadedButtonShowsItsStoredFont) {
    Hosted original;
    FontValue big;
    big.name = QStringLiteral("Arial");
    big.size = 14;
    big.bold = true;
    ASSERT_TRUE(original.button->setButtonFont(big));
    ASSERT_TRUE(original.button->setCaption("Go"));
    PropertyBag bag;
    ASSERT_TRUE(original.button->WriteProperties(bag));

    QWidget container;
    KelvoClick loaded(&container);
    container.show();
    ASSERT_TRUE(loaded.ReadProperties(bag));
    loaded.resize(81, 33);
    loaded.DrawButton(ButtonStateNormal);
    EXPECT_EQ(textPixels(loaded), textPixels(*original.button));
    EXPECT_EQ(loaded.captionRect(), original.button->captionRect());
}
