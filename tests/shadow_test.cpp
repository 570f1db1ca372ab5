// The shadow layer: where the shrunk face lands, what each style paints around it, and which
// surfaces hold what afterwards.
#include "colorfx.h"
#include "hosted_button.h"
#include "raster.h"
#include "shadow.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace kelvo;

namespace {

constexpr OleColor kFace = Rgb(200, 100, 50), kBack = Rgb(10, 200, 30), kRed = Rgb(255, 0, 0);

// The background laid over a pixel of colour `under` with alpha a.
OleColor Over(OleColor under, int a) {
    auto mix = [a](int bg, int old) { return int(Div255(std::uint32_t(bg * a + old * (255 - a)))); };
    return Rgb(mix(RedOf(kBack), RedOf(under)), mix(GreenOf(kBack), GreenOf(under)), mix(BlueOf(kBack), BlueOf(under)));
}

// A face of one colour (MaskColor black marks see-through pixels) on a container of kBack.
struct Rig {
    Surface face, saved, silhouette, second;
    QImage background;
    Rig(int w, int h) : face(w, h, kFace), saved(w, h, 0), silhouette(104, 51, kShadowKey), second(w, h, 0), background(w, h, QImage::Format_RGB32) {
        background.fill(ToQRgb(kBack));
    }
    void draw(const ShadowLook& look) { DrawShadow({face, saved, silhouette, second}, look, background); }

    // A run of pixels as letters: F the face, S the shadow colour, B the background over the face
    // (the first blend of every style), and ? anything else.
    std::string run(int x0, int y0, int dx, int dy, int n, OleColor shadow = 0) const {
        std::string out;
        for (int k = 0; k < n; ++k) {
            const OleColor c = *face.point(x0 + k * dx, y0 + k * dy);
            out += c == kFace ? 'F' : c == shadow ? 'S' : c == Over(kFace, 250) ? 'B' : '?';
        }
        return out;
    }
};

ShadowLook Look(int style, double size, OleColor colour = 0) {
    ShadowLook look;
    look.style = style, look.size = size, look.colour = colour, look.cornerWidth = 11, look.cornerHeight = 11;
    return look;
}

}  // namespace

TEST(Shadow, RingAlphasAndWhereTheRingsStop) {
    const int normal[] = {254, 251, 246, 239, 230, 219};
    const int glass[] = {185, 229, 236, 239, 240, 241};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(NormalRingAlpha(i), normal[i - 1]) << i;
        EXPECT_EQ(GlassPassAlpha(i), glass[i - 1]) << i;
    }
    // 255 − 15² = 30 is the last alpha a blend can take; 255 − 16² is none.
    const struct { double size; int last; } cases[] = {{0, 0}, {0.5, 0}, {5.7, 5}, {6, 6}, {15, 15}, {16, 15}, {200, 15}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(LastNormalRing(c.size), c.last) << c.size;
}

TEST(Shadow, NormalRingsAroundTheShrunkFace) {
    // Each ring i leaves its outermost pixels as the black silhouette under the background at
    // alpha 255 − i²; the face covers ring 6 at size 6, so size 7 shows it.
    for (int size : {6, 7}) {
        SCOPED_TRACE(size);
        Rig rig(81, 33);
        rig.draw(Look(ShadowStyle::Shadow_Normal, size));
        const int right = 80 - size, bottom = 32 - size;
        EXPECT_EQ(rig.run(size, size, 1, 0, right - size + 1), std::string(std::size_t(right - size + 1), 'F'));
        EXPECT_EQ(rig.run(size, bottom, 1, 0, right - size + 1), std::string(std::size_t(right - size + 1), 'F'));
        EXPECT_NE(*rig.face.point(size - 1, 16), kFace);
        EXPECT_NE(*rig.face.point(right + 1, 16), kFace);
        EXPECT_NE(*rig.face.point(40, bottom + 1), kFace);
        EXPECT_EQ(*rig.face.point(0, 16), Over(kFace, 250));
        for (int i = 1; i < size; ++i) {
            const OleColor ring = Over(0, NormalRingAlpha(i));
            EXPECT_EQ(*rig.face.point(i, 16), ring) << i;
            EXPECT_EQ(*rig.face.point(80 - i, 16), ring) << i;
            EXPECT_EQ(*rig.face.point(40, i), ring) << i;
            EXPECT_EQ(*rig.face.point(40, 32 - i), ring) << i;
        }
        // The mask keeps the unshadowed face; the second surface holds the shadowed one, so a fade
        // that follows starts from the new face and shows no cross-fade.
        EXPECT_EQ(rig.saved.image(), Surface(81, 33, kFace).image());
        EXPECT_EQ(rig.second.image(), rig.face.image());
    }
}

