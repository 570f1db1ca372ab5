#pragma once
// What assistive technology sees of the colour picker: the picker, its handle, its panel, the
// swatches and the "Ok" image. Private to the picker's library.

#include <QAccessibleInterface>

namespace kelvo::colorpicker {

// Makes the interface for the picker and each of its own parts; installed by the first picker made.
QAccessibleInterface* PickerAccessibleFactory(const QString& className, QObject* object);

}  // namespace kelvo::colorpicker
