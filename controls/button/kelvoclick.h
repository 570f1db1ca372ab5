#pragma once
// KelvoClick: a skinnable, self-drawn push button. Properties live in one table (properties.h);
// the face is composed on hidden surfaces by DrawButton and shown in one copy, with pixels of
// MaskColor see-through.

#include "arrow.h"
#include "control.h"
#include "gradient.h"
#include "properties.h"
#include "result.h"
#include "surface.h"
#include "timer.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

namespace kelvo {

// The largest width and height a button takes, in pixels. A button keeps several work images of
// its size, so a larger one would cost gigabytes and seconds per redraw; hosts are clamped to it
// and AutoSize refuses a picture side beyond it, leaving that side as it was.
inline constexpr int kMaxButtonExtent = kMaxFaceExtent;

class KELVO_EXPORT KelvoClick : public KelvoControl {
    Q_OBJECT
public:
    explicit KelvoClick(QWidget* parent = nullptr);
    ~KelvoClick() override;

    // Lifecycle, called by the host: exactly one of the first two, then any number of saves.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(ButtonProperties)
    // The face where the shape is opaque, transparent elsewhere.
    QImage renderedImage() const override;
    // What a layout gives the button: room for its caption, icon, arrow and border, never less
    // than a new button's 81 × 33 (sizehint.cpp); the caption alone at the least.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Generic access by table row; the typed accessors below are the same calls.
    Value property(Prop id) const;
    Status setProperty(Prop id, Value value);
    KELVO_BUTTON_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    // As Qt properties, ButtonStyle first: forms set it before the mask colour it implies.
    KELVO_BUTTON_STYLE_ROW(KELVO_PROPERTY_QT)
    KELVO_BUTTON_ROWS_BEFORE_STYLE(KELVO_PROPERTY_QT)
    KELVO_BUTTON_ROWS_AFTER_STYLE(KELVO_PROPERTY_QT)

    // What the lifecycle loops over the table ask of the button.
    Value specialValue(Special special) const;
    void putElsewhere(Prop id, Value value);
    Status afterRead(Prop id);

    // Composes and shows the face for a state (ButtonState); never fails.
    void DrawButton(int state);
    // Loads the three skin pictures of a style; nothing for the gradient style or custom pictures.
    Status LoadStyle(int style);
    // The look in a 62-line settings file (settingsfile.cpp). An empty name does nothing. The
    // button's own commands ignore the results; other callers can see why a file failed.
    Status SaveButtonSettings(const QString& fileName) const;
    Status LoadButtonSettings(const QString& fileName);
    void Refresh();

    // What the control shows, and its shape: opaque where the mask image is not MaskColor.
    const QImage& shownImage() const { return face_.image(); }
    // White where opaque, black where see-through, in logical pixels: at a device ratio other than
    // 1 each logical pixel takes the face's pixel under its centre.
    QImage shapeMask() const;
    const QImage& maskImage() const { return picTemp_.image(); }

    // Finishes a running fade at once, as its last frame would.
    void finishFade();
    bool fadeRunning() const { return tmrFade_.isEnabled(); }
    // One step of a running fade (fade.cpp); the fade timer runs it, tests call it directly.
    void fadeTick();
    double fadeLevel() const { return fadeLevel_; }
    // Called with the control's image each time an animation frame is shown (fade ticks and hover
    // effect frames), after it has been painted; for recording animations.
    void setFrameObserver(std::function<void(const QImage&)> observer) { frameObserver_ = std::move(observer); }

    // Shared state read by tests and the interaction layer.
    std::optional<int> lastDrawState() const { return lastDrawState_; }
    float upOffset() const { return upOffset_; }
    bool cursorOutside() const { return cursorOutside_; }
    const OptionalPicture& currentPicture() const { return currentPicture_; }
    const std::array<OptionalPicture, 3>& skinPictures() const { return skinPicture_; }
    const GradientChannels& gradientChannels() const { return gradientChannels_; }
    const Surface& faceSurface() const { return pic_; }
    int fadeInterval() const { return tmrFade_.interval(); }
    int drawCount() const { return drawCount_; }  // DrawButton calls so far
    int shapeCount() const { return shapeCount_; }  // shapes built from the mask so far

