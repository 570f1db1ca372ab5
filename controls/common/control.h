#pragma once
// The base every Kelvo control is built on: its host's ambient font, the container's background
// under it, Shift-drag, the host's property-changed notification, events emitted so that a host
// may delete the control in any handler, and the lifecycle loops over the control's property
// table. The control itself keeps its values, draws, and says what a set does besides storing.

#include "eventargs.h"
#include "hovertracker.h"
#include "propertytable.h"

#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <span>

namespace kelvo {

/// The largest width and height of a control's face in device pixels. A face is composed on work
/// images of its size, so a larger one would cost gigabytes and seconds per redraw; a control whose
/// face would be larger at its device ratio draws at ratio 1 instead (see drawRatio).
inline constexpr int kMaxFaceExtent = 4096;

/// Stores a row's value where it lives: the control's value array, or (a row marked Elsewhere) the
/// control's own place for it through `control.putElsewhere`. No rule, effect or redraw.
template <typename Control, typename Id, std::size_t N>
void StoreRow(Control& control, PropertyValues<Id, N>& values, Id id, Value value) {
    if (values.table()[id].has(prop::Elsewhere)) control.putElsewhere(id, std::move(value));
    else values[id] = std::move(value);
}

/// The base of every Kelvo control: a QWidget that draws its own face, keeps its properties in a table, and gives hosts one way to read, write and store them.
class KELVO_EXPORT KelvoControl : public QWidget {
    Q_OBJECT
public:
    /// A control with its creation values; a host then calls InitProperties or ReadProperties.
    explicit KelvoControl(QWidget* parent = nullptr);

    /// Every control the same way, for hosts that work from a control's table: the renderer, the
    /// tester, a form designer.
    virtual std::span<const PropertyInfo> propertyRows() const = 0;
    /// The current value of a row of propertyRows().
    virtual Value propertyAt(int row) const = 0;
    /// Sets a row of propertyRows() through the row's set rules; the status says why a value was refused.
    virtual Status setPropertyAt(int row, Value value) = 0;
    /// Gives every property its initial value, as for a control placed new.
    /// A host calls this or ReadProperties once, then WriteProperties any number of times.
    virtual Status InitProperties() = 0;
    /// Reads every property from a host's store, missing keys taking their defaults; fails on a value of the wrong type, and reports the first value its row refuses.
    virtual Status ReadProperties(const PropertyBag& bag) = 0;
    /// Writes every property that differs from its default to a host's store.
    virtual Status WriteProperties(PropertyBag& bag) const = 0;
    /// What the control shows at its size, see-through pixels transparent, drawn without a display.
    /// At a device ratio other than 1 the image has the device's pixels (see drawRatio).
    virtual QImage renderedImage() const;
    /// The same, drawn for a screen of `ratio` device pixels per logical pixel; the control then
    /// draws again for its own ratio. The image's device pixel ratio is `ratio`.
    QImage renderedImageAt(qreal ratio);

    /// The device pixel ratio the control draws its face for: the screen's, unless a host or a test
    /// fixes it. At ratio r a control of W × H logical pixels composes a face of rW × rH pixels with
    /// every Length row of its table r times as large, and shows it at the screen's resolution;
    /// positions of input and hit tests stay logical.
    /// A face that would be larger than the control's largest face at that ratio is drawn at ratio 1
    /// and enlarged by the window system instead.
    qreal drawRatio() const;
    /// Fixes the ratio the face is drawn for; std::nullopt follows the screen's again.
    void setDrawRatio(std::optional<qreal> ratio);
    /// The face's size in device pixels for the control's size and ratio.
    QSize deviceSize() const { return DeviceSize(size(), drawRatio()); }
    /// The face's size in device pixels for a logical size at a ratio, rounded as Qt's backing store rounds it.
    static QSize DeviceSize(QSize logical, qreal ratio);

    /// The host's ambient font, which a control whose font was never set follows: the container's
    /// font as Qt passes it down, once the container or one of its ancestors was given a font; the
    /// classic design font while none was, so a design looks alike whatever the desktop's default.
    FontValue ambientFont() const;

