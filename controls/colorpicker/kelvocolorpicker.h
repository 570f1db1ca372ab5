#pragma once
// KelvoColorPicker: a collapsible colour editor. Collapsed it is a 21 × 20 handle showing "+";
// expanded, a panel with a hue/lightness palette, three swatches (Current, Selected, Old), a box
// and a scroller for each of red, green and blue, and an "Ok" image. The panel and the handle are
// two KelvoFrames, the scrollers KelvoScrollerVs.
//
// The selection steps and their events live in PickerSelection (pickerselection.h); the sizes,
// places, animation frames and themes in pickerlayout.h. This class owns the children, hands user
// input to the selection, shows what it holds, and raises the events so that a host may delete the
// picker in any handler: every step ends at once when it has been.

#include "control.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "pickerlayout.h"
#include "pickerproperties.h"
#include "pickerselection.h"

#include <QColor>
#include <QImage>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace kelvo {

namespace colorpicker {
class AccessibleHandle;
class BoxKeys;
class PaletteBox;
class OkImage;
class PickerHandle;
class Swatch;
}  // namespace colorpicker

/// A colour picker: a handle that unfolds a panel with a palette, red, green and blue boxes and scrollers, and the old and new colours, in eight themes.
class KELVO_EXPORT KelvoColorPicker : public KelvoControl, private colorpicker::SelectionHost {
    Q_OBJECT
public:
    /// The picker's property rows.
    using Prop = colorpicker::Prop;
    /// The colour channels: red, green, blue.
    using Channel = colorpicker::Channel;

    /// A collapsed picker with its creation values; call InitProperties or ReadProperties next.
    explicit KelvoColorPicker(QWidget* parent = nullptr);
    ~KelvoColorPicker() override;

    /// Gives every property its initial value, as for a picker placed new.
    /// A host calls this or ReadProperties once, then WriteProperties any number of times.
    /// Neither draws nor resizes; the first show does.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(colorpicker::Properties)

    /// Generic access by table row; the typed accessors below are the same calls. ColorValue and
    /// CPTheme apply the theme, Expand and ExpandLock run the resize step; then the host is
    /// notified. Setting ColorValue raises no event. A failing set of a child frame or scroller
    /// reaches the caller, and then the host is not notified.
    Value property(Prop id) const;
    /// Sets a property through its row's rules (see the Property tables page); the status says why a value was refused.
    Status setProperty(Prop id, Value value);
    KELVO_COLORPICKER_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    KELVO_COLORPICKER_PROPERTIES(KELVO_PROPERTY_QT)

    /// The resize step, then the theme.
    Status Refresh();

    /// The handle collapsed, the whole panel expanded, the size of the moment while animating: a
    /// layout gives the picker exactly what it shows.
    QSize sizeHint() const override;
    /// The same as sizeHint: the picker cannot show less than it does.
    QSize minimumSizeHint() const override;

    /// The value a Special stands for, as the lifecycle loops over the table ask it.
    Value specialValue(Special) const { return Value{}; }
    /// Stores a value of a row that lives in the selection or the container frame.
    void putElsewhere(Prop id, Value value);
    /// Reading a row does nothing more.
    Status afterRead(Prop) { return ok(); }

    /// The hover tracker's tick. The tracking starts when the picker is first shown and whenever
    /// the pointer moves over the palette, and stops once it has left.
    void hoverTick();

