#include "quickcontrol.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <algorithm>

namespace kelvo {

KelvoQuickControl::KelvoQuickControl(std::unique_ptr<KelvoControl> control, QQuickItem* parent)
    : QQuickItem(parent), control_(std::move(control)) {
    setFlag(ItemHasContents);
    setFlag(ItemIsFocusScope, false);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    control_->setEmbedder(this);
    // Shown, so that it paints and its timers and hover effects run as in a window, but never on a
    // screen: its face reaches the screen through the item.
    control_->setAttribute(Qt::WA_DontShowOnScreen);
    control_->show();
    watchPaints(control_.get());
    // What a layout gives the item is what the control asks of a widget layout.
    connect(control_.get(), &KelvoControl::PropertyChanged, this, &KelvoQuickControl::followSizeHint);
    followSizeHint();
    setSize(control_->size());
}

KelvoQuickControl::~KelvoQuickControl() {
    // The control may raise events while it goes (a fade stopped, the focus lost): none reach the item.
    control_->disconnect(this);
    control_->removeEventFilter(this);
    control_->setEmbedder(nullptr);
}

bool KelvoQuickControl::deferSet(const char* name, QVariant value) {
    if (isComponentComplete()) return false;
    deferred_.emplace_back(QByteArray(name), std::move(value));
    return true;
}

void KelvoQuickControl::componentComplete() {
    QQuickItem::componentComplete();
    // The control's Qt properties are declared presets first, so that order is the one that works.
    const QMetaObject* meta = control_->metaObject();
    std::stable_sort(deferred_.begin(), deferred_.end(),
                     [meta](const auto& a, const auto& b) { return meta->indexOfProperty(a.first) < meta->indexOfProperty(b.first); });
    for (auto& [name, value] : std::exchange(deferred_, {})) control_->setProperty(name.constData(), value);
    fitControl();
    followRatio();
}

// ---- The face --------------------------------------------------------------------------------

void KelvoQuickControl::watchPaints(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType()) watchPaints(child);
}

bool KelvoQuickControl::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        // The control painted a new face (a set, a fade's step, a hover effect): take it before the
        // next frame. Paints made for the face being taken are that face.
        if (!rendering_) {
            faceChanged_ = true;
            polish();
        }
        break;
    case QEvent::ChildAdded:
        if (auto* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) watchPaints(child);
        break;
    case QEvent::Resize:
        // The control sized itself (a picture's AutoSize, a picker's animation): the item follows,
        // and asks a layout for that size. A size the item gave it is the item's already.
        if (watched == control_.get() && !fitting_) {
            const QSize size = control_->size();
            setImplicitSize(size.width(), size.height());
            if (QSizeF(size) != this->size()) setSize(size);
        }
        if (watched == control_.get()) {
            faceChanged_ = true;
            polish();
        }
        break;
    case QEvent::LayoutRequest:
        if (watched == control_.get()) followSizeHint();
        break;
    default:
        break;
    }
    return false;
}

void KelvoQuickControl::updatePolish() {
    // On the GUI thread, where widgets live; the render thread only uploads the result.
    if (!faceChanged_) return;
    faceChanged_ = false;
    rendering_ = true;
    face_ = control_->renderedImage();
    rendering_ = false;
    update();
}

QSGNode* KelvoQuickControl::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGSimpleTextureNode*>(old);
    if (face_.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true);
        // The face has the screen's pixels: shown one to one, never filtered.
        node->setFiltering(QSGTexture::Nearest);
    }
    QSGTexture* texture = window()->createTextureFromImage(face_, QQuickWindow::TextureHasAlphaChannel);
    node->setTexture(texture);  // the node deletes the texture it had
    // The face has the control's size in device pixels; it covers the item at the window's ratio.
    node->setRect(QRectF(QPointF(0, 0), QSizeF(control_->size())));
    return node;
}

void KelvoQuickControl::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) fitControl();
}

void KelvoQuickControl::fitControl() {
    if (width() <= 0 || height() <= 0) return;
    const QSize wanted = size().toSize();
    if (control_->size() == wanted) return;
    fitting_ = true;
    control_->resize(wanted);
    fitting_ = false;
}

void KelvoQuickControl::followSizeHint() {
    const QSize hint = control_->sizeHint();
    if (hint.isValid()) setImplicitSize(hint.width(), hint.height());
}

void KelvoQuickControl::followRatio() {
    if (!window()) return;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (ratio != control_->drawRatio()) control_->setDrawRatio(ratio);
    faceChanged_ = true;
    polish();
}

void KelvoQuickControl::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemSceneChange:
    case ItemDevicePixelRatioHasChanged:
        followRatio();
        break;
    case ItemEnabledHasChanged:
        // The item's `enabled` is the control's Enabled, which is also the widget's own flag.
        if (control_->metaObject()->indexOfProperty("Enabled") >= 0) control_->setProperty("Enabled", value.boolValue);
        else control_->QWidget::setEnabled(value.boolValue);
        break;
    default:
        break;
    }
}

// ---- The pointer --------------------------------------------------------------------------------

