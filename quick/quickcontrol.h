#pragma once
// A Kelvo control as a Qt Quick item. The item owns the widget control, never shown on a screen,
// and shows the control's face as a texture: the face is drawn by the same code as in a widget
// window, and the control keeps its own behaviour (properties, events, fades, hover effects,
// sounds, the settings file). The item hands the control the pointer, the keys and the focus,
// answers for it where the pointer is and whether it has the focus, and shows the face again
// whenever the control paints.

#include "control.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <utility>
#include <vector>

namespace kelvo {

class KelvoQuickControl : public QQuickItem, private KelvoControl::Embedder {
    Q_OBJECT
public:
    ~KelvoQuickControl() override;

    // Performs one of the control's accessible actions ("Press", "Toggle", "SetFocus", ...), as a
    // screen reader would; false when the control has no such action.
    Q_INVOKABLE bool doAccessibleAction(const QString& action);
    // The control's accessible text and description, for the item's Accessible properties.
    Q_INVOKABLE QString accessibleName() const;
    Q_INVOKABLE QString accessibleDescription() const;

protected:
    // Takes the control, which the item deletes with itself.
    KelvoQuickControl(std::unique_ptr<KelvoControl> control, QQuickItem* parent);
    KelvoControl& control() const { return *control_; }
    // Takes the control's size hint as the item's implicit size, which QML layouts read.
    void followSizeHint();

    // While the item is being created: keeps a row's value (by the control's Qt property name) for
    // componentComplete, which sets them all in the item's property order, and says so.
    bool deferSet(const char* name, QVariant value);

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;
    void updatePolish() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isCursorOver(const QWidget* part) const override;
    bool hasFocus() const override;
    QColor background() const override;

    // The control's window under a point of the item, and the point in that window.
    QWidget* windowAt(QPointF at) const;
    void sendMouse(QWidget* target, QEvent::Type type, const QMouseEvent& event);
    void sendKey(QKeyEvent* event);
    void watchPaints(QObject* object);
    void followRatio();
    void fitControl();

    std::unique_ptr<KelvoControl> control_;
    QPointer<QWidget> pressed_;  // the window that took the press, until its release
    QPointF pointer_;            // where the pointer is over the item
    bool hovered_ = false;
    bool faceChanged_ = true;
    bool rendering_ = false;
    bool fitting_ = false;    // the item is resizing the control  // the control paints into the face being taken, not for the screen
    QImage face_;
    std::vector<std::pair<QByteArray, QVariant>> deferred_;
};

}  // namespace kelvo
