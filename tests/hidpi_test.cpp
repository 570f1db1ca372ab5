// The controls on a screen of two device pixels per logical pixel (this binary sets
// QT_SCALE_FACTOR=2 before its application starts). A control of W × H logical pixels there draws exactly what the same control
// draws at ratio 1 with a size of 2W × 2H and every length set twice as large through its setters,
// shows that drawing pixel for pixel, and still hit-tests in logical pixels.

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "raster.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kelvo;

namespace {

// Static initialisation runs before main() makes the application, which reads the factor once.
const bool kScreenOfRatioTwo = [] { return qputenv("QT_SCALE_FACTOR", "2"); }();

// A host window on the ratio-2 screen with a plain background, which shadows and translucency show.
struct Host {
    QWidget window;
    Host() {
        window.setPalette(QPalette(QColor(10, 200, 30)));
        window.setAutoFillBackground(true);
        window.resize(400, 400);
        window.show();
    }
};

QImage Rgb32(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1);
    return out;
}

// The first pixel where two images differ, for a readable failure.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height()).toStdString();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 and %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16).toStdString();
    return "none";
}

// A small icon: a red disc on a key colour that the top-left pixel names.
Picture Icon() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 36) image.setPixel(x, y, qRgb(200, 20, 20));
    return Picture(image);
}

// One look of the button, set with every length k times as large.
using ButtonSetup = std::function<void(KelvoClick&, double k)>;

void SetLengths(KelvoClick& b, double k, double border, double arrow, double shadow, double roundW, double roundH, double points) {
    ASSERT_TRUE(b.setBorderSize(border * k));
    ASSERT_TRUE(b.setArrowSize(arrow * k));
    ASSERT_TRUE(b.setShadowSize(shadow * k));
    ASSERT_TRUE(b.setRoundWidth(roundW * k));
    ASSERT_TRUE(b.setRoundHeight(roundH * k));
    FontValue font{QStringLiteral("Arial"), points * k};
    ASSERT_TRUE(b.setButtonFont(font));
}

}  // namespace

TEST(HighDensity, TheScreenHasTwoDevicePixelsPerPixel) {
    Host host;
    auto* button = new KelvoClick(&host.window);
    EXPECT_EQ(button->devicePixelRatioF(), 2.0);
    EXPECT_EQ(button->drawRatio(), 2.0);
    button->setDrawRatio(1.0);
    EXPECT_EQ(button->drawRatio(), 1.0);
    button->setDrawRatio(std::nullopt);
    EXPECT_EQ(button->drawRatio(), 2.0);
}

