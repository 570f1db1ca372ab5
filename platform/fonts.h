#pragma once
// Fonts as the controls name them. Stored designs name faces of another desktop ("MS Sans Serif",
// "Arial"); they map once, here, to installed faces of similar design, so text looks the same on
// every machine that has the project's font packages.

#include "propertybag.h"

#include <QFont>

namespace kelvo {

// Registers the substitutes with Qt; idempotent, cheap. Call before the first text is measured.
void InstallFontSubstitutes();

// The installed family a designed face is drawn with.
QString SubstituteFamily(const QString& designedFace);

// A font of the designed face at a size in points, its pixel size fixed at 96 dots per inch
// (8.25 pt is 11 px) so text measures alike on every screen. Controls keep the FontValue, which
// is what stores hold, and make the QFont only to draw or measure.
QFont MakeFont(const FontValue& value);

// A widget's font for a designed one: MakeFont's, naming the designed face first, so that widgets
// draw with the installed face and FontValueOf gives the designed value back.
QFont HostFont(const FontValue& value);

// What a control keeps of a font a host gave it: the first family it names, the size in points
// (a pixel size at 96 dots per inch) and the styles.
FontValue FontValueOf(const QFont& font);

}  // namespace kelvo
