#include "accessiblescroller.h"

#include "kelvoscrollerv.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

AccessibleScroller::AccessibleScroller(KelvoScrollerV* scroller) : QAccessibleWidget(scroller, QAccessible::ScrollBar) {}

KelvoScrollerV* AccessibleScroller::scroller() const { return static_cast<KelvoScrollerV*>(widget()); }

void* AccessibleScroller::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleScroller::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // The Enabled property is the track's, which takes the input.
    if (!scroller()->enabled()) s.disabled = true;
    return s;
}

QStringList AccessibleScroller::actionNames() const {
    QStringList names;
    // Enabled is the track's own flag; a track in a disabled container takes no input either.
    if (scroller()->partWindow(KelvoScrollerV::Part::Back)->isEnabled()) names << increaseAction() << decreaseAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleScroller::doAction(const QString& action) {
    // Increase and decrease by the small step, as the arrows do, numerically up or down
    // whichever end of the track holds the larger value.
    const std::int64_t value = scroller()->value(), step = scroller()->valueSmallChange();
    if (action == increaseAction()) scroller()->MoveValueTo(value + step);
    else if (action == decreaseAction()) scroller()->MoveValueTo(value - step);
    else QAccessibleWidget::doAction(action);
}

QVariant AccessibleScroller::currentValue() const { return scroller()->value(); }

void AccessibleScroller::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || std::isnan(v)) return;  // not a number: nothing to move to
    // Beyond 64 bits is beyond either end; the move clamps it into the range.
    scroller()->MoveValueTo(std::int64_t(std::clamp(std::round(v), -9.0e18, 9.0e18)));
}

QVariant AccessibleScroller::maximumValue() const { return std::max(scroller()->valueTop(), scroller()->valueBottom()); }

QVariant AccessibleScroller::minimumValue() const { return std::min(scroller()->valueTop(), scroller()->valueBottom()); }

QVariant AccessibleScroller::minimumStepSize() const { return scroller()->valueSmallChange(); }

QAccessibleInterface* ScrollerAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(KelvoScrollerV::staticMetaObject.className())) return nullptr;
    auto* scroller = qobject_cast<KelvoScrollerV*>(object);
    return scroller ? new AccessibleScroller(scroller) : nullptr;
}

}  // namespace kelvo
