#include "kelvoscrollerv.h"

#include "accessiblescroller.h"
#include "accessibility.h"
#include "system.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <optional>

namespace kelvo {

using namespace scroller;

namespace scroller {

// One part of the scroller: a child window that shows its surface and hands its input to the
// control. Moves are reported without a button held too, for the hover glow and MouseMove.
class PartWindow : public QWidget {
public:
    PartWindow(KelvoScrollerV* owner, Part part, const Surface& surface) : QWidget(owner), owner_(owner), part_(part), surface_(surface) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (part == Part::Back) setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // A part drawn for the control's ratio shows 1:1 in device pixels; one not yet redrawn for
        // a new ratio is stretched over the part.
        const qreal ratio = owner_->drawRatio();
        QImage shown = surface_.image();
        if (shown.size() == KelvoControl::DeviceSize(size(), ratio)) {
            shown.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(0, 0), shown);
        } else {
            painter.drawImage(rect(), shown);
        }
        // The cue runs round the whole control; each part draws the stretch of it that crosses it,
        // so the cue shows whichever parts lie on top (a small scroller's arrows hide its thumb).
        if (owner_->focusCueShown()) {
            painter.translate(-pos());
            // Two pixels in from the edge, as on every control; on the edge itself when the bar is
            // too narrow (or short) to leave room inside.
            QRect cue = owner_->rect().adjusted(2, 2, -3, -3);
            if (cue.width() < 1 || cue.height() < 1) cue = owner_->rect();
            DrawFocusRect(painter, cue);
        }
    }
    void mousePressEvent(QMouseEvent* e) override { owner_->partPressed(part_, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { owner_->partDoubleClicked(part_, e); }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->partMoved(part_, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { owner_->partReleased(part_, e); }
    void keyPressEvent(QKeyEvent* e) override { owner_->trackKeyPressed(e); }
    void keyReleaseEvent(QKeyEvent* e) override { owner_->trackKeyReleased(e); }

private:
    KelvoScrollerV* owner_;
    Part part_;
    const Surface& surface_;
};

}  // namespace scroller

namespace {

constexpr int kRepeatIntervalMs = 50;
std::size_t IndexOf(Part part) { return std::size_t(int(part) - int(Part::Back)); }

}  // namespace

KelvoScrollerV::KelvoScrollerV(QWidget* parent)
    : KelvoControl(parent),
      values_(Properties()),
      timerS_(kRepeatIntervalMs, false, this),
      hover_(this, [this] { hoverTick(); }, true) {
    // Created back to front: the track, the thumb, then the arrows over it where they meet.
    for (Part part : {Part::Back, Part::Bar, Part::Box1, Part::Box2})
        windows_[IndexOf(part)] = std::make_unique<PartWindow>(this, part, parts_.of(part));
    timerS_.setHandler([this] { repeatTick(); });
    for (const PropertyInfo& info : Properties())
        if (!info.has(prop::NotInitialised)) values_[Properties().idOf(info)] = info.first;
    // A click on the track focuses the control itself, which Tab reaches too.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    partWindow(Part::Back)->setFocusProxy(this);
    setLargestFace(kMaxFaceExtent);
    InstallAccessibleFactory(&ScrollerAccessibleFactory);
    connect(this, &KelvoScrollerV::Change, this, [this] { emit valueChanged(value()); });
}

KelvoScrollerV::~KelvoScrollerV() {
    // The focus leaves while the parts still exist: a track that goes with the focus proxied to
    // this control would otherwise send its focus out to a control half taken apart.
    if (hasFocus()) clearFocus();
    partWindow(Part::Back)->setFocusProxy(nullptr);
}

QWidget* KelvoScrollerV::partWindow(Part part) const {
    if (part == Part::None) return nullptr;
    return windows_[IndexOf(part)].get();
}

// ----- Properties and lifecycle.

Status KelvoScrollerV::InitProperties() {
    for (const PropertyInfo& info : Properties())
        if (!info.has(prop::NotInitialised)) values_[Properties().idOf(info)] = info.first;
    return ok();
}

Status KelvoScrollerV::ReadProperties(const PropertyBag& bag) { return ReadAllProperties(*this, values_, bag); }

Status KelvoScrollerV::WriteProperties(PropertyBag& bag) const { return WriteAllProperties(*this, values_, bag); }

Value KelvoScrollerV::property(Prop id) const {
    // The track's own flag: a track in a disabled container is disabled too, but keeps its flag,
    // which is what a host reads and saves.
    if (id == Prop::Enabled) return !partWindow(Part::Back)->testAttribute(Qt::WA_ForceDisabled);
    return values_[id];
}

void KelvoScrollerV::putElsewhere(Prop id, const Value& value) {
    if (id != Prop::Enabled) return;
    const bool enabled = std::get<bool>(value);
    partWindow(Part::Back)->setEnabled(enabled);
    // The keys are the track's: a disabled track is not reached by Tab either.
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    if (!enabled && hasFocus()) clearFocus();
}

void KelvoScrollerV::enabledFromWidget() {
    // The scroller's own flag brings the track's along, which is what Enabled reads.
    putElsewhere(Prop::Enabled, Value(!testAttribute(Qt::WA_ForceDisabled)));
    notifyChanged(Properties()[Prop::Enabled]);
}

Status KelvoScrollerV::setProperty(Prop id, Value value) { return setTableProperty<KelvoScrollerV>(values_, id, std::move(value)); }

Result<Value> KelvoScrollerV::limitValue(Prop id, Value value) {
    if (id != Prop::ValueLargeChange && id != Prop::ValueSmallChange) return value;
    // Limited by the range as it is now; later range changes leave the step as it is.
    const auto limited = LimitStepSize(std::get<std::int32_t>(value), range());
    if (!limited) return fail(QStringLiteral("%1: %2").arg(Properties()[id].nameString(), limited.error()));
    return Value(*limited);
}

Status KelvoScrollerV::redraw(Prop id) {
    // Every row but Enabled (which sets without a redraw) decides the layout or the look.
    if (Status arranged = ArrangeParts(); !arranged) return fail(QStringLiteral("%1: %2").arg(Properties()[id].nameString(), arranged.error()));
    if (id == Prop::Value) announceValue();
    return ok();
}

// ----- Layout and drawing.

Status KelvoScrollerV::ArrangeParts() {
    const std::int32_t mode = intOf(Prop::BarMode);
    if (mode == BarMode::BarModeDrawn) {
        // The preset's colours become the property values, which reading and saving then see.
        const BarColours colours = PrepareDrawnColours(
            {intOf(Prop::BarColor1), intOf(Prop::BarColor2), intOf(Prop::BarColor3), intOf(Prop::BarStyle)}, intOf(Prop::BarColorStyle));
        values_[Prop::BarColor1] = colours.barColor1;
        values_[Prop::BarColor2] = colours.barColor2;
        values_[Prop::BarColor3] = colours.barColor3;
        values_[Prop::BarStyle] = colours.barStyle;
    }
    const auto laid = LayoutParts({mode, width(), height(), range(), intOf(Prop::Value), intOf(Prop::ValueLargeChange)}, layout_);
    if (!laid) return Error{laid.error()};
    layout_ = *laid;
    if (layout_.controlWidth != width()) {
        // Theme mode sets the control's own width; the resize this causes must not lay out again.
        arranging_ = true;
        resize(layout_.controlWidth, height());
        arranging_ = false;
    }
    placeParts();
    return DrawScroller();
}

void KelvoScrollerV::placeParts() {
    for (Part part : {Part::Back, Part::Box1, Part::Box2, Part::Bar}) {
        const PartBox& box = part == Part::Back ? layout_.back : part == Part::Box1 ? layout_.box1 : part == Part::Box2 ? layout_.box2 : layout_.bar;
        partWindow(part)->setGeometry(box.left, box.shownTop(), std::max(box.width, 0), std::max(box.height, 0));
    }
}

void KelvoScrollerV::moveThumb(double top) {
    layout_.bar.top = top;
    partWindow(Part::Bar)->move(layout_.bar.left, layout_.bar.shownTop());
}

Status KelvoScrollerV::DrawScroller() {
    const qreal ratio = drawRatio();
    const ScrollerLook look{intOf(Prop::BarMode), intOf(Prop::BarThemeStyle),
                            {intOf(Prop::BarColor1), intOf(Prop::BarColor2), intOf(Prop::BarColor3), intOf(Prop::BarStyle)}, ratio};
    const Status drawn = scroller::DrawScroller(parts_, look, ScaledLayout(layout_, ratio));
    for (const auto& window : windows_) window->update();
    return drawn;
}

void KelvoScrollerV::Refresh() { partWindow(Part::Back)->update(); }

void KelvoScrollerV::repaintPart(Part part) {
    partWindow(part)->repaint();
    if (frameObserver_) frameObserver_(part, parts_.of(part).image());
}

void KelvoScrollerV::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(kControlBackColor));
}