TEST(Shadow, SixteenOrMoreStopsTheRingsButStillDrawsTheFace) {
    Rig rig(200, 100);
    rig.draw(Look(ShadowStyle::Shadow_Normal, 20));
    EXPECT_EQ(*rig.face.point(20, 20), kFace);
    EXPECT_EQ(*rig.face.point(179, 79), kFace);
    EXPECT_EQ(*rig.face.point(14, 50), Over(0, NormalRingAlpha(14)));
    for (int x = 15; x <= 19; ++x) EXPECT_EQ(*rig.face.point(x, 50), Over(0, NormalRingAlpha(15))) << x;
}

TEST(Shadow, HardShadowsSitToTheLowerRight) {
    // Size 3: the face shrinks to (3, 3)–(77, 29) and the shadow fills from (6, 6) to the far
    // corner, showing as a 3-pixel band right of and below the face. The rounded one cuts its
    // corners with the 11 × 11 ellipse: its first and last rows lose three pixels at each end.
    const struct { const char* name; int style; const char *middleRow, *column, *topRight, *bottomLeft, *bottomRight; } cases[] = {
        {"box", ShadowStyle::Shadow_Box, "BBBF FSSS", "FFFFSSS", "FFFFSSS", "BBBBBBSSSS", "SSSSSSS"},
        {"rounded", ShadowStyle::Shadow_Round, "BBBF FSSS", "FFFFSSS", "FFFFBBB", "BBBBBBBBBS", "SSSSBBB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(81, 33);
        rig.draw(Look(c.style, 3, kRed));
        EXPECT_EQ(rig.run(0, 16, 1, 0, 4, kRed) + ' ' + rig.run(77, 16, 1, 0, 4, kRed), c.middleRow);
        EXPECT_EQ(rig.run(40, 26, 0, 1, 7, kRed), c.column);
        EXPECT_EQ(rig.run(74, 6, 1, 0, 7, kRed), c.topRight);
        EXPECT_EQ(rig.run(0, 32, 1, 0, 10, kRed), c.bottomLeft);
        EXPECT_EQ(rig.run(74, 32, 1, 0, 7, kRed), c.bottomRight);
    }
}

// The layer leaves out what the face drawn back covers; diffed here against the plain sequence of
// whole-surface steps, on faces whose see-through parts lie in the middle, at one side, across the
// face, or scattered, for the two styles that draw rings or passes.
TEST(Shadow, LeavingOutTheCoveredPartChangesNoPixel) {
    auto reference = [](QImage face, const QImage& background, const ShadowLook& look) {
        const int w = face.width(), h = face.height();
        const Rect whole = Rect::of(face);
        const QImage saved = face.copy();
        Surface sil(104, 51, kShadowKey);
        TransparentBlt(sil.image(), Rect::of(sil.image()), saved, whole, look.maskColour);
        EXPECT_TRUE(PaintSilhouette(sil, sil, kShadowKey, look.colour));
        QImage second(w, h, QImage::Format_RGB32);
        StretchBlt(second, whole, background, Rect::of(background));
        auto blend = [&](Rect r, int a) { (void)AlphaBlend(face, r, second, r, BlendFunction{0, 0, std::uint8_t(a), 0}.pack()); };
        blend(whole, 250);
        const int n = look.style == ShadowStyle::Shadow_Normal ? LastNormalRing(look.size) : int(look.size);
        for (int i = 1; i <= n; ++i) {
            const Rect r = look.style == ShadowStyle::Shadow_Normal ? Rect{i, i, w - 2 * i, h - 2 * i} : whole;
            TransparentBlt(face, r, sil.image(), Rect::of(sil.image()), kShadowKey);
            blend(r, look.style == ShadowStyle::Shadow_Normal ? NormalRingAlpha(i) : GlassPassAlpha(i));
        }
        const int s = RoundEven(look.size);
        TransparentBlt(face, {s, s, RoundEven(w - 2 * look.size), RoundEven(h - 2 * look.size)}, saved, whole, look.maskColour);
        return face;
    };
    std::mt19937 rng(11);
    const struct { const char* name; std::vector<QRect> holes; } shapes[] = {
        {"opaque", {}},
        {"see-through middle", {{25, 8, 31, 17}}},
        {"see-through left part", {{4, 4, 12, 25}}},
        {"see-through band across", {{0, 14, 81, 5}}},
        {"rounded corners", {{0, 0, 3, 2}, {78, 0, 3, 2}, {0, 31, 3, 2}, {78, 31, 3, 2}}},
        {"scattered", {}},
        {"pixels of the silhouette's key", {}},
    };
    // Every kernel path; a shadow of the key's own colour leaves the silhouette all key.
    const KernelPath best = BestKernelPath();
    for (const KernelPath path : {KernelPath::Scalar, KernelPath::Sse2, KernelPath::Avx2}) {
        if (!UseKernelPath(path)) continue;
        for (const auto& shape : shapes)
            for (int style : {ShadowStyle::Shadow_Normal, ShadowStyle::Shadow_Glass})
                for (double size : {1.0, 2.5, 3.0, 6.0, 6.5, 12.0})
                    for (OleColor colour : {OleColor(0), kShadowKey})
                      // A face narrower than two shadow sizes has rings that meet in the middle.
                      for (const QSize extent : {QSize(81, 33), QSize(9, 40)}) {
                        const int w = extent.width(), h = extent.height();
                        SCOPED_TRACE(testing::Message() << shape.name << " style " << style << " size " << size << " colour " << colour
                                                        << " path " << int(path) << " " << w << "x" << h);
                        Rig rig(w, h);
                        QImage& face = rig.face.image();
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x) face.setPixel(x, y, qRgb(40 + x, 90 + y, 7 * x % 200 + 20));
                        for (const QRect& hole : shape.holes) QPainter(&face).fillRect(hole, Qt::black);
                        const std::string name = shape.name;
                        if (name == "scattered")
                            for (int k = 0; k < 300; ++k) face.setPixel(int(rng() % w), int(rng() % h), 0xFF000000u);
                        if (name == "pixels of the silhouette's key")
                            for (int k = 0; k < 300; ++k) face.setPixel(int(rng() % w), int(rng() % h), ToQRgb(kShadowKey));
                        const ShadowLook look = Look(style, size, colour);
                        const QImage expected = reference(face.copy(), rig.background, look);
                        rig.draw(look);
                        EXPECT_EQ(rig.face.image(), expected);
                    }
    }
    UseKernelPath(best);
}

