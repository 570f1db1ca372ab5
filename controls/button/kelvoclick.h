#pragma once
// KelvoClick: a skinnable, self-drawn push button. Properties live in one table (properties.h);
// the face is composed on hidden surfaces (buttondraw.h) by DrawButton and shown in one copy, with
// pixels of MaskColor see-through.

#include "arrow.h"
#include "buttondraw.h"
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

/// The largest width and height a button takes, in pixels. A button keeps several work images of
/// its size, so a larger one would cost gigabytes and seconds per redraw; hosts are clamped to it
/// and AutoSize refuses a picture side beyond it, leaving that side as it was.
inline constexpr int kMaxButtonExtent = kMaxFaceExtent;

/// A skinnable, self-drawn push button: skins or gradients, tints, textures, an icon, an arrow part, shadows, hover effects, fades and sounds, with see-through pixels of MaskColor.
class KELVO_EXPORT KelvoClick : public KelvoControl {
    Q_OBJECT
public:
    /// A button with its creation values; call InitProperties or ReadProperties next.
    explicit KelvoClick(QWidget* parent = nullptr);
    ~KelvoClick() override;

    /// Gives every property its initial value, as for a button placed new.
    /// A host calls this or ReadProperties once, then WriteProperties any number of times.
    Status InitProperties() override;
    Status ReadProperties(const PropertyBag& bag) override;
    Status WriteProperties(PropertyBag& bag) const override;
    KELVO_CONTROL_TABLE_ACCESS(ButtonProperties)
    /// The face where the shape is opaque, transparent elsewhere.
    QImage renderedImage() const override;
    /// What a layout gives the button: room for its caption, icon, arrow and border, never less
    /// than a new button's 81 × 33 (sizehint.cpp); the caption alone at the least.
    QSize sizeHint() const override;
    /// The caption's text and the border around it; smaller, the caption is cut.
    QSize minimumSizeHint() const override;

    /// Generic access by table row; the typed accessors below are the same calls.
    Value property(Prop id) const;
    /// Sets a property through its row's rules (see the Property tables page), redraws as the row says (a hidden button once it
    /// is shown or anything a drawing leaves is read) and notifies the host; the status says why a value was refused.
    Status setProperty(Prop id, Value value);
    KELVO_BUTTON_PROPERTIES(KELVO_PROPERTY_ACCESSORS)
    // As Qt properties, ButtonStyle first: forms set it before the mask colour it implies.
    KELVO_BUTTON_STYLE_ROW(KELVO_PROPERTY_QT)
    KELVO_BUTTON_ROWS_BEFORE_STYLE(KELVO_PROPERTY_QT)
    KELVO_BUTTON_ROWS_AFTER_STYLE(KELVO_PROPERTY_QT)

    /// The value a Special stands for, as the lifecycle loops over the table ask it.
    Value specialValue(Special special) const;
    /// Stores a value of a row that lives outside the value array.
    void putElsewhere(Prop id, Value value);
    /// What reading a row does besides storing it.
    Status afterRead(Prop id);

    /// Composes and shows the face for a state (ButtonState); never fails.
    void DrawButton(int state);
    /// Loads the three skin pictures of a style; nothing for the gradient style or custom pictures.
    Status LoadStyle(int style);
    /// The look in a 62-line settings file (settingsfile.cpp). An empty name does nothing. The
    /// button's own commands ignore the results; other callers can see why a file failed.
    Status SaveButtonSettings(const QString& fileName) const;
    /// Loads a look saved by SaveButtonSettings; an unreadable file fails and changes nothing, a short one sets the fields it holds.
    Status LoadButtonSettings(const QString& fileName);
    /// Repaints the face as last drawn.
    void Refresh();

    // What the control shows, and its shape: opaque where the mask image is not MaskColor.
    /// The face as last composed.
    const QImage& shownImage() const { return settled().face.image(); }
    /// White where opaque, black where see-through, in logical pixels: at a device ratio other than
    /// 1 each logical pixel takes the face's pixel under its centre.
    QImage shapeMask() const;
    /// The mask image the shape is read from.
    const QImage& maskImage() const { return withWork().picTemp.image(); }

    /// Finishes a running fade at once, as its last frame would.
    void finishFade();
    /// Whether a fade is running.
    bool fadeRunning() const { return tmrFade_.isEnabled(); }
    /// One step of a running fade (fade.cpp); the fade timer runs it, tests call it directly.
    void fadeTick();
    /// How far the running fade has come.
    double fadeLevel() const { return fadeLevel_; }
    /// Called with the control's image each time an animation frame is shown (fade ticks and hover
    /// effect frames), after it has been painted; for recording animations.
    void setFrameObserver(std::function<void(const QImage&)> observer) { frameObserver_ = std::move(observer); }

