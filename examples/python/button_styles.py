#!/usr/bin/env python3
"""Draws a button in every style to PNG files: button_styles.py [FOLDER] writes FOLDER/Aqua.png,
FOLDER/Cherry.png, ... (FOLDER defaults to the current one) and prints each file's name."""
import os
import sys

from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QApplication, QWidget

import kelvo


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    app = QApplication(sys.argv[:1])  # noqa: F841 -- the controls need it
    container = QWidget()
    container.setAttribute(Qt.WidgetAttribute.WA_DontShowOnScreen)
    container.show()
    button = kelvo.KelvoClick(container)
    button.show()
    button.InitProperties()
    button.resize(110, 36)
    container.resize(button.size())
    # Drawn at once, without the fade between looks.
    button.setFade(False)
    for style in kelvo.ButtonStyle:
        button.setButtonStyle(style)
        button.setCaption(style.name)
        button.DrawButton(0)
        path = os.path.join(folder, f"{style.name}.png")
        if not button.renderedImage().save(path):
            print(f"cannot write {path}", file=sys.stderr)
            return 1
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
