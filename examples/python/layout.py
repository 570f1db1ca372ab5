#!/usr/bin/env python3
"""The Kelvo controls in a PyQt6 program: a button that counts its clicks, a colour picker that
tints it, and a frame holding a scroller.

`layout.py --check` is for scripts: it clicks the button once, prints the label and exits.
"""
import sys

from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QHBoxLayout, QLabel, QVBoxLayout, QWidget

import kelvo


def main():
    app = QApplication(sys.argv)
    window = QWidget()
    window.setWindowTitle("Kelvo from Python")

    button = kelvo.KelvoClick()
    button.setButtonStyle(kelvo.ButtonStyle.Cherry)
    button.setCaption("&Count")
    clicks = QLabel("Not clicked yet")
    count = 0

    def clicked():
        nonlocal count
        count += 1
        clicks.setText(f"{count} click(s)")

    button.clicked.connect(clicked)

    picker = kelvo.KelvoColorPicker()

    def tint(colour: QColor):
        button.setTintColor(colour)
        button.setTint(True)

    picker.colorChanged.connect(tint)

    frame = kelvo.KelvoFrame()  # a container: give it a layout
    frame.setFrameStyle(kelvo.FrameStyle.Style_Sky)
    frame.setCaption("Volume")
    inside = QHBoxLayout(frame)  # children stay inside its border and below its caption
    inside.addWidget(kelvo.KelvoScrollerV())

    layout = QVBoxLayout(window)
    for widget in (button, picker, clicks, frame):
        layout.addWidget(widget)
    window.show()

    if "--check" in sys.argv[1:]:
        QApplication.processEvents()
        QTest.mouseClick(button, Qt.MouseButton.LeftButton)
        print(clicks.text())
        return 0
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