    // Shared state read by tests and the interaction layer.
    /// The state DrawButton last drew; nothing before the first drawing.
    std::optional<int> lastDrawState() const { return settled(), lastDrawState_; }
    /// How far the face is drawn up while the pointer is over it (UpMotion).
    float upOffset() const { return settled(), upOffset_; }
    /// Whether the pointer was outside the face at the last hover check.
    bool cursorOutside() const { return cursorOutside_; }
    /// The picture of the state last drawn.
    const OptionalPicture& currentPicture() const { return settled(), currentPicture_; }
    /// The skin's pictures for the normal, hover and pressed looks.
    const std::array<OptionalPicture, 3>& skinPictures() const;
    /// The skin's picture for one of those looks (ButtonStateNormal, Over or Down).
    const OptionalPicture& skinPicture(int state) const;
    /// The gradient's colours for the state last drawn.
    const GradientChannels& gradientChannels() const { return settled(), gradientChannels_; }
    /// The surface the face is composed on.
    const Surface& faceSurface() const { return withWork().pic; }
    /// The fade timer's interval in milliseconds.
    int fadeInterval() const { return tmrFade_.interval(); }
    /// How many times DrawButton has drawn; a hidden button's sets wait for it to be shown.
    int drawCount() const { return drawCount_; }
    /// How many shapes were built from the mask.
    int shapeCount() const { return shapeCount_; }  // shapes built from the mask so far

    /// Where the last icon drawing placed the icon, in pixels of the face; the caption lays out
    /// around it. The top keeps single precision, as the layout has always computed it.
    using IconRect = ButtonIconRect;
    /// Where the last icon drawing placed the icon.
    const IconRect& iconRect() const { return settled().icon; }
    /// The caption's rectangle after the last caption drawing (already moved up-left by one pixel).
    const EdgeRect& captionRect() const { return settled().caption; }

    /// Plays a step's sound as the interaction does (slot as in SoundClick, kind word "Click",
    /// "In", "Out", "Down" or "Up"), and tells tests what became of it.
    Status playSound(int slot, const QString& kind) { return PlayButtonSound(slot, kind); }

    /// One step of hover tracking (interaction.cpp); the process-wide hover tracker runs it while
    /// the button tracks the pointer.
    void overTimerTick();

    /// What a screen reader's press action does: a left press and release on the face (away from a
    /// split-off arrow part), so the host sees MouseDown, MouseUp and Click with their looks and
    /// sounds, in the order a real click brings them. A disabled button does nothing.
    void PressButton();
    /// Whether the button shows its pressed look for a press still held (the mouse's or Space's).
    bool shownPressed() const { return shownPressed_; }

    /// Whether a press at this point of the control (logical pixels) lands on the split-off arrow
    /// part. The arrow's drawing decides where that part begins, so this answers for the face last drawn.
    bool hitArrowPart(QPointF pos) const;
    // Where the last arrow drawing put the arrow and its split, in pixels of the face.
    /// Where the last arrow drawing put the arrow and its split.
    const ArrowPlacement& arrowPlacement() const { return settled().arrow; }

signals:
    /// A click with the left button, the Space key, Enter or an access key.
    void Click();
    /// A left double click, with DoubleClickEnable on (otherwise the second click is one more Click).
    void DblClick();
    /// A key went down while the button had the focus; handlers may change the code and the Shift, Ctrl and Alt state.
    void KeyDown(qint16& keyCode, qint16& shift);
    /// A key typed a character (its UTF-16 code) while the button had the focus.
    void KeyPress(qint16& keyAscii);
    /// A key came up while the button had the focus.
    void KeyUp(qint16& keyCode, qint16& shift);
    /// A mouse button went down on the button; the button code, the Shift, Ctrl and Alt state and the position, which handlers may change.
    void MouseDown(qint16& button, qint16& shift, float& x, float& y);
    /// The pointer moved over the button, or with a button held after a press on it.
    void MouseMove(qint16& button, qint16& shift, float& x, float& y);
    /// A mouse button came up after a press on the button.
    void MouseUp(qint16& button, qint16& shift, float& x, float& y);
    /// The pointer came onto the button's face.
    void MouseIn();
    /// The pointer left the button's face.
    void MouseOut();
    /// A left press landed on the split-off arrow part.
    void ArrowMouseDown();
    /// A click with the right button.
    void RightClick();
    /// A right double click, with DoubleClickEnable on.
    void RightDblClick();
    /// Qt's name for a primary click, raised with Click.
    void clicked();

protected:
    void drawRatioChanged() override;
    /// The widget's font changed (QWidget::setFont, or the container's font it follows).
    void fontFromWidget(const FontValue& font) override;
    /// QWidget::setEnabled changed the button's own flag.
    void enabledFromWidget() override;
    /// The colours system colours stand for changed.
    void systemColorsChanged() override;
    ///@{
    /// Qt's event handlers, through which the button draws and takes the mouse, the keyboard and the focus.
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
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
    ///@}

private:
    // The steps of a set that are the button's own (KelvoControl::setTableProperty).
    friend class KelvoControl;
    Result<Value> limitValue(Prop, Value value) { return value; }
    Status applyEffect(Prop id);
    Status redraw(Prop id);
    void applyMouseIcon();
    void setPixelSize(int width, int height);
    void sizeSurfaces();
    QImage deviceShape() const;  // shapeMask at the face's own resolution
    QRgb seeThroughColour() const;  // the mask's pixels of this colour are see-through
    bool shapeUnchanged(QRgb see) const;
    QImage logicalShape(const QImage& device) const;  // shapeMask from the device shape
    void updateHoles(const QImage& device);
    void updateOpaque();
    // A set redraws in the normal state. A hidden button only notes that its face is stale and
    // draws once, when it is shown or anything reads what a drawing leaves.
    void redrawNormal();
    bool mayWaitToBeSeen() const;
    // Redraws the state as it stands (a new ratio, new system colours), or notes it for a hidden button.
    void redrawAsItStands();
    const ButtonSurfaces& settled() const;
    // Between drawings a button may lend its work surfaces to the pool (see DrawButton); these give
    // them back with the pixels the last drawing left, which reading them or an animation needs.
    void reclaimWork();
    const ButtonSurfaces& withWork() const;
    void resizeProcedure();
    // Stores a value as read from a file or a store, without the set's rules or its redraw.
    void assign(Prop id, Value value);

