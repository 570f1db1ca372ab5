// The button's drawing without a widget: a look in, the face and its layout out.

#include "buttondraw.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kelvo;

namespace {

// Where the face surface differs from the composed face: the caption's pixels.
QRect CaptionBounds(const ButtonSurfaces& s) {
    QRect bounds;
    const QImage &face = s.face.image(), &pic = s.pic.image();
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if ((face.pixel(x, y) & 0xFFFFFF) != (pic.pixel(x, y) & 0xFFFFFF)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

ButtonFace Draw(ButtonSurfaces& s, const ButtonLook& look) {
    s.resize(look.device);
    return DrawButtonFace(s, look, QImage());
}

}  // namespace

TEST(ButtonDraw, DefaultLookShowsItsCaptionCentredOnTheFace) {
    const ButtonLook look;
    ButtonSurfaces s;
    const ButtonFace face = Draw(s, look);
    ASSERT_EQ(s.face.image().size(), QSize(81, 33));
    EXPECT_EQ(face.upOffset, 0);
    // No skin in the look: nothing paints the face or the mask, so only the caption shows.
    ASSERT_NE(face.mask, nullptr);
    EXPECT_EQ(face.mask->pixel(40, 16) & 0xFFFFFF, 0u);
    const QRect text = CaptionBounds(s);
    ASSERT_FALSE(text.isNull());
    bool white = false;  // the caption colour, where a stroke covers whole pixels
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x) white = white || (s.face.image().pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_TRUE(white);
    // The caption's rectangle spans 95 % of the face, centred, moved up-left by one pixel.
    EXPECT_EQ(face.caption.left, 1);
    EXPECT_EQ(face.caption.right, 78);
    EXPECT_LE(std::abs(text.left() - (80 - text.right())), 2) << text.left() << " " << text.right();
}

TEST(ButtonDraw, GradientLookPaintsFaceAndKeepsTheWholeRectangle) {
    ButtonLook look;
    look.style = ButtonStyle::Gradient;
    look.caption.clear();
    look.gradientStyle = GradientKind::Horizontal;
    look.gradient = {255, 0, 0, 0, 0, 255};  // red to blue, left to right
    ButtonSurfaces s;
    const ButtonFace face = Draw(s, look);
    EXPECT_EQ(s.face.image().pixel(0, 16) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(s.face.image(), s.pic.image());
    // The mask is filled with a colour that is not the mask colour: nothing is see-through.
    EXPECT_NE(face.mask->pixel(40, 16) & 0xFFFFFF, 0u);
}

TEST(ButtonDraw, CaptionLaysOutBesideTheIconTheResultReports) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(0xFFFF00FF);
    image.setPixel(0, 0, 0xFF000000);  // the key colour
    ButtonLook look;
    look.caption = QStringLiteral("OK");
    look.iconShow = true;
    look.icon = Picture(image);
    look.iconPos = ButtonIconPos::LeftIcon;
    for (const float up : {0.0f, -1.14f}) {
        SCOPED_TRACE(up);
        look.upOffset = up;
        ButtonSurfaces s;
        const ButtonFace face = Draw(s, look);
        // 90 % of the height, scaled to 80 % about its centre; a square icon.
        EXPECT_NEAR(face.icon.height, 0.9 * 33 * 0.8, 1e-9);
        EXPECT_NEAR(face.icon.width, face.icon.height, 1e-9);
        EXPECT_NEAR(face.icon.left, 81.0 / 20 + 0.1 * 29.7, 1e-9);
        EXPECT_NEAR(face.icon.top, 33.0 / 20 + 0.1 * 29.7 + up, 1e-5);
        // The caption starts right of the icon and ends at 95 % of the face, one pixel up-left.
        EXPECT_EQ(face.caption.left, RoundEven(face.icon.left + face.icon.width) - 1);
        EXPECT_EQ(face.caption.right, 76);
        EXPECT_EQ(face.caption.bottom, 30);
        EXPECT_EQ(face.icon.left, s.icon.left);
        EXPECT_EQ(s.pic.image().pixel(15, 15) & 0xFFFFFF, 0xFF00FFu) << "the icon is on the face";
    }
}

// A look's lengths are device pixels and may be fractional (the control's own are whole already,
// rounded as it scales them); a pen width is whole pixels to nearest, ties to even.
TEST(ButtonDraw, FractionalLengthsDrawToTheNearestWholePixel) {
    const auto face = [](double borderSize) {
        ButtonLook look;
        look.style = ButtonStyle::Gradient;
        look.caption.clear();
        look.borderStyle = BorderStyle::Border_SimpleBox;
        look.borderColor = 0x00FFFFFF;
        look.borderSize = borderSize;
        ButtonSurfaces s;
        (void)Draw(s, look);
        return s.face.image();
    };
    EXPECT_EQ(face(3.75), face(4));
    EXPECT_EQ(face(3.5), face(4));
    EXPECT_EQ(face(2.5), face(2));
    EXPECT_EQ(face(1.5), face(2));
    EXPECT_NE(face(3), face(4));
    EXPECT_NE(face(1), face(2));
}