void KelvoScrollerV::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layout and drawing fail only for ranges a set has already reported; a resize has no caller to tell.
    if (!arranging_) (void)ArrangeParts();
}

void KelvoScrollerV::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    (void)ArrangeParts();
}

// ----- Auto-repeat, drag and hover.

Track KelvoScrollerV::track() const {
    return {range(), intOf(Prop::Value), intOf(Prop::ValueSmallChange), intOf(Prop::ValueLargeChange), layout_.controlHeight,
            layout_.box1, layout_.box2, layout_.bar};
}

void KelvoScrollerV::repeatTick() {
    const auto step = RepeatStep(motion_, track());
    if (!step) {
        // A step beyond the 32-bit range has no caller to report to; holding on cannot help, so
        // the repeat stops with the value where it was.
        timerS_.setEnabled(false);
        return;
    }
    showStep(*step);
}

void KelvoScrollerV::showStep(const Step& step) {
    values_[Prop::Value] = step.value;
    moveThumb(step.barTop);
    announceValue();
    raiseSafely([this] { emit Change(); });
}

void KelvoScrollerV::announceValue() { AnnounceValue(this, intOf(Prop::Value)); }

void KelvoScrollerV::MoveValueTo(std::int64_t value) {
    if (!partWindow(Part::Back)->isEnabled()) return;
    const Step step = StepTo(track(), value);
    // A move that leaves the value where it was says nothing, though the thumb may settle to its place.
    if (step.value == intOf(Prop::Value)) {
        moveThumb(step.barTop);
        return;
    }
    showStep(step);
}

