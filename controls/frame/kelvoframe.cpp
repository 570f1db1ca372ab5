#include "kelvoframe.h"

#include "accessibility.h"
#include "accessibleframe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <optional>

namespace kelvo {

using namespace frame;

namespace {

constexpr int kNewWidth = 100, kNewHeight = 150;

// A preset's values; an empty one leaves its property as it is. Every preset also turns the
// border and the custom colour on, aligns the caption left and makes the font upright.
struct Preset {
    bool captionShadow;
    std::optional<OleColor> captionShadowColor;
    OleColor captionColor, backColor;
    std::int32_t borderSides;
    std::int16_t borderSize;
    std::optional<double> gradientSize;
    OleColor borderColor;
    bool gradientFill;
    std::optional<std::int32_t> gradientType;
    std::optional<OleColor> gradientColor1, gradientColor2;
    bool roundBorder;
    std::optional<double> roundSize;
    std::int32_t borderStyle, captionStyle;
    const char* fontName;
    double fontSize;
    bool fontBold;
};

constexpr std::nullopt_t no = std::nullopt;
// clang-format off
const Preset kPresets[FrameStyle::count] = {
    // shadow colour      caption     back        sides size grad.size border      fill  type  gradient 1  gradient 2  round size border caption font             pt  bold
    {false, no,           0x00D54600, 0x00FFFFFF, 0,    1,   no,       0x00E5DFD5, true, no,   0x00FFFFFF, 0x00FFFFFF, true, 30.0, 4,    4,      "MS Sans Serif", 8,  false},
    {false, 0x009B9B9B,   0x00FFFFFF, 0x00000000, 0,    1,   3.0,      0x00000000, true, 2,    0x00646464, 0x00000000, false, no,  1,    3,      "Arial",         8,  true},
    {true,  0x000073EB,   0x00FFFFFF, 0x00000000, 0,    1,   7.0,      0x000080FF, true, 3,    0x00646464, 0x00000000, false, no,  1,    3,      "Arial",         9,  true},
    {true,  0x00DEDAD6,   0x00808080, 0x00000000, 0,    1,   3.0,      0x00F3EFF1, true, 1,    0x00FFFFFF, 0x00F3EFF1, false, no,  0,    3,      "MS Sans Serif", 8,  false},
    {true,  0x00004080,   0x00FFFFFF, 0x00000000, 0,    2,   5.0,      0x000197F1, true, 2,    0x000080FF, 0x000000C0, false, no,  5,    2,      "Arial",         10, true},
    {false, no,           0x00FFFFFF, 0x00FFFFFF, 5,    1,   3.0,      0x00FF7744, false, no,  no,         no,         false, no,  0,    3,      "Arial",         9,  true},
    {false, no,           0x00FFFFFF, 0x00FFFFFF, 0,    1,   4.0,      0x00FFFFFF, true, 1,    0x00E6A17A, 0x00D67563, false, no,  4,    0,      "Arial",         8,  true},
};
// clang-format on

}  // namespace

KelvoFrame::KelvoFrame(QWidget* parent) : KelvoControl(parent), values_(Properties()) {
    // Sized by the first drawing: a frame made and resized before it shows allocates its face once.
    face_ = Surface(0, 0, TranslateColor(kButtonFace).value_or(kButtonFace));
    face_.setFont(ambientFont());
    for (const PropertyInfo& info : Properties())
        if (!info.has(prop::Elsewhere)) values_[Properties().idOf(info)] = info.first;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Hosts hear MouseMove while the pointer merely passes over the frame, not only while dragging.
    setMouseTracking(true);
    resize(kNewWidth, kNewHeight);
    setLargestFace(kMaxFaceExtent);
    InstallAccessibleFactory(&FrameAccessibleFactory);
    updateMargins();
}

KelvoFrame::~KelvoFrame() = default;

// ----- Properties and lifecycle.

Value KelvoFrame::specialValue(Special special) const {
    if (special == Special::AmbientFont) return ambientFont();
    return Value{};
}

Value KelvoFrame::property(Prop id) const {
    switch (id) {
    case Prop::BackColor: return face_.backColor();
    case Prop::ForeColor: return face_.foreColor();
    case Prop::Enabled: return !testAttribute(Qt::WA_ForceDisabled);
    case Prop::Font: return face_.font();
    case Prop::BackStyle: return std::int32_t(backStyle_);
    case Prop::Picture: return face_.picture();
    default: return values_[id];
    }
}

void KelvoFrame::putElsewhere(Prop id, Value value) {
    switch (id) {
    case Prop::BackColor: face_.setBackColor(std::get<std::int32_t>(value)); break;
    case Prop::ForeColor: face_.setForeColor(std::get<std::int32_t>(value)); break;
    case Prop::Enabled: setOwnEnabled(std::get<bool>(value)); break;
    case Prop::Font: face_.setFont(std::get<FontValue>(value)); break;
    case Prop::BackStyle: backStyle_ = std::int16_t(std::get<std::int32_t>(value)); break;
    case Prop::Picture: face_.setPicture(std::get<OptionalPicture>(value)); break;
    default: values_[id] = std::move(value); break;
    }
}

Status KelvoFrame::setProperty(Prop id, Value value) { return setTableProperty<KelvoFrame>(values_, id, std::move(value)); }

Result<Value> KelvoFrame::limitValue(Prop id, Value value) {
    if (id == Prop::GradientSize && std::get<double>(value) == 0) return Value(1.0);
    return value;
}

Status KelvoFrame::applyEffect(Prop id) {
    if (id == Prop::FrameStyle) return applyPreset(frameStyle());
    return ok();
}

Status KelvoFrame::redraw(Prop id) {
    redrawWhenSeen();
    if (id == Prop::Caption) AnnounceEvent(this, QAccessible::NameChanged);
    if (id == Prop::Font) adoptFont(&face_.font());
    // The border and the caption's font decide where a layout puts the children.
    updateMargins();
    return ok();
}

Status KelvoFrame::applyPreset(std::int32_t preset) {
    if (preset < 0 || preset >= std::int32_t(FrameStyle::count)) return ok();  // other values apply nothing
    const Preset& p = kPresets[preset];
    values_[Prop::ShowBorder] = true;
    values_[Prop::UseCustomColor] = true;
    values_[Prop::Alignment] = std::int32_t(FrameAlignment::Align_Left);
    values_[Prop::CaptionShadow] = p.captionShadow;
    if (p.captionShadowColor) values_[Prop::CaptionShadowColor] = *p.captionShadowColor;
    values_[Prop::CaptionColor] = p.captionColor;
    // The set notifies the host, which may delete the frame there; nothing of it may be touched then.
    const QPointer<KelvoFrame> alive(this);
    if (auto s = setBackColor(p.backColor); !s || !alive) return s;
    values_[Prop::BorderSides] = p.borderSides;
    values_[Prop::BorderSize] = std::int32_t(p.borderSize);
    if (p.gradientSize) values_[Prop::GradientSize] = *p.gradientSize;
    values_[Prop::BorderColor] = p.borderColor;
    values_[Prop::GradientFill] = p.gradientFill;
    if (p.gradientType) values_[Prop::GradientType] = *p.gradientType;
    if (p.gradientColor1) values_[Prop::GradientColor1] = *p.gradientColor1;
    if (p.gradientColor2) values_[Prop::GradientColor2] = *p.gradientColor2;
    values_[Prop::RoundBorder] = p.roundBorder;
    if (p.roundSize) values_[Prop::RoundSize] = *p.roundSize;
    values_[Prop::BorderStyle] = p.borderStyle;
    values_[Prop::CaptionStyle] = p.captionStyle;
    FontValue font = face_.font();
    font.name = QString::fromLatin1(p.fontName);
    font.size = p.fontSize;
    font.bold = p.fontBold;
    font.italic = false;
    face_.setFont(font);
    adoptFont(&face_.font());
    return ok();
}

Status KelvoFrame::InitProperties() {
    for (const PropertyInfo& info : Properties()) {
        if (info.has(prop::NotInitialised)) continue;
        StoreRow(*this, values_, Properties().idOf(info), info.firstSpecial == Special::None ? info.first : specialValue(info.firstSpecial));
    }
    adoptFont(nullptr);
    updateMargins();
    updateGeometry();
    return ok();
}

Status KelvoFrame::ReadProperties(const PropertyBag& bag) {
    const Status read = ReadAllProperties(*this, values_, bag);
    // A stored font is the frame's own; without one it follows its container.
    adoptFont(bag.contains(Properties()[Prop::Font].keyString()) ? &face_.font() : nullptr);
    updateMargins();
    updateGeometry();
    return read;
}

Status KelvoFrame::WriteProperties(PropertyBag& bag) const { return WriteAllProperties(*this, values_, bag); }

// ----- Drawing.

FrameLook KelvoFrame::look() const {
    FrameLook look;
    look.caption = caption();
    look.captionStyle = captionStyle();
    look.borderStyle = borderStyle();
    look.borderSides = borderSides();
    look.gradientType = gradientType();
    look.alignment = alignment();
    look.useCustomColor = useCustomColor();
    look.roundBorder = roundBorder();
    look.gradientFill = gradientFill();
    look.showBorder = showBorder();
    look.captionShadow = captionShadow();
    look.captionShow = captionShow();
    look.roundSize = roundSize();
    look.gradientSize = gradientSize();
    look.gradientColor1 = gradientColor1();
    look.gradientColor2 = gradientColor2();
    look.borderColor = borderColor();
    look.captionColor = captionColor();
    look.captionShadowColor = captionShadowColor();
    look.borderSize = std::int16_t(borderSize());
    const qreal ratio = drawRatio();
    if (ratio != 1) {
        look.borderSize = std::int16_t(std::get<std::int32_t>(ScaledForRatio(Properties()[Prop::BorderSize], borderSize(), ratio)));
        // GradientSize is a length only for the bands, where it is each band's height or width; the
        // other gradients take it as a proportion of the frame.
        if (look.gradientType == frame::FrameGradient::Gradient_BandsHorizontal ||
            look.gradientType == frame::FrameGradient::Gradient_BandsVertical)
            look.gradientSize *= ratio;
    }
    return look;
}

void KelvoFrame::redrawWhenSeen() {
    // A window of many frames, or a picker themed before it shows, would otherwise draw each face
    // once per set before anybody sees it.
    if (isVisible()) DrawFrame();
    else faceStale_ = true;
}

const Surface& KelvoFrame::settled() const {
    // Reading a stale face draws it: the drawing is what the reader asks about, not a change of
    // the frame's state, so it may happen behind a const accessor.
    if (faceStale_) const_cast<KelvoFrame*>(this)->DrawFrame();
    return face_;
}

void KelvoFrame::DrawFrame() {
    faceStale_ = false;
    ++drawCount_;
    const QSize device = deviceSize();
    face_.resize(device.width(), device.height());
    // The pass reads the surface's font; at a device ratio other than 1 it draws with the font
    // scaled, and the frame keeps its own.
    const FontValue own = face_.font();
    face_.setFont(std::get<FontValue>(ScaledForRatio(Properties()[Prop::Font], own, drawRatio())));
    if (transparent()) {
        const QImage under = containerBackground();
        frame::DrawFrame(face_, look(), &under);
    } else {
        frame::DrawFrame(face_, look());
    }
    face_.setFont(own);
    Refresh();
}

void KelvoFrame::Refresh() { update(); }

void KelvoFrame::fontFromWidget(const FontValue& font) {
    if (!(font == face_.font())) (void)setFrameFont(font);
}

void KelvoFrame::enabledFromWidget() {
    updateMargins();
    notifyChanged(Properties()[Prop::Enabled]);
}

QImage KelvoFrame::composedImage() {
    DrawFrame();
    QImage image(deviceSize(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(drawRatio());
    image.fill(Qt::black);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void KelvoFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintShownFace(painter, settled().image());
    if (focusCueShown()) DrawFocusRect(painter, rect().adjusted(2, 2, -3, -3));
}

void KelvoFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // New contents margins come with a resize event of the same size, which changes no pixel.
    if (event->size() != event->oldSize()) redrawWhenSeen();
}

void KelvoFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A transparent frame shows what now lies under it; an opaque one only what changed while hidden.
    if (faceStale_ || transparent()) DrawFrame();
}

void KelvoFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A transparent frame shows what lies under it, which a move changes.
    if (transparent()) redrawWhenSeen();
}