    /// What tests, the tester and the renderer read.
    bool shownExpanded() const { return selection_.shownExpanded(); }
    /// Whether the picker is growing or shrinking.
    bool animating() const { return animating_; }
    /// The selection: the colours and the boxes' texts.
    const colorpicker::PickerSelection& selection() const { return selection_; }
    /// The handle, a frame that expands and collapses the panel.
    KelvoFrame* handle() const { return handle_; }
    ///@{
    /// The panel's parts. Asking for one builds the panel if it is not built yet: the parts are
    /// there for whoever looks, as designed. paletteBox() is the palette picture, which
    /// QWidget::palette() is not.
    KelvoFrame* container();
    QWidget* paletteBox();
    QWidget* okImage();
    QWidget* swatch(colorpicker::Child which);
    QLabel* label(colorpicker::Child which);
    KelvoScrollerV* scroller(Channel ch);
    QLineEdit* box(Channel ch);
    ///@}
    /// The colour a swatch shows.
    OleColor swatchColor(colorpicker::Child which) const;
    /// Whether the panel's children exist yet; they are made when the picker first expands.
    bool panelBuilt() const { return palette_ != nullptr; }
    /// The colours the palette box shows, which is what a pick reads.
    const QImage& shownPalette() const;

signals:
    /// The user confirmed a colour with OK; ColorValue holds it.
    void ColorChangeOk();
    /// ColorValue changed through the palette, a box, a scroller or a cancel.
    void ColorChange();
    /// The user clicked the handle, which expands or collapses the panel.
    void ExpandClick();
    /// Qt's names, with values: the colour ColorValue holds when ColorChange or ColorChangeOk is
    /// raised (a system colour as its current RGB), and whether the panel now shows.
    void colorChanged(const QColor& color);
    /// The colour ColorValue holds when ColorChangeOk is raised.
    void colorAccepted(const QColor& color);
    /// The panel opened (true) or closed (false), by the handle or by the Expand property.
    void expandedChanged(bool expanded);

protected:
    ///@{
    /// Qt's event handlers, through which the picker follows its size and builds its look when first shown.
    void resizeEvent(QResizeEvent* event) override;
    /// The colour ColorValue holds, as an RGB colour.
    QColor shownColorValue() const;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    ///@}

private:
    // The steps of a set that are the picker's own (KelvoControl::setTableProperty); it draws
    // through its children, so a set has no redraw of its own.
    friend class KelvoControl;
    Result<Value> limitValue(Prop, Value value) { return value; }
    Status applyEffect(Prop id);
    Status redraw(Prop) { return ok(); }
    friend class colorpicker::PaletteBox;
    friend class colorpicker::OkImage;
    friend class colorpicker::PickerHandle;
    friend class colorpicker::AccessibleHandle;
    friend class colorpicker::BoxKeys;

    // SelectionHost: each shows the selection first, so a handler sees the picker as it stands.
    bool raiseEvent(colorpicker::PickerEvent event) override;
    bool letPendingRun() override;
    bool animateExpand() override;

    // What a theme gives the panel's children.
    struct PanelLook {
        std::int32_t barColorStyle;
        QColor labelColor;
    };

    Status applyPickerTheme();
    // The frames' and the panel's looks for the theme, unless they show it already.
    Status applyThemeLooks();
    Status applyThemeToPanel(const PanelLook& look);
    void buildPanel();
    KelvoColorPicker& withPanel();
    void resizeStep();
    void showSelection();
    void setHandleCaption(const QString& caption);
    // Tells assistive technology when the panel opened or closed since it was last told, and lets
    // Tab into the panel only while it shows.
    void announceExpanded();
    void setPanelFocusable(bool focusable);

    // The children's input.
    void handleClicked();
    void boxEdited(Channel ch, const QString& text);
    void scrollerChanged(Channel ch);
    void palettePressed(QPoint at);
    void paletteMoved(QPoint at);
    void paletteReleased();
    void okClicked();
    // Escape in a box: the handle's cancel.
    void cancelled();
    bool isCursorOverPalette() const;

    PropertyValues<Prop, colorpicker::kPropertyCount> values_;
    colorpicker::PickerSelection selection_;
    HoverClient hover_;
    KelvoFrame* container_ = nullptr;
    KelvoFrame* handle_ = nullptr;
    colorpicker::PaletteBox* palette_ = nullptr;
    colorpicker::OkImage* ok_ = nullptr;
    std::array<colorpicker::Swatch*, 3> swatches_{};  // Current, Selected, Old
    std::array<QLabel*, colorpicker::kLabelCount> labels_{};
    std::array<KelvoScrollerV*, 3> scrollers_{};
    std::array<QLineEdit*, 3> boxes_{};
    bool animating_ = false;
    bool saidExpanded_ = false;  // what expandedChanged last said
    // Counts animations begun; an animation that finds a newer one ran inside it stops, as that
    // one has already brought the picker to its final size.
    int animationGeneration_ = 0;
    bool everShown_ = false;
    bool announcedExpanded_ = false;
    std::optional<std::int32_t> themeShown_;  // the theme the children show, once wholly applied
    std::optional<PanelLook> panelLook_;      // what the last theme in 0 to 7 gives the panel
};

}  // namespace kelvo
