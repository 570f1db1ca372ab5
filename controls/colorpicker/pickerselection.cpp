#include "pickerselection.h"

#include <QPainter>
#include <algorithm>

namespace kelvo::colorpicker {

namespace {
constexpr QSize kPaletteBox{170, 61};
}

int ChannelOf(OleColor c, Channel channel) {
    switch (channel) {
    case Channel::Red: return RedOf(c);
    case Channel::Green: return GreenOf(c);
    case Channel::Blue: return BlueOf(c);
    }
    return 0;
}

QString ChannelText(OleColor c, Channel channel) { return QString::number(ChannelOf(c, channel)); }

double BoxValue(const QString& text) { return LeadingNumber(text); }

std::int32_t BoxInteger(const QString& text) {
    // A 16-bit integer: by the time a box is read every box holds 0 to 255, and the limit only
    // keeps a text that was never checked from overflowing the sum.
    return Clamp(RoundEven(BoxValue(text)), -32768, 32767);
}

OleColor ComposeBoxes(const std::array<QString, 3>& texts) {
    return BoxInteger(texts[0]) + 256 * BoxInteger(texts[1]) + 65536 * BoxInteger(texts[2]);
}

QImage ShownPalette(const QImage& paletteImage) {
    QImage shown(kPaletteBox, QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawImage(0, 0, paletteImage);
    return shown;
}

OleColor PaletteColorAt(const QImage& shownPalette, QPoint point) {
    if (shownPalette.isNull()) return 0;
    const int x = std::clamp(point.x(), 0, shownPalette.width() - 1);
    const int y = std::clamp(point.y(), 0, shownPalette.height() - 1);
    return FromQRgb(shownPalette.pixel(x, y));
}

// ----- The selection steps. After a hook reports the picker gone, a step returns at once and
// touches nothing of it: this object was part of the picker.

bool PickerSelection::writeBox(Channel ch, const QString& text) {
    // Text boxes notify only when their text really changes; the picker's rules rely on that.
    if (boxes_[std::size_t(ch)] == text) return true;
    boxes_[std::size_t(ch)] = text;
    return boxChanged(ch);
}

bool PickerSelection::boxChanged(Channel ch) {
    // Each rewrite of the text runs this rule again, inside, with its own ColorChange; the outer
    // run then goes on with the rewritten text.
    if (BoxValue(boxText(ch)) > 255 && !writeBox(ch, QStringLiteral("255"))) return false;
    if (!(BoxValue(boxText(ch)) > 0) && !writeBox(ch, QStringLiteral("0"))) return false;
    scrollers_[std::size_t(ch)] = BoxInteger(boxText(ch));
    current_ = ComposeBoxes(boxes_);
    if (boxesEditSelection_) selected_ = current_;
    colorValue_ = current_;
    return host_.raiseEvent(PickerEvent::ColorChange);
}

bool PickerSelection::writeBoxesFrom(OleColor c) {
    for (Channel ch : kChannels)
        if (!writeBox(ch, ChannelText(c, ch))) return false;
    return true;
}

void PickerSelection::scrollersFromBoxes() {
    for (Channel ch : kChannels) scrollers_[std::size_t(ch)] = BoxInteger(boxText(ch));
}

bool PickerSelection::setSelectedColor(OleColor c) {
    selected_ = c;
    if (!writeBoxesFrom(c)) return false;
    scrollersFromBoxes();
    return host_.letPendingRun();
}

bool PickerSelection::scrollerMoved(Channel ch, std::int32_t value) {
    scrollers_[std::size_t(ch)] = value;
    if (!writeBox(ch, QString::number(value))) return false;
    current_ = ComposeBoxes(boxes_);
    // A scroller always selects, whether or not the palette is hovered.
    selected_ = current_;
    colorValue_ = current_;
    return host_.raiseEvent(PickerEvent::ColorChange);
}

bool PickerSelection::paletteDown(OleColor pixel) {
    paletteButtonDown_ = true;
    current_ = pixel;
    return setSelectedColor(current_);
}

bool PickerSelection::paletteMoved(OleColor pixel) {
    boxesEditSelection_ = false;
    current_ = pixel;
    if (paletteButtonDown_) selected_ = pixel;
    if (current_ != lastHoveredColor_) {
        // Preview: the boxes, scrollers and ColorValue follow the pointer; Selected stays.
        const OleColor hovered = current_;
        if (!writeBoxesFrom(hovered)) return false;
        scrollersFromBoxes();
        colorValue_ = current_;
    }
    lastHoveredColor_ = current_;
    return true;
}

bool PickerSelection::paletteLeft() {
    if (!setSelectedColor(selected_)) return false;
    boxesEditSelection_ = true;
    return true;
}

bool PickerSelection::okClicked(bool expandLock) {
    if (!expandLock) {
        shownExpanded_ = false;
        if (!host_.animateExpand()) return false;
    }
    old_ = selected_;
    colorValue_ = old_;
    if (!host_.raiseEvent(PickerEvent::ColorChange)) return false;
    return host_.raiseEvent(PickerEvent::ColorChangeOk);
}

void PickerSelection::endPreviewQuietly() {
    // Only a preview leaves the boxes away from Selected (or the start, before the first tick).
    if (boxesEditSelection_) return;
    for (Channel ch : kChannels) boxes_[std::size_t(ch)] = ChannelText(selected_, ch);
    scrollersFromBoxes();
    current_ = ComposeBoxes(boxes_);
    boxesEditSelection_ = true;
}

bool PickerSelection::cancelChoice() {
    // The leave tick that ends a preview writes Selected into the boxes, and each box it changes
    // reports the composed colour as ColorValue. A cancel with the pointer still on the palette, or
    // before the tick has seen it go, would so be followed by Selected. The boxes go back to
    // Selected here instead, raising nothing, so the tick finds nothing to change and Old stays.
    endPreviewQuietly();
    colorValue_ = old_;
    return host_.raiseEvent(PickerEvent::ColorChange);
}

bool PickerSelection::handleClicked() {
    shownExpanded_ = !shownExpanded_;
    // Leaving or opening the panel drops a choice that was not confirmed.
    if (!cancelChoice()) return false;
    if (!host_.animateExpand()) return false;
    return host_.raiseEvent(PickerEvent::ExpandClick);
}

bool PickerSelection::cancel(bool expandLock) {
    if (!expandLock) return handleClicked();
    return cancelChoice();
}

}  // namespace kelvo::colorpicker
