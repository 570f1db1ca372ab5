#pragma once
// The generator of the executable's resources. Each family of resources (skins, cursors, and the
// families still to come) is drawn by its own source file and writes its files below one output
// folder, under the paths the executable looks them up by (see platform/resources.h). Everything
// is drawn from code, so the same build always yields the same bytes.

#include "result.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace kelvo::resgen {

// Writes one generated file, creating its folder; a failed write leaves no partial file behind.
Status WriteOutput(const QDir& folder, const QString& relativePath, const QByteArray& bytes);

// bitmap/<SKIN><STATE>.bmp for the thirteen button skins, three states each.
Status GenerateSkins(const QDir& folder);

// bitmap/SCROLLERSTYLE<N>.bmp: the vertical scroller's eight theme images (0 to 7).
Status GenerateScrollerThemes(const QDir& folder);

// cursor/<ID>.cur: the button's hand cursor (101).
Status GenerateCursors(const QDir& folder);

// custom/<ID>.wav: the button's ten built-in sounds (101 to 110).
Status GenerateSounds(const QDir& folder);

// bitmap/CPPALETTE.bmp and bitmap/CPOK.bmp, cursor/201.cur and cursor/202.cur: the colour picker's
// palette and "Ok" images, its eyedropper and its pointing hand.
Status GeneratePickerArt(const QDir& folder);

// picture/BACKGROUND.jpg and icon/AAA.ico (with icon/kelvo.png): the tester window's background and icons.
Status GenerateTesterArt(const QDir& folder);

}  // namespace kelvo::resgen
