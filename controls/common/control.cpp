#include "control.h"

#include "color.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace kelvo {

KelvoControl::KelvoControl(QWidget* parent) : QWidget(parent) {}

QImage KelvoControl::renderedImage() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    // Rendering paints into the image only; the control itself is left as it was.
    const_cast<KelvoControl*>(this)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage KelvoControl::containerBackground() const {
    QImage image(width(), height(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    QWidget* container = parentWidget();
    image.fill(container ? container->palette().color(container->backgroundRole()) : palette().color(QPalette::Window));
    if (container) {
        // The region's top left lands at the target's origin.
        QPainter painter(&image);
        container->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    return image;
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

void KelvoControl::startDrag(float x, float y) {
    dragging_ = true;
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
    QWidget* active = focused && focused->parentWidget() == parent ? focused : this;
    active->move(active->x() + RoundEven(double(x) - dragStartX_), active->y() + RoundEven(double(y) - dragStartY_));
}

}  // namespace kelvo