// ----- Input. A host may delete the frame in any handler; a handler with work left after an
// event checks that the frame still exists. The events are the frame's own surface's: input that
// a child widget left unhandled, which Qt passes on to its parent, is not the frame's to report.

bool KelvoFrame::fromChild(const QMouseEvent& event) const { return childAt(event.position().toPoint()) != nullptr; }

void KelvoFrame::mousePressEvent(QMouseEvent* event) {
    // Plain variables, not a structured binding: the events below capture them by reference.
    MouseArgs args = MouseArgs::ofPress(*event);
    qint16 button = args.button, shift = args.shift;
    float x = args.x, y = args.y;
    if (button == 0 || fromChild(*event)) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedHere_ |= event->button();
    // Shift alone drags the frame itself; with Ctrl or Alt as well it is an ordinary press.
    if (shift == kShiftKey && userDrag()) startDrag(x, y, DragMoves::Self);
    emit MouseDown(button, shift, x, y);
}

void KelvoFrame::mouseMoveEvent(QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofMove(*event);
    qint16 button = args.button, shift = args.shift;
    float x = args.x, y = args.y;
    if (!pressedHere_ && fromChild(*event)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // While the frame is being moved the move is all the pointer does: its surface hears nothing.
    if (dragging()) {
        dragMove(x, y);
        return;
    }
    emit MouseMove(button, shift, x, y);
}

void KelvoFrame::mouseReleaseEvent(QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofPress(*event);
    qint16 button = args.button, shift = args.shift;
    float x = args.x, y = args.y;
    if (button == 0 || (!(pressedHere_ & event->button()) && fromChild(*event))) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A click is a press and a release of the same button on the frame; the release that ends a
    // double click (whose second press Qt reports as the double click itself) is none.
    const bool clicked = (pressedHere_ & event->button()) && rect().contains(event->position().toPoint());
    pressedHere_ &= ~event->button();
    // The release that ends a move is the move's: no MouseUp, no Click.
    if (dragging()) {
        endDrag();
        return;
    }
    if (!raiseSafely([&] { emit MouseUp(button, shift, x, y); })) return;
    if (clicked) emit Click();
}

void KelvoFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ButtonCode(event->button()) == 0 || fromChild(*event)) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    emit DblClick();
}

