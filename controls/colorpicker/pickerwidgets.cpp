/*
 * Loads the picker's pictures and cursors once, shared by every caller, and builds a widget's
 * cursor from one of them, falling back to a system shape.
 */
#include "pickerwidgets.h"

#include "resources.h"

#include <QPixmap>

namespace kelvo::colorpicker {

namespace {

constexpr int kPaletteCursorId = 201;
constexpr int kOkCursorId = 202;

}  // namespace

const PickerArt& Art() {
    // A function-local static, so the loading runs only on the first call.
    static const PickerArt art = [] {
        PickerArt a;
        auto palette = LoadResourceBitmap(QStringLiteral("CPPALETTE"));
        // A missing palette still reaches ShownPalette, as an empty image.
        a.shownPalette = ShownPalette(palette ? palette->image() : QImage());
        if (auto ok = LoadResourceBitmap(QStringLiteral("CPOK"))) a.ok = ok->image();
        if (auto cursor = LoadResourceCursor(kPaletteCursorId)) a.eyedropper = *cursor;
        if (auto cursor = LoadResourceCursor(kOkCursorId)) a.hand = *cursor;
        return a;
    }();
    return art;
}

QCursor CursorOf(const OptionalPicture& picture, Qt::CursorShape fallback) {
    if (!picture) return QCursor(fallback);
    // The picture's hot spot becomes the cursor's click point.
    return QCursor(QPixmap::fromImage(picture->image()), picture->hotSpot().x(), picture->hotSpot().y());
}

}  // namespace kelvo::colorpicker
