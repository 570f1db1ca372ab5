#pragma once
// KelvoScrollerV: a vertical scroll bar drawn entirely by itself. Four child windows make it up, a
// track behind a top arrow, a bottom arrow and a thumb, each showing its own surface and hearing
// its own mouse; the track alone raises the control's mouse, key and click events. Holding an arrow
// steps the value every 50 ms, holding the track pages towards the pressed point, and the thumb
// drags. The value model, layout and drawing are the pure functions of scrollermodel.h and
// scrollerdraw.h; this class keeps the values, wires the input and raises the events.

#include "control.h"
#include "scrollerdraw.h"
#include "scrollerproperties.h"
#include "timer.h"

#include <array>
#include <functional>
#include <memory>

namespace kelvo {

namespace scroller {
class PartWindow;
}

/// A self-drawn vertical scroll bar: a track, two arrows and a thumb, drawn in colours, gradients or one of eight themes, stepping, paging and dragging its value like any scroll bar.
class KELVO_EXPORT KelvoScrollerV : public KelvoControl {
    Q_OBJECT
public:
    /// The scroller's property rows.
    using Prop = scroller::Prop;
    /// The scroller's parts: the track, the two arrows and the thumb.
    using Part = scroller::Part;

    /// A scroller with its creation values; call InitProperties or ReadProperties next.
    explicit KelvoScrollerV(QWidget* parent = nullptr);
    ~KelvoScrollerV() override;

    /// Gives every property its initial value, as for a scroller placed new.
    /// A host calls this or ReadProperties once, then WriteProperties any number of times.
    /// Neither this nor ReadProperties draws; the first show or resize does.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(scroller::Properties)
    QImage renderedImage() const override { return shownImage(); }
    /// A layout makes it as tall as it likes and as wide as a theme draws it.
    QSize sizeHint() const override;
    /// The same as sizeHint: as wide as a theme draws it, as tall as both arrows and the smallest thumb.
    QSize minimumSizeHint() const override;

    /// Generic access by table row; the typed accessors below are the same calls. Every set but
    /// Enabled stores, lays out and draws, then notifies the host; a failure of the layout reaches
    /// the caller after the value was stored, and then the host is not notified.
    Value property(Prop id) const;
    /// Sets a property through its row's rules (see the Property tables page); the status says why a value was refused.
    Status setProperty(Prop id, Value value);
    KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_QT)

    /// Refreshes the track only.
    void Refresh();
    /// Presets and layout for the mode, then DrawScroller.
    Status ArrangeParts();
    /// Draws the four parts for the mode and shows them.
    Status DrawScroller();

    /// The value a Special stands for, as the lifecycle loops over the table ask it.
    Value specialValue(Special) const { return Value{}; }
    /// Stores the Enabled row on the track.
    void putElsewhere(Prop id, const Value& value);
    /// Reading a row does nothing more.
    Status afterRead(Prop) { return ok(); }

    /// Moves the value as the user does, for assistive technology: clamped to the range, the thumb
    /// to its place, then Change when the value moved.
    void MoveValueTo(std::int64_t value);

    /// The hover tracker's tick: the glow of the part under the pointer, and whether to go on tracking.
    void hoverTick();

