#pragma once
// KelvoFrame: a captioned frame that draws itself and holds other controls. Its look is a
// background (colour, picture or gradient), a border of six styles with optional rounded corners
// on any subset of its sides, and a caption with five decorations; seven presets set many of these
// at once. Children placed on it show its drawing behind them; a transparent frame (BackStyle 0)
// shows its container behind its drawing.
//
// The values live in one table (frameproperties.h); the ones that belong to the control's own
// surface (back and fore colour, font, back style, picture, enabled flag) are kept there and read
// back from it, so a drawing pass that leaves its last border colour as the fore colour is what
// ForeColor reports and what is saved. The drawing itself is framedraw.h.

#include "control.h"
#include "framedraw.h"
#include "frameproperties.h"
#include "surface.h"

#include <QImage>

namespace kelvo {

/// A captioned frame that draws itself and holds other widgets: a background colour, picture or gradient, a border in six styles, a caption in five decorations, and seven presets.
class KELVO_EXPORT KelvoFrame : public KelvoControl {
    Q_OBJECT
public:
    /// The frame's property rows.
    using Prop = frame::Prop;

    /// Created 100 × 150 pixels on a surface of the system's button-face colour.
    explicit KelvoFrame(QWidget* parent = nullptr);
    ~KelvoFrame() override;

    /// Gives every property its initial value, as for a frame placed new.
    /// A host calls this or ReadProperties once, then WriteProperties any number of times.
    /// Neither draws; the first show or resize does.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(frame::Properties)
    /// The frame drawn afresh with its children over it.
    QImage renderedImage() const override { return const_cast<KelvoFrame*>(this)->composedImage(); }

    /// Generic access by table row; the typed accessors below are the same calls. A set stores,
    /// applies the preset (FrameStyle 0 to 6), redraws unless the row says not (a hidden frame once
    /// it is shown, painted or its face is read), then notifies the host. GradientSize 0 is stored
    /// as 1; nothing else is limited.
    Value property(Prop id) const;
    /// Sets a property through its row's rules (see the Property tables page); the status says why a value was refused.
    Status setProperty(Prop id, Value value);
    KELVO_FRAME_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    // As Qt properties, FrameStyle first: forms set the preset before the values it implies.
    KELVO_FRAME_PRESET_ROW(KELVO_PROPERTY_QT)
    KELVO_FRAME_ROWS_BEFORE_PRESET(KELVO_PROPERTY_QT)
    KELVO_FRAME_ROWS_AFTER_PRESET(KELVO_PROPERTY_QT)

    /// The value a Special stands for, as the lifecycle loops over the table ask it.
    Value specialValue(Special special) const;
    /// Stores a value of a row that lives on the control's own surface or window.
    void putElsewhere(Prop id, Value value);
    /// Reading a row does nothing more.
    Status afterRead(Prop) { return ok(); }

    /// Clears the surface and draws the whole frame from the values, then shows it.
    void DrawFrame();
    /// Shows the surface as it stands.
    void Refresh();

    /// What a drawing pass reads of the values.
    frame::FrameLook look() const;
    /// The frame's own surface, with its pen width and fore colour as the last pass left them.
    const Surface& surface() const { return settled(); }
    /// What the frame shows behind its children, as last drawn.
    const QImage& shownImage() const { return settled().image(); }
    /// The frame as a host's window shows it: a fresh drawing pass, then every visible child over it.
    QImage composedImage();
    /// How many drawing passes have run; a hidden frame's changes wait for it to be shown.
    int drawCount() const { return drawCount_; }

    /// Layouts: the children of a layout set on the frame stay inside its border and below its
    /// caption (the contents margins follow the caption's font and the border), and the frame
    /// asks for room for its whole caption.
    QSize sizeHint() const override;
    /// The whole caption beside the border, and at least what the children of a layout need.
    QSize minimumSizeHint() const override;
    /// The contents margins a layout set on a frame of this look and font gets.
    static QMargins FrameMargins(const frame::FrameLook& look, const FontValue& font);

signals:
    /// A press and release of a mouse button on the frame itself (not on a child).
    void Click();
    /// A double click on the frame itself.
    void DblClick();
    /// A key went down while the frame had the focus; handlers may change the code and the Shift, Ctrl and Alt state.
    void KeyDown(qint16& keyCode, qint16& shift);
    /// A key typed a character (its UTF-16 code) while the frame had the focus.
    void KeyPress(qint16& keyAscii);
    /// A key came up while the frame had the focus.
    void KeyUp(qint16& keyCode, qint16& shift);
    /// A mouse button went down on the frame; the button code, the Shift, Ctrl and Alt state and the position, which handlers may change.
    void MouseDown(qint16& button, qint16& shift, float& x, float& y);
    /// The pointer moved over the frame, or with a button held after a press on it.
    void MouseMove(qint16& button, qint16& shift, float& x, float& y);
    /// A mouse button came up after a press on the frame.
    void MouseUp(qint16& button, qint16& shift, float& x, float& y);

protected:
    void drawRatioChanged() override { redrawWhenSeen(); }
    /// The widget's font changed (QWidget::setFont, or the container's font it follows).
    void fontFromWidget(const FontValue& font) override;
    /// QWidget::setEnabled changed the frame's own flag.
    void enabledFromWidget() override;
    /// The colours system colours stand for changed.
    void systemColorsChanged() override { redrawWhenSeen(); }
    ///@{
    /// Qt's event handlers, through which the frame draws, follows its size and place, and takes the mouse and the keyboard.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    ///@}

private:
    // The steps of a set that are the frame's own (KelvoControl::setTableProperty).
    friend class KelvoControl;
    Result<Value> limitValue(Prop id, Value value);
    Status applyEffect(Prop id);
    Status redraw(Prop id);
    void updateMargins();
    // Draws now when the frame is on screen; a hidden one notes that its face is stale and draws
    // once, when it is shown, painted or its face is read.
    void redrawWhenSeen();
    const Surface& settled() const;
    // Writes a preset's values into the properties; BackColor goes through its own set.
    Status applyPreset(std::int32_t preset);
    // Whether mouse input reached the frame from a child under the pointer that did not take it.
    bool fromChild(const QMouseEvent& event) const;
    bool transparent() const { return backStyle() == frame::BackStyle::Back_Transparent; }

    PropertyValues<Prop, frame::kPropertyCount> values_;
    Surface face_;  // the control's own surface: its image, colours, font, picture, pen
    std::int16_t backStyle_ = frame::BackStyle::Back_Opaque;
    Qt::MouseButtons pressedHere_;  // buttons whose press this control saw and whose release is pending
    int drawCount_ = 0;
    bool faceStale_ = true;  // nothing drawn yet
};

}  // namespace kelvo