TEST(Shadow, SizeZeroChangesOnlyTheSeeThroughParts) {
    const struct { const char* name; int style; OleColor corner; } cases[] = {
        {"normal: the background copy shows", ShadowStyle::Shadow_Normal, Over(0, 250)},
        {"box: the box covers everything", ShadowStyle::Shadow_Box, kRed},
        {"unknown style: no blend, no shadow", 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(81, 33);
        rig.face.image().setPixel(0, 0, qRgb(0, 0, 0));  // see-through with MaskColor black
        rig.draw(Look(c.style, 0, kRed));
        EXPECT_EQ(*rig.face.point(0, 0), c.corner);
        EXPECT_EQ(*rig.face.point(1, 0), kFace);
        EXPECT_EQ(*rig.face.point(80, 32), kFace);
    }
}

TEST(Shadow, TheButtonShrinksItsFaceAndKeepsItsShape) {
    test_support::Hosted h;
    KelvoClick& b = *h.button;
    ASSERT_TRUE(b.setButtonStyle(13));
    const QImage plain = b.faceSurface().snapshot();
    ASSERT_TRUE(b.setShadow(true));
    EXPECT_EQ(b.maskImage(), plain);
    EXPECT_EQ(*b.faceSurface().point(6, 6), FromQRgb(plain.pixel(0, 0)));
    EXPECT_EQ(*b.faceSurface().point(74, 26), FromQRgb(plain.pixel(80, 32)));
    EXPECT_NE(*b.faceSurface().point(5, 16), FromQRgb(plain.pixel(5, 16)));
}
