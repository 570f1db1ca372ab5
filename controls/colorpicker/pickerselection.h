#pragma once
// How a colour is chosen inside the picker, apart from any widget: the three boxes' texts, the
// three scrollers' values, the Current, Selected and Old colours, ColorValue, and the events each
// step raises, in their order. The widget hands every user action to PickerSelection and shows
// what it holds; PickerSelection reaches back only through SelectionHost, whose hooks report
// whether the picker still exists, so a host that deletes the picker in a handler ends the step.

#include "color.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

namespace kelvo::colorpicker {

/// A colour channel, as the panel's boxes and scrollers hold them.
enum class Channel { Red = 0, Green = 1, Blue = 2 };
/// The three channels in order.
inline constexpr std::array<Channel, 3> kChannels{Channel::Red, Channel::Green, Channel::Blue};

/// The events of the picker, in their order of declaration.
enum class PickerEvent { ColorChangeOk, ColorChange, ExpandClick };

/// A channel of a colour as its box shows it: red = c AND 255, green = (c / 256) AND 255,
/// blue = (c / 65536) AND 255, with truncating division.
KELVO_EXPORT int ChannelOf(OleColor c, Channel channel);
/// The channel as its box writes it: the number in decimal.
KELVO_EXPORT QString ChannelText(OleColor c, Channel channel);

/// A box's value: its text read with the leading-number conversion.
KELVO_EXPORT double BoxValue(const QString& text);
/// A box's value as its scroller and the composed colour take it: rounded half to even.
KELVO_EXPORT std::int32_t BoxInteger(const QString& text);
/// Red + 256 × green + 65536 × blue of the three boxes.
KELVO_EXPORT OleColor ComposeBoxes(const std::array<QString, 3>& texts);

/// The palette box as it shows: 170 × 61 pixels of black with the palette image at its top left.
KELVO_EXPORT QImage ShownPalette(const QImage& paletteImage);
/// The colour shown at a point of the palette box. While a button is held the pointer may leave the
/// box; such points are taken at the nearest point of the box, so a drag never yields an invalid colour.
KELVO_EXPORT OleColor PaletteColorAt(const QImage& shownPalette, QPoint point);

/// What the selection asks of the picker it belongs to.
class KELVO_EXPORT SelectionHost {
public:
    virtual ~SelectionHost() = default;
    /// Raises the event to the picker's host; false when the picker no longer exists afterwards.
    virtual bool raiseEvent(PickerEvent event) = 0;
    /// Lets pending window messages run; false when the picker was deleted meanwhile.
    virtual bool letPendingRun() = 0;
    /// Grows or shrinks the picker to what shownExpanded() now says, animated; false when the
    /// picker was deleted meanwhile.
    virtual bool animateExpand() = 0;
};

/// The picker's selection as the panel shows it: the boxes' texts, the scrollers, and the current, selected and old colours, with the rules of the user's actions on them.
class KELVO_EXPORT PickerSelection {
public:
    /// A selection of a picker as created: white boxes, scrollers at 50.
    explicit PickerSelection(SelectionHost& host) : host_(host) {}

    // What the widget shows.
    /// The text of a channel's box.
    const QString& boxText(Channel ch) const { return boxes_[std::size_t(ch)]; }
    /// The value of a channel's scroller.
    std::int32_t scrollerValue(Channel ch) const { return scrollers_[std::size_t(ch)]; }
    /// The colour composed from the boxes.
    OleColor current() const { return current_; }
    /// The colour chosen but not yet confirmed.
    OleColor selected() const { return selected_; }
    /// The colour last confirmed, shown as the old one.
    OleColor old() const { return old_; }
    /// The ColorValue property.
    OleColor colorValue() const { return colorValue_; }
    /// Whether the panel shows.
    bool shownExpanded() const { return shownExpanded_; }
    /// Whether a mouse button is held on the palette.
    bool paletteButtonDown() const { return paletteButtonDown_; }
    /// Whether editing the boxes changes the selected colour (after a palette preview ended).
    bool boxesEditSelection() const { return boxesEditSelection_; }
    /// The palette colour the pointer was last over.
    OleColor lastHoveredColor() const { return lastHoveredColor_; }

    /// Sets from code, which raise nothing.
    void setColorValue(OleColor c) { colorValue_ = c; }
    /// The theme's first step: Old and Selected become ColorValue.
    void resetOldAndSelected() { old_ = selected_ = colorValue_; }
    /// Records whether the panel shows.
    void setShownExpanded(bool expanded) { shownExpanded_ = expanded; }

    // The user's actions. Each returns false when the picker was deleted during it; the caller
    // then must not touch the picker either.
    /// The user changed a box's text (typing, pasting, deleting).
    bool boxEdited(Channel ch, const QString& text) { return writeBox(ch, text); }
    /// The user moved a scroller, which now holds `value`.
    bool scrollerMoved(Channel ch, std::int32_t value);
    /// A press on the palette at `pixel`: selects that colour.
    bool paletteDown(OleColor pixel);
    /// The release of the press on the palette.
    void paletteUp() { paletteButtonDown_ = false; }
    /// A move over the palette onto `pixel`; the widget has started the hover timer.
    bool paletteMoved(OleColor pixel);
    /// A hover tick that found the pointer off the palette; the widget has stopped the timer.
    bool paletteLeft();
    /// The OK image: collapses unless locked, confirms Selected as Old and reports it.
    bool okClicked(bool expandLock);
    /// The handle's click or double click: toggles, drops an unconfirmed choice, animates.
    bool handleClicked();
    /// Escape: the handle's cancel, on a locked picker without collapsing (as OK stays open there).
    bool cancel(bool expandLock);

private:
    // Writes a box's text; a text equal to the one held changes nothing and raises nothing.
    bool writeBox(Channel ch, const QString& text);
    // The box-change rule, after a box's text changed.
    bool boxChanged(Channel ch);
    bool writeBoxesFrom(OleColor c);
    void scrollersFromBoxes();
    bool setSelectedColor(OleColor c);
    // Ends a palette preview at once and without a word, as a cancel must: see cancelChoice.
    void endPreviewQuietly();
    // ColorValue := Old and its ColorChange, after the preview is ended.
    bool cancelChoice();

    SelectionHost& host_;
    std::array<QString, 3> boxes_{QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255")};
    // The scrollers are loaded with only their arrow colour stored, so they start at the store's 50.
    std::array<std::int32_t, 3> scrollers_{50, 50, 50};
    OleColor current_ = 0x00FFFFFF;  // composed from the boxes as designed
    OleColor selected_ = 0;
    OleColor old_ = 0;
    OleColor colorValue_ = 16777215;
    bool shownExpanded_ = false;
    bool paletteButtonDown_ = false;
    bool boxesEditSelection_ = false;
    OleColor lastHoveredColor_ = 0;
};

}  // namespace kelvo::colorpicker