bool KelvoScrollerV::isCursorOverPart(Part part) const {
    return isCursorOver(partWindow(part));
}

void KelvoScrollerV::hoverTick() {
    if (!animate()) {
        hover_.setEnabled(false);
        return;
    }
    // Every part is asked on every tick, so a tick over an arrow or the thumb ends with the timer
    // stopped and the glow armed again: each move over them plays one glow.
    for (Part part : {Part::Box1, Part::Box2, Part::Bar, Part::Back}) {
        if (!isCursorOverPart(part)) {
            hover_.setEnabled(false);
            motion_.glowArmed = true;
        } else if (motion_.glowArmed) {
            hover_.wake();
            const QPointer<KelvoScrollerV> alive(this);
            playGlow(part);
            if (!alive) return;
            motion_.glowArmed = false;
        }
    }
}

void KelvoScrollerV::playGlow(Part part) {
    switch (part) {
    case Part::Box1:
    case Part::Box2:
        for (int frame = 0; frame < kArrowGlowFrames; ++frame) {
            (void)GlowArrowFrame(parts_.of(part), parts_.picDup, part, frame);
            repaintPart(part);
        }
        break;
    case Part::Bar:
        (void)GlowThumb(parts_.bar, parts_.picDup, drawRatio());
        repaintPart(part);
        break;
    default:
        return;  // the track has no glow
    }
    (void)DrawScroller();
}

void KelvoScrollerV::flashTrack() {
    const std::uint8_t alpha = FlashAlpha(parts_.back.point(1, 1).value_or(0));
    for (int i = 0; i < 2; ++i) {
        (void)FlashTrack(parts_.back, parts_.picDup, alpha);
        repaintPart(Part::Back);
    }
}

// ----- The parts' input.

void KelvoScrollerV::partPressed(Part part, QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofPress(*event);
    if (args.button == 0) return;
    switch (part) {
    case Part::Box1:
    case Part::Box2:
        motion_.repeatAction = part == Part::Box1 ? RepeatAction::Up : RepeatAction::Down;
        timerS_.setEnabled(true);
        break;
    case Part::Bar:
        if (args.button == kButtonLeft) {
            motion_.thumbGrabY = args.y;
            motion_.thumbDragging = true;
        }
        timerS_.setEnabled(true);
        break;
    case Part::Back:
        trackPressed_ |= event->button();
        PressTrack(motion_, layout_.bar, args.y);
        timerS_.setEnabled(true);
        flashTrack();
        emit MouseDown(args.button, args.shift, args.x, args.y);
        break;
    case Part::None:
        break;
    }
}

