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

class KELVO_EXPORT KelvoScrollerV : public KelvoControl {
    Q_OBJECT
public:
    using Prop = scroller::Prop;
    using Part = scroller::Part;

    explicit KelvoScrollerV(QWidget* parent = nullptr);
    ~KelvoScrollerV() override;

    // Lifecycle, called by the host: exactly one of the first two, then any number of saves.
    // Neither of the first two draws; the first show or resize does.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(scroller::Properties)
    QImage renderedImage() const override { return shownImage(); }
    // A layout makes it as tall as it likes and as wide as a theme draws it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Generic access by table row; the typed accessors below are the same calls. Every set but
    // Enabled stores, lays out and draws, then notifies the host; a failure of the layout reaches
    // the caller after the value was stored, and then the host is not notified.
    Value property(Prop id) const;
    Status setProperty(Prop id, Value value);
    KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_QT)

    // Refreshes the track only.
    void Refresh();
    // Presets and layout for the mode, then DrawScroller.
    Status ArrangeParts();
    // Draws the four parts for the mode and shows them.
    Status DrawScroller();

    // The lifecycle loops' view of the table (controls/common).
    Value specialValue(Special) const { return Value{}; }
    void putElsewhere(Prop id, const Value& value);
    Status afterRead(Prop) { return ok(); }

    // Moves the value as the user does, for assistive technology: clamped to the range, the thumb
    // to its place, then Change when the value moved.
    void MoveValueTo(std::int64_t value);

    // The auto-repeat timer (50 ms) and the hover timer's tick; tests call them directly.
    void repeatTick();
    void hoverTick();
    bool repeatTimerRunning() const { return timerS_.isEnabled(); }
    int repeatInterval() const { return timerS_.interval(); }
    bool hoverTimerRunning() const { return hover_.isEnabled(); }

    // What tests and the renderer read.
    const scroller::ScrollerLayout& partLayout() const { return layout_; }  // where the parts lie; not a QLayout
    const scroller::Motion& motion() const { return motion_; }
    const scroller::ScrollerSurfaces& surfaces() const { return parts_; }
    QWidget* partWindow(Part part) const;
    // The control as it shows: every part at its place over the control's background, in device
    // pixels at the control's ratio.
    QImage shownImage() const { return scroller::ComposeScroller(parts_, scroller::ScaledLayout(layout_, drawRatio())); }
    // Plays a part's glow as the hover would, ending with the full redraw.
    void playGlow(Part part);
    // Called with a part's image each time a glow or flash frame is shown, after it has been
    // painted; for recording the effects.
    void setFrameObserver(std::function<void(Part, const QImage&)> observer) { frameObserver_ = std::move(observer); }

signals:
    void Change();
    // Qt's name for a change of Value, with the new value; raised with Change.
    void valueChanged(int value);
    void Click();
    void DblClick();
    void KeyDown(qint16& keyCode, qint16& shift);
    void KeyPress(qint16& keyAscii);
    void KeyUp(qint16& keyCode, qint16& shift);
    void MouseDown(qint16& button, qint16& shift, float& x, float& y);
    void MouseMove(qint16& button, qint16& shift, float& x, float& y);
    void MouseUp(qint16& button, qint16& shift, float& x, float& y);

protected:
    void drawRatioChanged() override { (void)ArrangeParts(); }
    void enabledFromWidget() override;
    void systemColorsChanged() override { (void)ArrangeParts(); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The track takes the clicks that focus the control, and the control the keys: the keyboard
    // and assistive technology then meet one object, the scroll bar.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The cue runs round the whole control, over its parts.
    void focusCueChanged() override;

private:
    friend class scroller::PartWindow;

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
