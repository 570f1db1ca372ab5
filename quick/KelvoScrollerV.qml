import QtQuick
import Kelvo

// The scroll bar: its value, and the steps a screen reader can ask for.
KelvoScrollerVItem {
    Accessible.role: Accessible.ScrollBar
    Accessible.name: accessibleName()
    Accessible.focusable: true
    Accessible.onIncreaseAction: doAccessibleAction("Increase")
    Accessible.onDecreaseAction: doAccessibleAction("Decrease")
}