QWidget* KelvoQuickControl::windowAt(QPointF at) const {
    QWidget* under = control_->childAt(at.toPoint());
    return under ? under : control_.get();
}

void KelvoQuickControl::sendMouse(QWidget* target, QEvent::Type type, const QMouseEvent& event) {
    if (!target) return;
    const QPointF local = target->mapFrom(control_.get(), event.position());
    QMouseEvent copy(type, local, event.scenePosition(), event.globalPosition(), event.button(), event.buttons(),
                     event.modifiers(), event.pointingDevice());
    QCoreApplication::sendEvent(target, &copy);
}

void KelvoQuickControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = windowAt(event->position());
    if (activeFocusOnTab() && !hasActiveFocus()) forceActiveFocus(Qt::MouseFocusReason);
    sendMouse(pressed_, QEvent::MouseButtonPress, *event);
    event->accept();
}

void KelvoQuickControl::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    sendMouse(pressed_ ? pressed_.data() : windowAt(event->position()), QEvent::MouseMove, *event);
}

void KelvoQuickControl::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<QWidget> target = pressed_ ? pressed_ : QPointer<QWidget>(windowAt(event->position()));
    if (event->buttons() == Qt::NoButton) pressed_ = nullptr;
    sendMouse(target, QEvent::MouseButtonRelease, *event);
}

void KelvoQuickControl::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = windowAt(event->position());
    sendMouse(pressed_, QEvent::MouseButtonDblClick, *event);
    event->accept();
}

void KelvoQuickControl::mouseUngrabEvent() { pressed_ = nullptr; }

void KelvoQuickControl::hoverEnterEvent(QHoverEvent* event) {
    hovered_ = true;
    pointer_ = event->position();
    QWidget* target = windowAt(pointer_);
    const QPointF local = target->mapFrom(control_.get(), pointer_);
    QEnterEvent enter(local, event->scenePosition(), event->globalPosition());
    QCoreApplication::sendEvent(target, &enter);
    // A window system follows an entry with the move that made it, which is what controls watch.
    QMouseEvent move(QEvent::MouseMove, local, event->scenePosition(), event->globalPosition(), Qt::NoButton, Qt::NoButton,
                     event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &move);
}

void KelvoQuickControl::hoverMoveEvent(QHoverEvent* event) {
    QWidget* before = windowAt(pointer_);
    pointer_ = event->position();
    QWidget* now = windowAt(pointer_);
    if (now != before) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(before, &leave);
        QEnterEvent enter(now->mapFrom(control_.get(), pointer_), event->scenePosition(), event->globalPosition());
        QCoreApplication::sendEvent(now, &enter);
    }
    QMouseEvent move(QEvent::MouseMove, now->mapFrom(control_.get(), pointer_), event->scenePosition(), event->globalPosition(),
                     Qt::NoButton, Qt::NoButton, event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(now, &move);
}

void KelvoQuickControl::hoverLeaveEvent(QHoverEvent*) {
    QWidget* before = windowAt(pointer_);
    hovered_ = false;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(before, &leave);
}

bool KelvoQuickControl::isCursorOver(const QWidget* part) const { return hovered_ && windowAt(pointer_) == part; }

// ---- The keys and the focus ---------------------------------------------------------------------

bool KelvoQuickControl::hasFocus() const { return hasActiveFocus(); }

// What shows under a see-through part of a face that is composed over its container (a shadow's
// surroundings): the window's colour, the one thing under every item that the control can know.
QColor KelvoQuickControl::background() const {
    const QColor colour = window() ? window()->color() : QColor();
    return colour.isValid() && colour.alpha() == 255 ? colour : control_->palette().color(QPalette::Window);
}

void KelvoQuickControl::keyPressEvent(QKeyEvent* event) { sendKey(event); }
void KelvoQuickControl::keyReleaseEvent(QKeyEvent* event) { sendKey(event); }

// A key goes where the control's window has its focus (a picker's box), or to the control.
void KelvoQuickControl::sendKey(QKeyEvent* event) {
    QWidget* target = control_->focusWidget();
    if (!target || !(target == control_.get() || control_->isAncestorOf(target))) target = control_.get();
    const std::unique_ptr<QEvent> copy(event->clone());
    QCoreApplication::sendEvent(target, copy.get());
    event->setAccepted(copy->isAccepted());
}

void KelvoQuickControl::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    // The control's window is never active, so it hears of its focus from the item.
    control_->setFocus(event->reason());
    QFocusEvent in(QEvent::FocusIn, event->reason());
    QCoreApplication::sendEvent(control_.get(), &in);
}

void KelvoQuickControl::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    QFocusEvent out(QEvent::FocusOut, event->reason());
    QCoreApplication::sendEvent(control_.get(), &out);
}

// ---- Accessibility ------------------------------------------------------------------------------

bool KelvoQuickControl::doAccessibleAction(const QString& action) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control_.get());
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action)) return false;
    actions->doAction(action);
    return true;
}

QString KelvoQuickControl::accessibleName() const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control_.get());
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString KelvoQuickControl::accessibleDescription() const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control_.get());
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

}  // namespace kelvo
