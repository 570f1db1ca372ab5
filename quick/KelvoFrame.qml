import QtQuick
import Kelvo

// The frame: a group named by its caption.
KelvoFrameItem {
    Accessible.role: Accessible.Grouping
    Accessible.name: caption
}
