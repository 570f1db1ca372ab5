#pragma once
// The colour picker's property table: one row per property, in the order the property store reads
// and writes them. The lifecycle, the typed accessors, the command-line renderer and the tester
// expand or iterate it.

#include "propertytable.h"

#include <cstddef>

namespace kelvo::colorpicker {


// X(Id, getter, setter, kind, "StoreKey", first value, store default, special first, special default, lo, hi, flags, members)
// ColorValue lives in the selection state, Caption in the container frame; a new picker leaves the
// frame's caption as the frame has it.
#define KELVO_COLORPICKER_PROPERTIES(X)                                                                                         \
    X(ColorValue, colorValue, setColorValue, Color, "ColorValue", 16777215, 16777215, None, None, 0, 0, ::kelvo::prop::Elsewhere, \
      kelvo::NoMembers)                                                                                         \
    X(Caption, caption, setCaption, String, "Caption", QStringLiteral("Kelvo Color Picker"),                                    \
      QStringLiteral("Kelvo Color Picker"), None, None, 0, 0, ::kelvo::prop::Elsewhere | ::kelvo::prop::NotInitialised,          \
      kelvo::NoMembers)                                                                                         \
    X(CPTheme, cpTheme, setCPTheme, Int32, "CPTheme", 7, 7, None, None, 0, 0, ::kelvo::prop::Plain,                             \
      kelvo::NoMembers)                                                                                         \
    X(Expand, expand, setExpand, Bool, "Expand", false, false, None, None, 0, 0, ::kelvo::prop::Plain,                          \
      kelvo::NoMembers)                                                                                         \
    X(ExpandLock, expandLock, setExpandLock, Bool, "ExpandLock", false, false, None, None, 0, 0, ::kelvo::prop::Plain,          \
      kelvo::NoMembers)

/// The picker's properties, one member per row of its table in store order; the Property tables page lists them.
enum class Prop { KELVO_COLORPICKER_PROPERTIES(KELVO_PROPERTY_ID) };
/// How many properties the picker has.
inline constexpr std::size_t kPropertyCount = 0 KELVO_COLORPICKER_PROPERTIES(KELVO_PROPERTY_COUNT);

/// The picker's table, in store order.
KELVO_EXPORT const PropertyTable<Prop>& Properties();

}  // namespace kelvo::colorpicker