// The button's layers, each at ratio 2 against the same look at ratio 1, twice the size, every
// length doubled through its setter.
TEST(HighDensity, ButtonAtRatioTwoIsTheDoubledButtonAtRatioOne) {
    const struct {
        const char* name;
        QSize size;
        int state;
        ButtonSetup look;
    } cases[] = {
        {"gradient, box border, caption with shadow", {90, 34}, ButtonStateNormal,
         [](KelvoClick& b, double k) {
             SetLengths(b, k, 3, 5, 6, 5, 5, 10);
             ASSERT_TRUE(b.setGradientStyle(1));
             ASSERT_TRUE(b.setBorderStyle(BorderStyle::Border_SimpleBox));
             ASSERT_TRUE(b.setBorderColor(0x00204080));
             ASSERT_TRUE(b.setCaptionShadow(true));
             ASSERT_TRUE(b.setCaption(QStringLiteral("&Save all")));
         }},
        {"skin, shaded border, split arrow, round corners", {100, 40}, ButtonStateNormal,
         [](KelvoClick& b, double k) {
             SetLengths(b, k, 4, 6, 6, 9, 7, 8.25);
             ASSERT_TRUE(b.setButtonStyle(ButtonStyle::Cherry));
             ASSERT_TRUE(b.setBorderStyle(BorderStyle::Border_Shaded3D));
             ASSERT_TRUE(b.setArrowShow(true));
             ASSERT_TRUE(b.setRoundSizeAuto(false));
             ASSERT_TRUE(b.setRoundBorder(true));
         }},
        {"gradient, soft shadow, icon with halo, over", {96, 48}, ButtonStateOver,
         [](KelvoClick& b, double k) {
             SetLengths(b, k, 1, 5, 4, 5, 5, 9);
             ASSERT_TRUE(b.setShadow(true));
             ASSERT_TRUE(b.setShadowStyle(ShadowStyle::Shadow_Normal));
             ASSERT_TRUE(b.setButtonIcon(Icon()));
             ASSERT_TRUE(b.setButtonIconShow(true));
             ASSERT_TRUE(b.setUpMotion(true));
         }},
        {"rounded shadow, arrow on the left, translucent", {80, 36}, ButtonStateNormal,
         [](KelvoClick& b, double k) {
             SetLengths(b, k, 2, 4, 3, 5, 5, 8);
             ASSERT_TRUE(b.setShadow(true));
             ASSERT_TRUE(b.setShadowStyle(ShadowStyle::Shadow_Round));
             ASSERT_TRUE(b.setArrowShow(true));
             ASSERT_TRUE(b.setArrowPosition(ArrowPosition::PositionLeft));
             ASSERT_TRUE(b.setAlpha(true));
             ASSERT_TRUE(b.setAlphaValue(180));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host hostA, hostB;
        auto* a = new KelvoClick(&hostA.window);
        auto* b = new KelvoClick(&hostB.window);
        b->setDrawRatio(1.0);
        for (auto [button, k, size] : {std::tuple{a, 1.0, c.size}, std::tuple{b, 2.0, c.size * 2}}) {
            button->show();
            ASSERT_TRUE(button->InitProperties());
            // No animation: the face shows the state at once.
            ASSERT_TRUE(button->setFade(false));
            ASSERT_TRUE(button->setEnableEffects(false));
            c.look(*button, k);
            button->resize(size);
            button->DrawButton(c.state);
        }
        ASSERT_EQ(a->size(), c.size);
        EXPECT_EQ(a->shownImage().size(), c.size * 2);
        EXPECT_TRUE(a->shownImage() == b->shownImage()) << FirstDifference(a->shownImage(), b->shownImage());
        // The see-through pixels are the same ones.
        EXPECT_TRUE(Rgb32(a->renderedImage()) == Rgb32(b->renderedImage())) << FirstDifference(Rgb32(a->renderedImage()), Rgb32(b->renderedImage()));
        // The window's shape is in logical pixels: each takes the face's pixel under its centre.
        const QImage shape = a->shapeMask(), doubled = b->shapeMask();
        ASSERT_EQ(shape.size(), c.size);
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) ASSERT_EQ(shape.pixel(x, y), doubled.pixel(2 * x + 1, 2 * y + 1)) << x << "," << y;
        EXPECT_EQ(a->upOffset(), b->upOffset());
    }
}

TEST(HighDensity, ButtonHitTestsStayLogical) {
    Host host;
    auto* a = new KelvoClick(&host.window);
    a->show();
    ASSERT_TRUE(a->InitProperties());
    ASSERT_TRUE(a->setFade(false));
    a->resize(100, 30);
    ASSERT_TRUE(a->setArrowShow(true));
    // The split lies in the face's pixels; a logical point is measured there.
    const double split = a->arrowPlacement().splitPos / 2.0;
    ASSERT_GT(split, 50);
    ASSERT_LT(split, 100);
    EXPECT_FALSE(a->hitArrowPart(QPointF(split - 1, 15)));
    EXPECT_TRUE(a->hitArrowPart(QPointF(split + 1, 15)));
}

// What the window shows is the face at the screen's resolution, not the logical face enlarged.
TEST(HighDensity, ButtonPaintsItsDeviceFace) {
    Host host;
    auto* a = new KelvoClick(&host.window);
    a->show();
    ASSERT_TRUE(a->InitProperties());
    ASSERT_TRUE(a->setFade(false));
    a->resize(90, 30);
    ASSERT_TRUE(a->setBorderStyle(BorderStyle::Border_SimpleBox));
    ASSERT_TRUE(a->setCaption(QStringLiteral("Crisp")));
    const QPixmap grabbed = a->grab();
    EXPECT_EQ(grabbed.devicePixelRatio(), 2.0);
    // The see-through device pixels (the skin's corners) show the background.
    QImage expected = Rgb32(a->shownImage());
    const QImage rendered = a->renderedImage();
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (qAlpha(rendered.pixel(x, y)) == 0) expected.setPixel(x, y, qRgb(10, 200, 30));
    EXPECT_TRUE(Rgb32(grabbed.toImage()) == expected) << FirstDifference(Rgb32(grabbed.toImage()), expected);
    // A one-pixel border is one device pixel wide: the second column is the face's, not the border's.
    EXPECT_NE(a->shownImage().pixel(0, 30), a->shownImage().pixel(1, 30));

    // Drawn for another ratio, as a renderer asks, the control then draws for its screen again.
    const QImage three = a->renderedImageAt(3);
    EXPECT_EQ(three.size(), QSize(270, 90));
    EXPECT_EQ(three.devicePixelRatio(), 3.0);
    EXPECT_EQ(a->shownImage().size(), QSize(180, 60));
}

// At a fractional ratio a device extent is the logical one times the ratio rounded to nearest, as
// the window system's backing store rounds it; the faces, the shown and rendered images follow,
// and the shape stays logical.
TEST(HighDensity, ButtonDeviceSizesRoundToNearest) {
    const struct { double ratio; QSize device; } cases[] = {
        {1, {83, 33}}, {1.25, {104, 41}}, {1.5, {125, 50}}, {2, {166, 66}}, {3, {249, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        Host host;
        auto* a = new KelvoClick(&host.window);
        a->show();
        ASSERT_TRUE(a->InitProperties());
        ASSERT_TRUE(a->setFade(false));
        a->setDrawRatio(c.ratio);
        a->resize(83, 33);
        EXPECT_EQ(a->drawRatio(), c.ratio);
        EXPECT_EQ(a->faceSurface().image().size(), c.device);
        EXPECT_EQ(a->shownImage().size(), c.device);
        EXPECT_EQ(a->maskImage().size(), c.device);
        EXPECT_EQ(a->renderedImage().size(), c.device);
        EXPECT_EQ(a->shapeMask().size(), QSize(83, 33));
    }
}

// Whole-number lengths (the frame's border) become device pixels to nearest, ties to even, at a
// fractional ratio as at any other: never truncated.
TEST(HighDensity, WholeLengthsRoundToNearestDevicePixel) {
    const PropertyInfo& border = frame::InfoOf(frame::Prop::BorderSize);
    const struct { double ratio; std::int32_t logical, device; } cases[] = {
        {1.5, 1, 2}, {1.5, 3, 4}, {1.5, 5, 8}, {1.25, 3, 4}, {2, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " × " << c.logical);
        EXPECT_EQ(std::get<std::int32_t>(ScaledForRatio(border, c.logical, c.ratio)), c.device);
    }
}

// A logical pixel of the window's shape can hold see-through device pixels of the face (where a
// skin's rounded corner cuts through it); the container shows there, as it does around the
// gallery's stills, never the mask colour.
TEST(HighDensity, SeeThroughDevicePixelsShowTheContainer) {
    for (const int style : {ButtonStyle::Aqua, ButtonStyle::Cherry, ButtonStyle::Ooz, ButtonStyle::Mac}) {
        SCOPED_TRACE(style);
        Host host;
        auto* b = new KelvoClick(&host.window);
        ASSERT_TRUE(b->InitProperties());
        ASSERT_TRUE(b->setFade(false));
        ASSERT_TRUE(b->setButtonStyle(style));
        b->move(10, 10);
        b->show();
        const QImage window = Rgb32(host.window.grab(b->geometry()).toImage());
        const QImage still = b->renderedImage(), shape = b->shapeMask();
        ASSERT_EQ(window.size(), still.size());
        QImage expected(still.size(), QImage::Format_RGB32);
        int maskColour = 0;
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x) {
                const bool face = shape.pixel(x / 2, y / 2) == 0xFFFFFFFFu && qAlpha(still.pixel(x, y)) != 0;
                expected.setPixel(x, y, face ? still.pixel(x, y) | 0xFF000000u : qRgb(10, 200, 30));
                maskColour += window.pixel(x, y) == qRgb(0, 0, 0);
            }
        EXPECT_EQ(maskColour, 0);
        EXPECT_TRUE(window == expected) << FirstDifference(window, expected);
    }
}

// The work images of a button are never larger than the largest button: a wider face is drawn at
// ratio 1, and the window system enlarges it.
TEST(HighDensity, AButtonTooLargeForItsRatioDrawsAtRatioOne) {
    Host host;
    auto* a = new KelvoClick(&host.window);
    a->show();
    ASSERT_TRUE(a->InitProperties());
    a->resize(kMaxButtonExtent / 2 + 1, 20);
    EXPECT_EQ(a->drawRatio(), 1.0);
    EXPECT_EQ(a->faceSurface().image().size(), QSize(kMaxButtonExtent / 2 + 1, 20));
    a->resize(kMaxButtonExtent / 2, 20);
    EXPECT_EQ(a->drawRatio(), 2.0);
    EXPECT_EQ(a->faceSurface().image().size(), QSize(kMaxButtonExtent, 40));
}

TEST(HighDensity, FramePresetAtRatioTwoIsTheDoubledFrameAtRatioOne) {
    // Preset 2 draws bands, whose length is GradientSize; 4 rings under a caption bar and a wide border.
    for (int preset : {2, 4}) {
        SCOPED_TRACE(preset);
        Host hostA, hostB;
        auto* a = new KelvoFrame(&hostA.window);
        auto* b = new KelvoFrame(&hostB.window);
        b->setDrawRatio(1.0);
        for (KelvoFrame* f : {a, b}) {
            f->show();
            ASSERT_TRUE(f->InitProperties());
            ASSERT_TRUE(f->setFrameStyle(preset));
            ASSERT_TRUE(f->setCaption(QStringLiteral("Options")));
        }
        ASSERT_TRUE(b->setBorderSize(std::int16_t(2 * a->borderSize())));
        // GradientSize is a length for the bands only; the rings take it as a proportion.
        if (a->gradientType() == frame::FrameGradient::Gradient_BandsHorizontal) {
            ASSERT_TRUE(b->setGradientSize(2 * a->gradientSize()));
        }
        FontValue font = a->frameFont();
        font.size *= 2;
        ASSERT_TRUE(b->setFrameFont(font));
        a->resize(150, 90);
        b->resize(300, 180);
        EXPECT_TRUE(a->shownImage() == b->shownImage()) << FirstDifference(a->shownImage(), b->shownImage());
    }
}

// The theme's pictures are stretched to the parts; the arrows and the thumb's rows double exactly.
// (The track stretches three rows over its height, so its row boundaries fall on device pixels
// that the logical drawing cannot have.)
TEST(HighDensity, ThemedScrollerIsItsThemeAtTwiceTheSize) {
    Host host;
    auto* a = new KelvoScrollerV(&host.window);
    auto* b = new KelvoScrollerV(&host.window);
    b->setDrawRatio(1.0);
    for (KelvoScrollerV* s : {a, b}) {
        ASSERT_TRUE(s->InitProperties());
        s->resize(17, 160);
        ASSERT_TRUE(s->setBarMode(scroller::BarMode::BarModeTheme));
        ASSERT_TRUE(s->setBarThemeStyle(3));
        ASSERT_TRUE(s->setValue(90));
        s->show();
    }
    // The layout, and with it every hit test and part window, is the logical one.
    EXPECT_EQ(a->partLayout().bar, b->partLayout().bar);
    EXPECT_EQ(a->partLayout().box2, b->partLayout().box2);
    ASSERT_EQ(a->shownImage().size(), b->shownImage().size() * 2);
    ASSERT_EQ(a->partLayout().bar.height % 2, 0);  // an even thumb puts its grip on a whole pixel either way
    // (The bottom arrow is 16 theme rows shown in 17, stretched unevenly at any ratio.)
    for (const Surface scroller::ScrollerSurfaces::*part : {&scroller::ScrollerSurfaces::box1, &scroller::ScrollerSurfaces::bar}) {
        const QImage one = (b->surfaces().*part).image(), two = (a->surfaces().*part).image();
        const QImage doubled = one.scaled(one.size() * 2);  // nearest neighbour
        EXPECT_TRUE(two == doubled) << FirstDifference(two, doubled);
    }
}

TEST(HighDensity, DrawnScrollerDrawsItsDoubledLayoutWithFineLines) {
    Host host;
    auto* a = new KelvoScrollerV(&host.window);
    ASSERT_TRUE(a->InitProperties());
    a->resize(17, 160);
    a->show();
    const scroller::ScrollerLayout logical = a->partLayout();
    EXPECT_EQ(logical.box1, (scroller::PartBox{1, 1, 15, 15}));
    // The parts are drawn at the doubled layout, with the drawing's own measures doubled.
    scroller::ScrollerSurfaces expected;
    const scroller::ScrollerLook look{a->barMode(), a->barThemeStyle(), {a->barColor1(), a->barColor2(), a->barColor3(), a->barStyle()}, 2};
    ASSERT_TRUE(scroller::DrawScroller(expected, look, scroller::ScaledLayout(logical, 2)).ok());
    const QImage shown = a->shownImage();
    const QImage composed = scroller::ComposeScroller(expected, scroller::ScaledLayout(logical, 2));
    EXPECT_TRUE(shown == composed) << FirstDifference(shown, composed);
    ASSERT_EQ(a->surfaces().box1.image().size(), QSize(30, 30));
    // The arrow's outline is one device pixel, so the arrow shows more than its 1x picture enlarged.
    const QImage& arrow = a->surfaces().box1.image();
    EXPECT_NE(arrow.pixel(0, 15), arrow.pixel(1, 15));
    // Each part's window paints its part 1:1 in device pixels.
    const QImage grabbed = Rgb32(a->partWindow(scroller::Part::Box1)->grab().toImage());
    EXPECT_TRUE(grabbed == Rgb32(arrow)) << FirstDifference(grabbed, Rgb32(arrow));
}

// The collapsed picker is its handle, a frame, which draws itself at the picker's ratio.
TEST(HighDensity, CollapsedPickerAtRatioTwoIsItsDoubledHandle) {
    Host host;
    auto* picker = new KelvoColorPicker(&host.window);
    ASSERT_TRUE(picker->InitProperties());
    picker->show();
    ASSERT_FALSE(picker->shownExpanded());
    KelvoFrame* handle = picker->handle();
    auto* b = new KelvoFrame(&host.window);
    b->setDrawRatio(1.0);
    ASSERT_TRUE(b->InitProperties());
    for (const PropertyInfo& info : b->propertyRows()) ASSERT_TRUE(b->setPropertyAt(info.index, handle->propertyAt(info.index))) << info.name;
    ASSERT_TRUE(b->setBorderSize(std::int16_t(2 * handle->borderSize())));
    FontValue font = handle->frameFont();
    font.size *= 2;
    ASSERT_TRUE(b->setFrameFont(font));
    b->resize(handle->size() * 2);
    EXPECT_EQ(handle->drawRatio(), 2.0);
    EXPECT_EQ(picker->renderedImage().size(), picker->size() * 2);
    // A ratio fixed on the picker reaches the frames and scrollers it is made of.
    picker->setDrawRatio(3.0);
    EXPECT_EQ(handle->drawRatio(), 3.0);
    EXPECT_EQ(picker->scroller(KelvoColorPicker::Channel(0))->drawRatio(), 3.0);
    picker->setDrawRatio(std::nullopt);
    EXPECT_EQ(picker->scroller(KelvoColorPicker::Channel(0))->drawRatio(), 2.0);
    const QImage shown = Rgb32(handle->renderedImage()), doubled = Rgb32(b->renderedImage());
    EXPECT_TRUE(shown == doubled) << FirstDifference(shown, doubled);
}
