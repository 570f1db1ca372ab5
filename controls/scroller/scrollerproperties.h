#pragma once
// The vertical scroller's property table: one row per property, in the order the property store
// reads and writes them. The lifecycle, the typed accessors, the command-line renderer and the
// tester expand or iterate it.

#include "propertytable.h"
#include "scrollermodel.h"

#include <cstddef>

namespace kelvo::scroller {


// X(Id, getter, setter, kind, "StoreKey", first value, store default, special first, special default, lo, hi, flags, members)
// Enabled is the track's enabled flag: a new control keeps the track's (true), and a set neither
// redraws nor stores anything of its own. Colours are stored as set; the drawn layout translates them.
#define KELVO_SCROLLER_PROPERTIES(X)                                                                                           \
    X(Enabled, enabled, setControlEnabled, Bool, "Enabled", true, true, None, None, 0, 0,                                              \
      ::kelvo::prop::NoRedraw | ::kelvo::prop::NotInitialised | ::kelvo::prop::Elsewhere, kelvo::NoMembers)      \
    X(BarColor1, barColor1, setBarColor1, Color, "BarColor1", 0x00A38E86, 0x00A38E86, None, None, 0, 0, ::kelvo::prop::Plain, \
      kelvo::NoMembers)                                                                                           \
    X(BarColor2, barColor2, setBarColor2, Color, "BarColor2", 0x00C9AFA5, 0x00C9AFA5, None, None, 0, 0, ::kelvo::prop::Plain, \
      kelvo::NoMembers)                                                                                           \
    X(BarMode, barMode, setBarMode, Enum, "BarMode", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,                            \
      kelvo::scroller::BarMode)                                                                                       \
    X(BarThemeStyle, barThemeStyle, setBarThemeStyle, Enum, "BarThemeStyle", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,      \
      kelvo::NoMembers)                                                                                           \
    X(ValueTop, valueTop, setValueTop, Int32, "ValueTop", 255, 255, None, None, 0, 0, ::kelvo::prop::Plain,                     \
      kelvo::NoMembers)                                                                                           \
    X(ValueBottom, valueBottom, setValueBottom, Int32, "ValueBottom", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,             \
      kelvo::NoMembers)                                                                                           \
    X(Value, value, setValue, Int32, "Value", 50, 50, None, None, 0, 0, ::kelvo::prop::Plain, kelvo::NoMembers)   \
    X(ValueLargeChange, valueLargeChange, setValueLargeChange, Int32, "ValueLargeChange", 20, 20, None, None, 0, 0,             \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                     \
    X(ValueSmallChange, valueSmallChange, setValueSmallChange, Int32, "ValueSmallChange", 1, 1, None, None, 0, 0,               \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                     \
    X(BarColorStyle, barColorStyle, setBarColorStyle, Enum, "BarColorStyle", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,      \
      kelvo::NoMembers)                                                                                           \
    X(Animate, animate, setAnimate, Bool, "Animate", true, true, None, None, 0, 0, ::kelvo::prop::Plain,                        \
      kelvo::NoMembers)                                                                                           \
    X(BarStyle, barStyle, setBarStyle, Enum, "BarStyle", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,                         \
      kelvo::scroller::BarStyle)                                                                                      \
    X(BarColor3, barColor3, setBarColor3, Color, "BarColor3", 0x00000000, 0x00000000, None, None, 0, 0, ::kelvo::prop::Plain,   \
      kelvo::NoMembers)

/// The scroller's properties, one member per row of its table in store order; the Property tables page lists them.
enum class Prop { KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_ID) };
/// How many properties the scroller has.
inline constexpr std::size_t kPropertyCount = 0 KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_COUNT);

/// The scroller's table, in store order.
KELVO_EXPORT const PropertyTable<Prop>& Properties();

}  // namespace kelvo::scroller