    // Where the last icon drawing placed the icon, in pixels of the face; the caption lays out
    // around it. The top keeps single precision, as the layout has always computed it.
    struct IconRect {
        double left = 0, top = 0, width = 0, height = 0;
    };
    const IconRect& iconRect() const { return iconRect_; }
    // The caption's rectangle after the last caption drawing (already moved up-left by one pixel).
    const EdgeRect& captionRect() const { return captionRect_; }

    // Plays a step's sound as the interaction does (slot as in SoundClick, kind word "Click",
    // "In", "Out", "Down" or "Up"), and tells tests what became of it.
    Status playSound(int slot, const QString& kind) { return PlayButtonSound(slot, kind); }

    // One step of hover tracking (interaction.cpp); the hover timer runs it, tests call it directly.
    void overTimerTick();
    // What the hover tracker does for this button when it polls: the tick, then the choice of the
    // next poll.
    void overTimerFired() { hover_.fired(); }
    bool overTimerEnabled() const { return hover_.isEnabled(); }
    int overTimerInterval() const { return hover_.interval(); }

    // What a screen reader's press action does: a left press and release on the face (away from a
    // split-off arrow part), so the host sees MouseDown, MouseUp and Click with their looks and
    // sounds, in the order a real click brings them. A disabled button does nothing.
    void PressButton();
    // Whether the button shows its pressed look for a press still held (the mouse's or Space's).
    bool shownPressed() const { return shownPressed_; }

    // Whether a press at this point of the control (logical pixels) lands on the split-off arrow
    // part. The arrow's drawing decides where that part begins, so this answers for the face last drawn.
    bool hitArrowPart(QPointF pos) const;
    // Where the last arrow drawing put the arrow and its split, in pixels of the face.
    const ArrowPlacement& arrowPlacement() const { return arrow_; }

signals:
    void Click();
    void DblClick();
    void KeyDown(qint16& keyCode, qint16& shift);
    void KeyPress(qint16& keyAscii);
    void KeyUp(qint16& keyCode, qint16& shift);
    void MouseDown(qint16& button, qint16& shift, float& x, float& y);
    void MouseMove(qint16& button, qint16& shift, float& x, float& y);
    void MouseUp(qint16& button, qint16& shift, float& x, float& y);
    void MouseIn();
    void MouseOut();
    void ArrowMouseDown();
    void RightClick();
    void RightDblClick();
    // Qt's name for a primary click, raised with Click.
    void clicked();

protected:
    void drawRatioChanged() override;
    void fontFromWidget(const FontValue& font) override;
    void enabledFromWidget() override;
    void systemColorsChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Status store(Prop id, Value value);
    Status applyEffect(Prop id);
    void notify(Prop id);
    void applyMouseIcon();
    void setPixelSize(int width, int height);
    void sizeSurfaces();
    // A Length row's value as the face at the current ratio draws it.
    double drawnLength(Prop id) const { return std::get<double>(ScaledForRatio(InfoOf(id), property(id), drawRatio())); }
    QImage deviceShape() const;  // shapeMask at the face's own resolution
    QRgb seeThroughColour() const;  // the mask's pixels of this colour are see-through
    bool shapeUnchanged(QRgb see) const;
    QImage logicalShape(const QImage& device) const;  // shapeMask from the device shape
    void updateHoles(const QImage& device);
    void resizeProcedure();
    // Stores a value as read from a file or a store, without the set's rules or its redraw.
    void assign(Prop id, Value value);

