#include "control.h"

#include "color.h"
#include "system.h"
#include "fonts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

namespace kelvo {

// Notices the control's screen changing under it, whatever the control's own event handling does
// (a filter sees the events before the control's event()).
class RatioWatch : public QObject {
public:
    explicit RatioWatch(KelvoControl* control) : QObject(control), control_(control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show)) {
            const qreal ratio = control_->devicePixelRatioF();
            if (ratio != control_->seenRatio_) {
                control_->seenRatio_ = ratio;
                if (!control_->fixedRatio_) control_->drawRatioChanged();
            }
        }
        return false;
    }

private:
    KelvoControl* control_;
};

KelvoControl::KelvoControl(QWidget* parent) : QWidget(parent), seenRatio_(devicePixelRatioF()) {
    new RatioWatch(this);
    // A part made later inside a control drawn at a fixed ratio (the picker's panel) draws at it too.
    if (auto* owner = qobject_cast<KelvoControl*>(parent)) fixedRatio_ = owner->fixedRatio_;
}

QImage KelvoControl::renderedImage() const {
    QImage image(deviceSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(drawRatio());
    image.fill(Qt::transparent);
    // Rendering paints into the image only; the control itself is left as it was.
    const_cast<KelvoControl*>(this)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage KelvoControl::renderedImageAt(qreal ratio) {
    const std::optional<qreal> kept = fixedRatio_;
    setDrawRatio(ratio);
    QImage image = renderedImage();
    setDrawRatio(kept);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool KelvoControl::isCursorOver(const QWidget* part) const {
    if (embedder_) return embedder_->isCursorOver(part);
    return system().widgetAt(system().cursorPos()) == part;
}

qreal KelvoControl::drawRatio() const {
    const qreal ratio = fixedRatio_.value_or(devicePixelRatioF());
    if (ratio == 1 || largestFace_ <= 0) return ratio;
    const QSize device = DeviceSize(size(), ratio);
    return device.width() > largestFace_ || device.height() > largestFace_ ? 1 : ratio;
}

QSize KelvoControl::DeviceSize(QSize logical, qreal ratio) {
    if (ratio == 1) return logical;
    // Qt's backing store rounds a widget's device extent the same way.
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}

void KelvoControl::setDrawRatio(std::optional<qreal> ratio) {
    // A ratio that is no positive number would ask for faces of no pixels or of a surprising size.
    if (ratio && !(*ratio > 0 && *ratio <= 16)) ratio.reset();
    const qreal before = drawRatio();
    fixedRatio_ = ratio;
    // A control made of controls (the picker's frames and scrollers) draws them at its own ratio;
    // each draws itself.
    for (KelvoControl* child : findChildren<KelvoControl*>(Qt::FindDirectChildrenOnly)) child->setDrawRatio(ratio);
    if (drawRatio() != before) drawRatioChanged();
}

void KelvoControl::paintShownFace(QPainter& painter, const QImage& face) const {
    if (face.size() == deviceSize()) {
        // A shallow copy: only the copy's ratio differs.
        QImage shown = face;
        shown.setDevicePixelRatio(drawRatio());
        painter.drawImage(QPointF(0, 0), shown);
    } else {
        painter.drawImage(rect(), face);
    }
}

namespace {

// What a container draws under its children when it is nothing but a plain widget: the one opaque
// colour of its window brush, which its background role, filling or not, does not change. A class
// of its own may paint, a style sheet or an effect may draw anything: those are rendered.
std::optional<QColor> PlainBackground(const QWidget& container) {
    if (typeid(container) != typeid(QWidget) || container.graphicsEffect() || container.testAttribute(Qt::WA_StyledBackground))
        return std::nullopt;
    if (container.style()->inherits("QStyleSheetStyle")) return std::nullopt;
    const QBrush& window = container.palette().brush(QPalette::Window);
    const QBrush& role = container.palette().brush(container.backgroundRole());
    if (window.style() != Qt::SolidPattern || window.color().alpha() != 255) return std::nullopt;
    if (role.style() != Qt::SolidPattern || role.color() != window.color()) return std::nullopt;
    return window.color();
}

}  // namespace

QImage KelvoControl::containerBackground() const {
    const qreal ratio = drawRatio();
    const QSize device = deviceSize();
    QImage image(device, QImage::Format_RGB32);
    if (image.isNull()) return image;
    QWidget* container = parentWidget();
    image.fill(container  ? container->palette().color(container->backgroundRole())
               : embedder_ ? embedder_->background()
                           : palette().color(QPalette::Window));
    // Rendering a container not yet shown first delivers the move and resize events pending for its
    // children, this control's among them, and a control that draws in those asks for its
    // background again from inside this render, without end. That inner request gets the plain
    // colour; the outer one, which finishes last, draws over it with the container's drawing.
    // A plain container's render (a painter, its region and the render's own set-up, at every
    // drawing) would give the colour it was filled with.
    if (container && !renderingContainer_ && !PlainBackground(*container)) {
        renderingContainer_ = true;
        // The region's top left lands at the target's origin; at a ratio other than 1 the container
        // draws at the device's resolution.
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        container->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        painter.end();
        image.setDevicePixelRatio(1);
        renderingContainer_ = false;
    }
    return image;
}

FontValue KelvoControl::ambientFont() const {
    // Qt gives every widget the desktop's default font; only a font a host chose is the container's.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_SetFont)) return FontValueOf(parentWidget()->font());
    return FontValue{};
}

void KelvoControl::adoptFont(const FontValue* own) {
    if (adoptingFont_) return;
    adoptingFont_ = true;
    // An empty font lifts the widget's own, so that it follows the container again.
    adoptedFont_ = own ? HostFont(*own) : QFont();
    setFont(adoptedFont_);
    adoptingFont_ = false;
}

void KelvoControl::setOwnEnabled(bool enabled) {
    settingEnabled_ = true;
    setEnabled(enabled);
    settingEnabled_ = false;
    ownEnabledSeen_ = enabled;
}

bool KelvoControl::event(QEvent* event) {
    // A new application palette reaches a widget as the one or the other, depending on whether it
    // is a window and on whether its own palette changes with it.
    const bool paletteChange = event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    if (event->type() == SystemColorsChangeEvent() || (paletteChange && SystemColorsFollowPalette())) systemColorsChanged();
    return QWidget::event(event);
}

void KelvoControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && !adoptingFont_) {
        // The control's own font, passed on again as its container's changed in what a Font does
        // not hold (spacing, stretch): the value it was made from stays, as the widget font holds
        // its size in whole pixels.
        if (testAttribute(Qt::WA_SetFont) && FontValueOf(font()) == FontValueOf(adoptedFont_)) return;
        // The widget's own font when a host gave it one, else the container's as it stands now.
        const FontValue font = testAttribute(Qt::WA_SetFont) ? FontValueOf(this->font()) : ambientFont();
        adoptingFont_ = true;
        fontFromWidget(font);
        adoptingFont_ = false;
    } else if (event->type() == QEvent::EnabledChange) {
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own == ownEnabledSeen_) return;  // the container's flag changed, not this control's
        ownEnabledSeen_ = own;
        if (!settingEnabled_) enabledFromWidget();
    }
}

void KelvoControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) focusCue_ = true;
    if (focusCue_) focusCueChanged();
}

void KelvoControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    const bool wasShown = focusCue_;
    // A window losing its activation keeps its focus widget, and the cue shows again when it
    // comes back; only a focus that moves on takes the cue with it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) focusCue_ = false;
    if (wasShown) focusCueChanged();
}

void KelvoControl::showFocusCue() {
    if (focusCue_) return;
    focusCue_ = true;
    focusCueChanged();
}

void KelvoControl::startDrag(float x, float y, DragMoves moves) {
    dragging_ = true;
    dragMoves_ = moves;
    dragStartX_ = x;
    dragStartY_ = y;
}

void KelvoControl::dragMove(float x, float y) {
    if (!dragging_) return;
    QWidget* parent = parentWidget();
    if (!parent) return;
    parent->update();
    // The active control is the focused one; the press that started the drag focused this control,
    // but a host may have moved the focus to a sibling since.
    QWidget* focused = QApplication::focusWidget();
    QWidget* active = dragMoves_ == DragMoves::ActiveControl && focused && focused->parentWidget() == parent ? focused : this;
    active->move(active->x() + RoundEven(double(x) - dragStartX_), active->y() + RoundEven(double(y) - dragStartY_));
}

void KelvoControl::emitChangeSignal(const PropertyInfo& info) {
    // Sets are frequent and a class's rows fixed, so each row's signal is looked up once per class.
    // Rows without a Qt property (fonts, pictures) have no signal of their own (-1).
    static QHash<const QMetaObject*, std::vector<int>> signalsOfClass;
    const QMetaObject* meta = metaObject();
    std::vector<int>& rowSignals = signalsOfClass[meta];
    if (rowSignals.empty()) {
        rowSignals.assign(propertyRows().size(), -1);
        for (const PropertyInfo& row : propertyRows()) {
            const int property = meta->indexOfProperty(QByteArray(row.name.data(), qsizetype(row.name.size())).constData());
            if (property >= 0 && meta->property(property).hasNotifySignal())
                rowSignals[std::size_t(row.index)] = meta->property(property).notifySignalIndex();
        }
    }
    if (info.index < 0 || std::size_t(info.index) >= rowSignals.size() || rowSignals[std::size_t(info.index)] < 0) return;
    meta->method(rowSignals[std::size_t(info.index)]).invoke(this, Qt::DirectConnection);
}

}  // namespace kelvo
