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

class KELVO_EXPORT KelvoFrame : public KelvoControl {
    Q_OBJECT
public:
    using Prop = frame::Prop;

    // Created 100 × 150 pixels on a surface of the system's button-face colour.
    explicit KelvoFrame(QWidget* parent = nullptr);
    ~KelvoFrame() override;

    // Lifecycle, called by the host: exactly one of the first two, then any number of saves.
    // Neither draws; the first show or resize does.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(frame::Properties)
    // The frame drawn afresh with its children over it.
    QImage renderedImage() const override { return const_cast<KelvoFrame*>(this)->composedImage(); }

    // Generic access by table row; the typed accessors below are the same calls. A set stores,
    // applies the preset (FrameStyle 0 to 6), redraws unless the row says not, then notifies the
    // host. GradientSize 0 is stored as 1; nothing else is limited.
    Value property(Prop id) const;
    Status setProperty(Prop id, Value value);
    KELVO_FRAME_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    // As Qt properties, FrameStyle first: forms set the preset before the values it implies.
    KELVO_FRAME_PRESET_ROW(KELVO_PROPERTY_QT)
    KELVO_FRAME_ROWS_BEFORE_PRESET(KELVO_PROPERTY_QT)
    KELVO_FRAME_ROWS_AFTER_PRESET(KELVO_PROPERTY_QT)

    // What the lifecycle loops over the table ask of the frame.
    Value specialValue(Special special) const;
    void putElsewhere(Prop id, Value value);
    Status afterRead(Prop) { return ok(); }

    // Clears the surface and draws the whole frame from the values, then shows it.
    void DrawFrame();
    // Shows the surface as it stands.
    void Refresh();

    // What a drawing pass reads of the values.
    frame::FrameLook look() const;
    // The frame's own surface, with its pen width and fore colour as the last pass left them.
    const Surface& surface() const { return face_; }
    // What the frame shows behind its children, as last drawn.
    const QImage& shownImage() const { return face_.image(); }
    // The frame as a host's window shows it: a fresh drawing pass, then every visible child over it.
    QImage composedImage();
    int drawCount() const { return drawCount_; }  // drawing passes so far

    // Layouts: the children of a layout set on the frame stay inside its border and below its
    // caption (the contents margins follow the caption's font and the border), and the frame
    // asks for room for its whole caption.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    static QMargins FrameMargins(const frame::FrameLook& look, const FontValue& font);

signals:
    void Click();
    void DblClick();
    void KeyDown(qint16& keyCode, qint16& shift);
    void KeyPress(qint16& keyAscii);
    void KeyUp(qint16& keyCode, qint16& shift);
    void MouseDown(qint16& button, qint16& shift, float& x, float& y);
    void MouseMove(qint16& button, qint16& shift, float& x, float& y);
    void MouseUp(qint16& button, qint16& shift, float& x, float& y);

protected:
    void drawRatioChanged() override { DrawFrame(); }
    void fontFromWidget(const FontValue& font) override;
    void enabledFromWidget() override;
    void systemColorsChanged() override { DrawFrame(); }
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

private:
    void assign(Prop id, Value value);
    void updateMargins();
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
};

}  // namespace kelvo
