// What a layout asks of the button: the size its caption, icon, arrow and border need, so a button
// added to a layout shows them whole without the host choosing a size.

#include "kelvoclick.h"

#include <QtMath>
#include <algorithm>

namespace kelvo {

namespace {

// A new button's size, which the face's skins and gradients are designed around.
constexpr QSize kNewButtonSize{81, 33};

// The caption as it shows: the access key's "&" marks a letter and takes no room.
QString ShownCaption(const QString& caption) {
    QString shown = caption;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

}  // namespace

QSize KelvoClick::sizeHint() const {
    // The caption is laid out in the middle eighteen twentieths of the width and sixteen twentieths
    // of the height (more with a fixed alignment), so the face is that much larger than its text.
    const QSize text = MeasureText(buttonFont(), ShownCaption(caption()));
    const double border = 2 * borderSize();
    double width = text.width() * 20.0 / 18.0 + border + 4;
    double height = text.height() * 20.0 / 16.0 + border;

    const OptionalPicture& icon = buttonIcon();
    if (buttonIconShow() && icon && !icon->isEmpty() && icon->height() > 0) {
        const double aspect = double(icon->width()) / icon->height();
        const double scale = buttonIconSize() / 100;
        // Beside the caption an icon is nine tenths of the face's height; above or below it, nine
        // tenths of its width. A background icon lies under the caption and needs no room.
        switch (buttonIconPos()) {
        case ButtonIconPos::LeftIcon:
        case ButtonIconPos::RightIcon:
            height = std::max(height, double(kNewButtonSize.height()));
            width += 0.9 * height * aspect * scale;
            break;
        case ButtonIconPos::TopIcon:
        case ButtonIconPos::BottomIcon:
            width = std::max(width, double(kNewButtonSize.width()));
            height += 0.9 * width / aspect * scale;
            break;
        default: break;
        }
    }
    if (arrowShow()) {
        // The triangle is S high and 2S wide, with room around it for the split's groove.
        const double part = 4 * arrowSize();
        if (arrowPosition() == ArrowPosition::PositionLeft || arrowPosition() == ArrowPosition::PositionRight) width += part;
        else height += part;
    }
    if (autoSize() && currentPicture() && !currentPicture()->isEmpty()) return currentPicture()->image().size();
    return QSize(std::min(kMaxButtonExtent, std::max(kNewButtonSize.width(), qCeil(width))),
                 std::min(kMaxButtonExtent, std::max(kNewButtonSize.height(), qCeil(height))));
}

QSize KelvoClick::minimumSizeHint() const {
    // The caption's text itself and the border around it; smaller, the caption is cut.
    const QSize text = MeasureText(buttonFont(), ShownCaption(caption()));
    const int border = qCeil(2 * borderSize());
    return QSize(std::min(kMaxButtonExtent, text.width() + border + 4), std::min(kMaxButtonExtent, text.height() + border));
}

}  // namespace kelvo