    /// Whether a Shift-drag is moving a control.
    bool dragging() const { return dragging_; }

    /// Whether the control shows that it has the focus. The cue shows once the keyboard is used on
    /// the control (the focus came by Tab or an access key, or a key was pressed while it had it)
    /// and goes with the focus, so a control clicked with the mouse looks exactly as designed.
    bool focusCueShown() const { return focusCue_ && (embedder_ ? embedder_->hasFocus() : hasFocus()); }

    /// A host that shows the control somewhere other than its own window (a Qt Quick item showing
    /// its face) answers what the window system cannot: whether the pointer is over a part of the
    /// control (the control or one of its child windows), whether the control has the keyboard
    /// focus, and the colour under the control where it has no container.
    class Embedder {
    public:
        virtual ~Embedder() = default;
        /// Whether the pointer is over `part`, the control or one of its child windows.
        virtual bool isCursorOver(const QWidget* part) const = 0;
        /// Whether the control has the keyboard focus.
        virtual bool hasFocus() const = 0;
        /// The colour under the control where a face is composed over its container.
        virtual QColor background() const = 0;
    };
    /// Hands those questions to `embedder`, which outlives its setting; nullptr gives them back to
    /// the window system.
    void setEmbedder(const Embedder* embedder) { embedder_ = embedder; }
    /// Whether the pointer is over `part`, as hover effects ask it.
    bool isCursorOver(const QWidget* part) const;

signals:
    /// The host's property-changed notification, with the property's store key.
    void PropertyChanged(const QString& key);

protected:
    /// Follows a container's font and the system colours' changes.
    bool event(QEvent* event) override;
    /// Follows the widget's font and enabled changes.
    void changeEvent(QEvent* event) override;
    /// A control with a Font row sets it to this font, as its set does, when the font Qt gives the
    /// widget changes: QWidget::setFont on the control, or the container's font it follows.
    virtual void fontFromWidget(const FontValue& font) { (void)font; }
    /// Gives the widget the font of the Font row, or none (nullptr) for a font that follows the
    /// container; the control's own sets and reads call it, and it raises no fontFromWidget.
    void adoptFont(const FontValue* own);
    /// QWidget::setEnabled changed the control's own flag (not its container's): a control does
    /// what its Enabled set does besides storing. Not called for the Enabled set's own change.
    virtual void enabledFromWidget() {}
    /// The Enabled set's change of the widget's own flag.
    void setOwnEnabled(bool enabled);
    /// The colours system colours stand for changed; faces drawn ahead of painting draw again.
    virtual void systemColorsChanged() { update(); }
    /// Starts showing the focus cue when the focus came by keyboard.
    void focusInEvent(QFocusEvent* event) override;
    /// Hides the focus cue.
    void focusOutEvent(QFocusEvent* event) override;
    /// A key was pressed while the control had the focus: the cue shows from now on.
    void showFocusCue();
    /// Repaints what shows the cue when it appears or goes; the control itself by default.
    virtual void focusCueChanged() { update(); }

    /// The host's notification of a set. What a control needs of a layout may have changed with
    /// it, so the layout asks again.
    /// The host's notification comes first; the row's own Qt signal (CaptionChanged for Caption)
    /// follows unless a handler deleted the control.
    void notifyChanged(const PropertyInfo& info) {
        updateGeometry();
        if (raiseSafely([&] { emit PropertyChanged(info.keyString()); })) emitChangeSignal(info);
    }