    // What tests and the renderer read.
    /// Where the parts lie, in logical pixels (not a QLayout).
    const scroller::ScrollerLayout& partLayout() const { return layout_; }  // where the parts lie; not a QLayout
    /// The state of dragging, repeating and hovering.
    const scroller::Motion& motion() const { return motion_; }
    /// The parts' drawing surfaces.
    const scroller::ScrollerSurfaces& surfaces() const { return parts_; }
    /// The child window that shows a part.
    QWidget* partWindow(Part part) const;
    /// The control as it shows: every part at its place over the control's background, in device
    /// pixels at the control's ratio.
    QImage shownImage() const { return scroller::ComposeScroller(parts_, scroller::ScaledLayout(layout_, drawRatio())); }
    /// Plays a part's glow as the hover would, ending with the full redraw.
    void playGlow(Part part);
    /// Called with a part's image each time a glow or flash frame is shown, after it has been
    /// painted; for recording the effects.
    void setFrameObserver(std::function<void(Part, const QImage&)> observer) { frameObserver_ = std::move(observer); }

signals:
    /// The user moved the value: a step of an arrow or the track, a drag of the thumb, or assistive technology.
    void Change();
    /// Qt's name for a change of Value, with the new value; raised with Change.
    void valueChanged(int value);
    /// A click on the track.
    void Click();
    /// A double click on the track.
    void DblClick();
    /// A key went down while the scroller had the focus; handlers may change the code and the Shift, Ctrl and Alt state.
    void KeyDown(qint16& keyCode, qint16& shift);
    /// A key typed a character (its UTF-16 code) while the scroller had the focus.
    void KeyPress(qint16& keyAscii);
    /// A key came up while the scroller had the focus.
    void KeyUp(qint16& keyCode, qint16& shift);
    /// A mouse button went down on the track; the button code, the Shift, Ctrl and Alt state and the position, which handlers may change.
    void MouseDown(qint16& button, qint16& shift, float& x, float& y);
    /// The pointer moved over the track, or with a button held after a press on it.
    void MouseMove(qint16& button, qint16& shift, float& x, float& y);
    /// A mouse button came up after a press on the track.
    void MouseUp(qint16& button, qint16& shift, float& x, float& y);

protected:
    void drawRatioChanged() override { (void)ArrangeParts(); }
    /// QWidget::setEnabled changed the scroller's own flag.
    void enabledFromWidget() override;
    /// The colours system colours stand for changed.
    void systemColorsChanged() override { (void)ArrangeParts(); }
    ///@{
    /// Qt's event handlers, through which the scroller draws and follows its size.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    ///@}
    /// The track takes the clicks that focus the control, and the control the keys: the keyboard
    /// and assistive technology then meet one object, the scroll bar.
    void keyPressEvent(QKeyEvent* event) override;
    /// The key's KeyUp.
    void keyReleaseEvent(QKeyEvent* event) override;
    /// The cue runs round the whole control, over its parts.
    void focusCueChanged() override;

private:
    // The steps of a set that are the scroller's own (KelvoControl::setTableProperty).
    friend class KelvoControl;
    Result<Value> limitValue(Prop id, Value value);
    Status applyEffect(Prop) { return ok(); }
    Status redraw(Prop id);
    friend class scroller::PartWindow;
    // The auto-repeat timer's tick (every 50 ms while an arrow or the track is held).
    void repeatTick();

    std::int32_t intOf(Prop id) const { return std::get<std::int32_t>(values_[id]); }
    scroller::ValueRange range() const { return {intOf(Prop::ValueTop), intOf(Prop::ValueBottom)}; }
    scroller::Track track() const;
    bool isCursorOverPart(Part part) const;
    void placeParts();
    void moveThumb(double top);
    void repaintPart(Part part);
    void flashTrack();
    // Shows a new value and thumb place, tells assistive technology, and raises Change.
    void showStep(const scroller::Step& step);
    void announceValue();

    // The parts' input, as the part windows hand it over.
    void partPressed(Part part, QMouseEvent* event);
    void partDoubleClicked(Part part, QMouseEvent* event);
    void partMoved(Part part, QMouseEvent* event);
    void partReleased(Part part, QMouseEvent* event);
    void trackKeyPressed(QKeyEvent* event);
    void trackKeyReleased(QKeyEvent* event);

    PropertyValues<Prop, scroller::kPropertyCount> values_;
    scroller::ScrollerSurfaces parts_;
    scroller::ScrollerLayout layout_;
    scroller::Motion motion_;
    // Back first, so that it lies behind; the arrows last, over the thumb where they meet.
    std::array<std::unique_ptr<scroller::PartWindow>, 4> windows_;
    Timer timerS_;
    HoverClient hover_;
    std::function<void(Part, const QImage&)> frameObserver_;
    Qt::MouseButtons trackPressed_;  // buttons pressed on the track, for its clicks
    bool arranging_ = false;
};

}  // namespace kelvo