void KelvoScrollerV::partDoubleClicked(Part part, QMouseEvent* event) {
    if (MouseArgs::ofPress(*event).button == 0) return;
    switch (part) {
    case Part::Box1:
    case Part::Box2:
        motion_.repeatAction = part == Part::Box1 ? RepeatAction::Up : RepeatAction::Down;
        timerS_.setEnabled(true);
        break;
    case Part::Back:
        emit DblClick();
        break;
    default:
        break;
    }
}

void KelvoScrollerV::partMoved(Part part, QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofMove(*event);
    switch (part) {
    case Part::Box1:
    case Part::Box2:
        hover_.wake();
        break;
    case Part::Bar: {
        hover_.wake();
        const auto move = MoveOverThumb(motion_, track(), args.y);
        if (!move) return;  // an overflowing range; the layout has reported it to the set that made it
        if (motion_.thumbDragging) {
            values_[Prop::Value] = move->value;
            moveThumb(move->barTop);
            if (move->changed) announceValue();
        }
        if (move->changed) emit Change();
        break;
    }
    case Part::Back:
        emit MouseMove(args.button, args.shift, args.x, args.y);
        break;
    case Part::None:
        break;
    }
}

void KelvoScrollerV::partReleased(Part part, QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofPress(*event);
    if (args.button == 0) return;
    switch (part) {
    case Part::Box1:
    case Part::Box2:
        timerS_.setEnabled(false);
        motion_.repeatCount = 0;
        break;
    case Part::Bar:
        motion_.thumbDragging = false;
        timerS_.setEnabled(false);  // the tick count stays
        break;
    case Part::Back: {
        // A click is a press and a release of the same button on the track; the release that ends
        // a double click (whose second press Qt reports as the double click) is none.
        const bool clicked = (trackPressed_ & event->button()) && partWindow(Part::Back)->rect().contains(event->position().toPoint());
        trackPressed_ &= ~event->button();
        (void)DrawScroller();
        timerS_.setEnabled(false);
        motion_.repeatCount = 0;
        const QPointer<KelvoScrollerV> alive(this);
        emit MouseUp(args.button, args.shift, args.x, args.y);
        if (alive && clicked) emit Click();
        break;
    }
    case Part::None:
        break;
    }
}

void KelvoScrollerV::keyPressEvent(QKeyEvent* event) { trackKeyPressed(event); }

void KelvoScrollerV::keyReleaseEvent(QKeyEvent* event) { trackKeyReleased(event); }

void KelvoScrollerV::focusCueChanged() {
    for (const auto& window : windows_) window->update();
}

void KelvoScrollerV::trackKeyPressed(QKeyEvent* event) {
    showFocusCue();
    const int key = event->key();  // the event may not outlive a handler that deletes the control
    if (!raiseKeyDown(*event, [this](qint16 code, qint16 shift) { emit KeyDown(code, shift); }, [this](qint16 ascii) { emit KeyPress(ascii); }))
        return;
    // Then the key moves the value as the arrows and the track do. Left and right step as up
    // and down, as on any vertical scroll bar.
    std::optional<KeyMove> move;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: move = KeyMove::LineUp; break;
    case Qt::Key_Down:
    case Qt::Key_Right: move = KeyMove::LineDown; break;
    case Qt::Key_PageUp: move = KeyMove::PageUp; break;
    case Qt::Key_PageDown: move = KeyMove::PageDown; break;
    case Qt::Key_Home: move = KeyMove::Top; break;
    case Qt::Key_End: move = KeyMove::Bottom; break;
    default: break;
    }
    if (move) MoveValueTo(KeyTarget(track(), *move));
}

void KelvoScrollerV::trackKeyReleased(QKeyEvent* event) {
    (void)raiseKeyUp(*event, [this](qint16 code, qint16 shift) { emit KeyUp(code, shift); });
}

}  // namespace kelvo

namespace kelvo {

// ----- Layouts.

QSize KelvoScrollerV::sizeHint() const {
    // As wide as a theme draws it, as tall as both arrows and the smallest themed thumb: a layout
    // then makes it as tall as it likes, as it does a scroll bar.
    using scroller::ThemeRows;
    return {scroller::kThemeWidth, ThemeRows::topArrowHeight + ThemeRows::bottomArrowHeight + 20};
}

QSize KelvoScrollerV::minimumSizeHint() const { return sizeHint(); }

}  // namespace kelvo
