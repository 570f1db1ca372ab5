import QtQuick
import Kelvo

// The button with what a screen reader needs: its role, its caption as its name, and its press.
KelvoClickItem {
    Accessible.role: Accessible.Button
    Accessible.name: caption
    Accessible.focusable: true
    Accessible.onPressAction: doAccessibleAction("Press")
}
