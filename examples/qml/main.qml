import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kelvo

// The four controls in a column: a button counting its clicks, a picker tinting it, and a frame
// holding a scroll bar whose value it shows in its caption.
Window {
    width: 260
    height: 360
    visible: true
    title: "Kelvo in Qt Quick"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        KelvoClick {
            id: button
            property int clicks: 0
            caption: clicks === 0 ? "Click me" : "Clicked " + clicks + (clicks === 1 ? " time" : " times")
            buttonStyle: ButtonStyle.Gradient
            gradientNormal1: picker.colorValue
            Layout.fillWidth: true
            onClicked: clicks += 1
        }

        KelvoColorPicker {
            id: picker
            caption: "Tint"
            colorValue: "#4080c0"
        }

        KelvoFrame {
            caption: "Value " + scroller.value
            Layout.fillWidth: true
            Layout.fillHeight: true

            KelvoScrollerV {
                id: scroller
                anchors.centerIn: parent
                height: parent.height - 40
                valueTop: 0
                valueBottom: 100
                value: 30
            }
        }
    }
}