    // The animations (fade.cpp) over the look of the last drawing.
    void runHoverEffect(const ButtonLook& look);
    ButtonLook frameLook() const;
    bool iconHalo() const;
    void presentFrame(int pauseMs);
    // Shows pic2 with the caption over it and reports the frame; the animations' frames first draw
    // the icon on pic for the next blend.
    void showFrame(bool iconForNextFrame);
    // Whether the window's shape now follows the mask just drawn.
    bool applyShape();
    // What the mask of a drawing that repaints it whole depends on: equal inputs, equal masks.
    struct MaskInputs {
        QSize device;
        qreal ratio = 0;
        QRgb see = 0, outline = 0;
        OleColor maskColor = 0;
        bool round = false;
        QSize corner;
        int style = 0;
        qint64 picture = 0;
        bool tint = false;
        OleColor tintColor = 0;
        int tintBright = 0, tintType = 0;
        bool operator==(const MaskInputs&) const = default;
    };
    MaskInputs maskInputsOf(const ButtonLook& look) const;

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

    // The control's own surface, its hidden work surfaces and what they carry between drawings.
    ButtonSurfaces surfaces_;
    // The look of the drawing after which the work surfaces were lent; drawing it again gives their pixels back.
    std::optional<ButtonLook> workLook_;
    QSize workSize_;  // the size the work surfaces had then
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
    QString tempFolder_;
    OptionalPicture currentPicture_;
    // Loaded for the normal look with the style, for the others on first use.
    mutable std::array<OptionalPicture, 3> skinPicture_;
    mutable std::array<bool, 3> skinPending_{};
    int skinStyle_ = 0;
    static QString SkinName(int style, int state);
    int drawState_ = 0;
    std::optional<int> lastDrawState_;
    float upOffset_ = 0;
    double fadeLevel_ = 0;
    GradientChannels gradientChannels_{};
    QSize processedSize_{-1, -1};
    bool redrawingForRatio_ = false;  // a redraw for a new ratio shows the state as it stands, without animating
    QImage appliedShape_;  // the shape last given to the window system, a set bit for each see-through pixel
    QRgb appliedSee_ = 0;  // the see-through colour appliedShape_ was built with
    std::optional<MaskInputs> appliedInputs_;  // what the mask of the applied shape was drawn from
    int shapeCount_ = 0;
    // At a device ratio other than 1 a logical pixel the window shape shows can hold see-through
    // device pixels: this alpha mask (opaque where the face is, clear where it is see-through) cuts
    // them out of the painted face, so the container shows there. Null at ratio 1.
    QImage holes_;
    int drawCount_ = 0;
    bool faceStale_ = false;
    std::function<void(const QImage&)> frameObserver_;
};

/// The file the save gesture writes, in the current folder: Name-Caption.kcs, or Name(Index)-Caption.kcs
/// for an element of an indexed control array. Path separators and ".." are replaced, so no caption
/// can lead the file out of the folder.
KELVO_EXPORT QString SaveGestureFileName(const QString& name, std::optional<int> index, const QString& caption);

}  // namespace kelvo