void KelvoFrame::keyPressEvent(QKeyEvent* event) {
    showFocusCue();
    (void)raiseKeyDown(*event, [this](qint16 code, qint16 shift) { emit KeyDown(code, shift); }, [this](qint16 ascii) { emit KeyPress(ascii); });
}

void KelvoFrame::keyReleaseEvent(QKeyEvent* event) {
    (void)raiseKeyUp(*event, [this](qint16 code, qint16 shift) { emit KeyUp(code, shift); });
}

}  // namespace kelvo

namespace kelvo {

// ----- Layouts.

QMargins KelvoFrame::FrameMargins(const frame::FrameLook& look, const FontValue& font) {
    // The border is drawn along the edges in a pen BorderSize wide; the caption's line lies below
    // it, BorderSize + 2 pixels down, and its decorations reach one pixel further.
    const int border = look.showBorder ? std::max(0, int(look.borderSize)) + 1 : 1;
    if (!look.captionShow) return {border, border, border, border};
    const frame::CaptionMetrics m = frame::MeasureCaption(font, QString(), look.borderSize);
    return {border, std::max(border, int(std::ceil(m.h3))), border, border};
}

void KelvoFrame::updateMargins() {
    const QMargins margins = FrameMargins(look(), face_.font());
    if (margins != contentsMargins()) setContentsMargins(margins);
}

QSize KelvoFrame::minimumSizeHint() const {
    // The whole caption beside the border, above the children's least.
    const QMargins m = contentsMargins();
    const int captionWidth =
        captionShow() ? int(std::ceil(frame::MeasureCaption(face_.font(), caption(), borderSize()).w4)) + m.left() + m.right() : 0;
    const QSize least = layout() ? QWidget::minimumSizeHint() : QSize(m.left() + m.right(), m.top() + m.bottom());
    return least.expandedTo(QSize(captionWidth, least.height()));
}

QSize KelvoFrame::sizeHint() const {
    // A frame holding a layout is as large as its children want; an empty one keeps the size a
    // new frame is placed with.
    const QSize wanted = layout() ? QWidget::sizeHint() : QSize(kNewWidth, kNewHeight);
    return wanted.expandedTo(minimumSizeHint());
}

}  // namespace kelvo
