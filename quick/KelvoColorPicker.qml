import QtQuick
import Kelvo

// The colour picker: its caption as its name; a press opens or closes its palette.
KelvoColorPickerItem {
    Accessible.role: Accessible.ComboBox
    Accessible.name: caption
    Accessible.focusable: true
    Accessible.onPressAction: doAccessibleAction("Press")
}
