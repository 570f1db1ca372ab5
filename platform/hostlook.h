#pragma once
// The command-line switches with which the tester and the gallery show the controls in a host's
// colours: --dark installs a dark application palette, --palette-colors makes system colours
// follow the application's palette instead of the classic fixed ones.

#include "color.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

namespace kelvo {

inline QPalette DarkPalette() {
    // Button and window colours give Qt's derived shades (light, mid, dark, shadow); the texts
    // and selection are set on top.
    QPalette p(QColor(58, 60, 66), QColor(40, 42, 46));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, QColor(225, 225, 220));
    p.setColor(QPalette::Base, QColor(28, 29, 32));
    p.setColor(QPalette::AlternateBase, QColor(48, 50, 55));
    p.setColor(QPalette::ToolTipBase, QColor(60, 62, 68));
    p.setColor(QPalette::Highlight, QColor(64, 128, 208));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(110, 170, 240));
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 136));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(130, 130, 126));
    return p;
}

// Applies --dark and --palette-colors from the program's arguments; other arguments are left alone.
inline void ApplyHostLookArguments(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("--dark"))) QApplication::setPalette(DarkPalette());
    if (arguments.contains(QStringLiteral("--palette-colors"))) SetSystemColorsFollowPalette(true);
}

}  // namespace kelvo
