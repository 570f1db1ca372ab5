#pragma once
// Resources compiled into the executable with Qt's resource system, under the prefix
// ":/kelvo": bitmaps by name ("bitmap/NAME.bmp", NAME in upper case), "CUSTOM" data by id
// ("custom/ID.wav"), cursors by id ("cursor/ID.cur") and icon groups by name ("icon/NAME.ico").

#include "picture.h"
#include "result.h"

#include <QByteArray>
#include <QIcon>
#include <QString>

namespace kelvo {

// Bitmap resource by name; the name's case is ignored ("Aqua0" finds AQUA0).
Result<Picture> LoadResourceBitmap(const QString& name);

// Raw bytes of the "CUSTOM" resource with this id.
Result<QByteArray> LoadCustomResource(int id);

// Cursor resource by id, with its hot spot.
Result<Picture> LoadResourceCursor(int id);

// Every image of an icon group (all sizes and depths), for window and application icons.
Result<QIcon> LoadResourceIcon(const QString& name);

}  // namespace kelvo