    // Render layers, in pipeline order.
    void buildMask();
    void paintFace();
    void drawBorder();
    void drawArrow();
    void drawTexture();
    void drawShadow();
    QSize cornerEllipse() const;
    void blendWithBackground();
    void drawButtonIcon(Surface& target);
    void drawCaption();
    void runHoverEffect();
    void presentFrame(int pauseMs);
    // Shows pic2 with the caption over it and reports the frame; the animations' frames first draw
    // the icon on pic for the next blend.
    void showFrame(bool iconForNextFrame);
    void showFace();
    void applyShape();
    const QImage& drawBackground();

    // The sound of one step of an interaction (sounds.cpp). The interaction ignores the result:
    // a sound that cannot play is not worth interrupting the user for.
    Status PlayButtonSound(int slot, const QString& kind);

    // The interaction layer (interaction.cpp).
    void setUpInteraction();
    void grabAccessKey();
    bool IsCursorOverControl() const;
    void clickSteps();
    // Space and Enter on the focused button, after the key's own events.
    void keyActivation(int key, bool pressed, bool autoRepeat);
    void setShownPressed(bool pressed);
    // Where PressButton presses: the face's centre, or another point when the arrow part lies there.
    QPointF pressPoint() const;
    int accessKeyId_ = 0;               // the grabbed access key's shortcut id; 0 when none
    Qt::MouseButtons pressedHere_;      // buttons whose press this control saw and whose release is pending
    bool spaceHeld_ = false;            // Space went down on the focused button and its release clicks
    bool shownPressed_ = false;

    PropertyValues<Prop, kPropertyCount> values_{ButtonProperties()};

    // The control's own surface and its hidden work surfaces.
    Surface face_, pic_, pic2_, picTemp_, picShadow_, picIcon_;
    struct CaptionLabel {
        QString caption = QStringLiteral("Kelvo Click");
        OleColor foreColor = 0x00FFFFFF;
        FontValue font;
    } lblCap_;
    Timer tmrFade_;
    HoverClient hover_;  // hover tracking, served by the process-wide tracker

    // Shared private state.
    bool cursorOutside_ = false;
    bool rightButtonDown_ = false;
    bool arrowClicked_ = false;
    ArrowPlacement arrow_;
    QImage drawBackground_;  // the container under the control, for the drawing in progress
    QString tempFolder_;
    OptionalPicture currentPicture_;
    std::array<OptionalPicture, 3> skinPicture_;
    int drawState_ = 0;
    std::optional<int> lastDrawState_;
    float upOffset_ = 0;
    double fadeLevel_ = 0;
    GradientChannels gradientChannels_{};
    QSize processedSize_{-1, -1};
    bool redrawingForRatio_ = false;  // a redraw for a new ratio shows the state as it stands, without animating
    QImage appliedShape_;  // the shape last given to the window system
    QRgb appliedSee_ = 0;  // the see-through colour appliedShape_ was built with
    int shapeCount_ = 0;
    // At a device ratio other than 1 a logical pixel the window shape shows can hold see-through
    // device pixels: this alpha mask (opaque where the face is, clear where it is see-through) cuts
    // them out of the painted face, so the container shows there. Null at ratio 1.
    QImage holes_;
    struct TintKey {
        qint64 picture = 0;
        OleColor colour = 0;
        int bright = 0, type = 0;
        friend bool operator==(const TintKey&, const TintKey&) = default;
    } tintKey_;
    OptionalPicture tinted_;  // the current picture tinted with tintKey_'s settings
    int drawCount_ = 0;
    std::function<void(const QImage&)> frameObserver_;
    IconRect iconRect_;
    double iconAspect_ = 0;  // the icon's width over its height; kept when the icon is empty
    EdgeRect captionRect_;

    // Lets the caption and icon tests draw the layers as a fade frame does.
    friend struct CaptionIconAccess;
};

// The file the save gesture writes, in the current folder: Name-Caption.kcs, or Name(Index)-Caption.kcs
// for an element of an indexed control array. Path separators and ".." are replaced, so no caption
// can lead the file out of the folder.
KELVO_EXPORT QString SaveGestureFileName(const QString& name, std::optional<int> index, const QString& caption);

}  // namespace kelvo