    /// One set of a row of the control's table, the same for every control: the table's rules, the
    /// control's own limit of the value, the value stored (in the value array, or where the row
    /// lives), what the set does besides storing, the redraw unless the row sets without one, and
    /// then the host's notification. A step that fails ends the set with its error, the value
    /// stored or not as far as the set came; a handler that deleted the control ends it too.
    /// `Control` supplies, privately with KelvoControl as a friend:
    ///   Result<Value> limitValue(Id, Value)      a limit the table's rules do not express
    ///   void putElsewhere(Id, Value)             rows that live outside the value array
    ///   Status applyEffect(Id)                   what the set does besides storing
    ///   Status redraw(Id)                        the redraw after a set of a row that redraws
    template <typename Control, typename Id, std::size_t N>
    Status setTableProperty(PropertyValues<Id, N>& values, Id id, Value value) {
        auto& control = static_cast<Control&>(*this);
        const PropertyInfo& info = values.table()[id];
        auto ruled = ApplySetRules(info, std::move(value));
        if (!ruled) return fail(ruled.error());
        auto limited = control.limitValue(id, std::move(ruled).value());
        if (!limited) return fail(limited.error());
        StoreRow(control, values, id, std::move(limited).value());
        const QPointer<KelvoControl> alive(this);
        if (Status effect = control.applyEffect(id); !effect || !alive) return effect;
        if (!info.has(prop::NoRedraw))
            if (Status drawn = control.redraw(id); !drawn || !alive) return drawn;
        notifyChanged(info);
        return ok();
    }

    /// Runs `raise` (which emits one or more events) and tells whether the control still exists
    /// afterwards; a handler that has work left after an event returns when it does not.
    /// Runs `raise` (which emits one or more events) and tells whether the control still exists
    /// afterwards; a handler that has work left after an event returns when it does not.
    template <typename Raise>
    bool raiseSafely(Raise&& raise) {
        const QPointer<KelvoControl> alive(this);
        raise();
        return !alive.isNull();
    }

    /// A key's KeyDown, then one KeyPress for each character it typed, with its UTF-16 code in the
    /// 16 bits a host holds; `down(keyCode, shift)` and `press(keyAscii)` emit the control's own
    /// events. False when a handler deleted the control; the event is not touched after the first.
    template <typename Down, typename Press>
    bool raiseKeyDown(const QKeyEvent& event, Down&& down, Press&& press) {
        const qint16 keyCode = VirtualKeyCode(event.key(), event.modifiers());
        const qint16 shift = ShiftCode(event.modifiers());
        const QString text = event.text();
        const bool typed = ProducesCharacter(event.key());
        if (!raiseSafely([&] { down(keyCode, shift); })) return false;
        if (typed)
            for (const QChar c : text) {
                const qint16 keyAscii = qint16(c.unicode());
                if (!raiseSafely([&] { press(keyAscii); })) return false;
            }
        return true;
    }

    /// A key's KeyUp through `up(keyCode, shift)`, unless the release is one of those X reports
    /// before every repeat of a held key (its KeyDown repeats, but it is released once). True when
    /// KeyUp was raised and the control still exists.
    template <typename Up>
    bool raiseKeyUp(const QKeyEvent& event, Up&& up) {
        if (event.isAutoRepeat()) return false;
        const qint16 keyCode = VirtualKeyCode(event.key(), event.modifiers());
        const qint16 shift = ShiftCode(event.modifiers());
        return raiseSafely([&] { up(keyCode, shift); });
    }

    /// The container's background and drawing under the control, without its children, at the
    /// control's size in device pixels; the container's background colour where there is no container.
    QImage containerBackground() const;

    /// The largest width and height of a face in device pixels (see drawRatio); unlimited unless set.
    void setLargestFace(int extent) { largestFace_ = extent; }

    /// Draws the face again for a ratio that changed (a move to another screen, a fixed ratio set
    /// or lifted). The base notices the screen's changes; a control that draws ahead of painting
    /// redraws here.
    virtual void drawRatioChanged() {}
    /// Paints an image of the face over the whole control: 1:1 in device pixels when the image has
    /// the control's device size, stretched otherwise (a face not yet redrawn for a new ratio).
    void paintShownFace(QPainter& painter, const QImage& face) const;

    /// Shift-drag: a press starts it at a point of the control; each move shifts what the drag moves
    /// by the pointer's displacement from that point; the release ends it. What moves is the host's
    /// active control (the focused sibling, or this control), or this control itself.
    enum class DragMoves { ActiveControl, Self };
    /// Starts a Shift-drag at a point of the control.
    void startDrag(float x, float y, DragMoves moves = DragMoves::ActiveControl);
    /// Moves what the drag moves by the pointer's displacement from its start.
    void dragMove(float x, float y);
    /// Ends the drag.
    void endDrag() { dragging_ = false; }

private:
    void emitChangeSignal(const PropertyInfo& info);
    friend class RatioWatch;  // notices screen changes (control.cpp)

    const Embedder* embedder_ = nullptr;
    bool adoptingFont_ = false;  // adoptFont or fontFromWidget is running
    QFont adoptedFont_;          // the widget font adoptFont gave last
    bool settingEnabled_ = false;  // the Enabled set is changing the own flag
    bool ownEnabledSeen_ = true;   // the own flag when last looked at
    std::optional<qreal> fixedRatio_;
    int largestFace_ = 0;  // 0: no limit
    qreal seenRatio_ = 1;  // the screen's ratio when last looked at
    bool dragging_ = false;
    DragMoves dragMoves_ = DragMoves::ActiveControl;
    bool focusCue_ = false;
    mutable bool renderingContainer_ = false;  // containerBackground() is rendering the container
    float dragStartX_ = 0, dragStartY_ = 0;
};

// A control's side of the table interface, written once: the host's view by row number on top of
// the control's own property()/setProperty() by its row enumeration `Prop`, for the table that
// `TableFunction()` returns. QObject's property()/setProperty() by name stay visible beside them,
// for form loaders and the code uic writes.
#define KELVO_CONTROL_TABLE_ACCESS(TableFunction)                                                              \
    using QObject::property;                                                                                  \
    using QObject::setProperty;                                                                               \
    std::span<const ::kelvo::PropertyInfo> propertyRows() const override { return TableFunction().rows(); }    \
    ::kelvo::Value propertyAt(int row) const override { return property(Prop(row)); }                         \
    ::kelvo::Status setPropertyAt(int row, ::kelvo::Value value) override { return setProperty(Prop(row), std::move(value)); }

/// The lifecycle loops over a control's table. The control supplies:
///   Value specialValue(Special) const      the host's and the executable's values
///   Value property(Id) const                 every row's current value
///   void putElsewhere(Id, Value)             rows that live outside the value array
///   Status afterRead(Id)                     what reading a row does besides storing it
template <typename Control, typename Id, std::size_t N>
Status ReadAllProperties(Control& control, PropertyValues<Id, N>& values, const PropertyBag& bag) {
    Status refused = ok();
    for (const PropertyInfo& info : values.table()) {
        const Id id = Id(info.index);
        const Value fallback = info.defaultSpecial == Special::None ? info.storeDefault : control.specialValue(info.defaultSpecial);
        auto read = ReadStoredValue(bag, info, fallback);
        if (!read) return fail(read.error());
        // A stored value the row's own set would refuse (a 16-bit row's beyond 16 bits) is refused
        // the same way: the row keeps its value, the rest of the store is read, and the first
        // refusal is what the load reports.
        if (Status fits = FitsKind(info, *read); !fits) {
            if (refused) refused = std::move(fits);
            continue;
        }
        StoreRow(control, values, id, std::move(read).value());
        if (auto s = control.afterRead(id); !s) return s;
    }
    return refused;
}

/// Writes every row of a control's table to a store, for the control's WriteProperties.
template <typename Control, typename Id, std::size_t N>
Status WriteAllProperties(const Control& control, const PropertyValues<Id, N>& values, PropertyBag& bag) {
    for (const PropertyInfo& info : values.table()) {
        // A row written without a default is stored whatever its value (an absent picture excepted).
        const std::optional<Value> fallback =
            info.has(prop::WrittenWithoutDefault) ? std::nullopt
            : info.defaultSpecial == Special::None ? std::optional<Value>(info.storeDefault)
                                                   : std::optional<Value>(control.specialValue(info.defaultSpecial));
        WriteStoredValue(bag, info, control.property(Id(info.index)), fallback);
    }
    return ok();
}

}  // namespace kelvo
