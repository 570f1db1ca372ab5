/*
 * Builds the rows once from the property macro, so table order is the macro's order, and shares
 * that one table.
 */
#include "pickerproperties.h"

#include <array>

namespace kelvo::colorpicker {

const PropertyTable<Prop>& Properties() {
    using Id = Prop;
    static const std::array<PropertyInfo, kPropertyCount> rows{{KELVO_COLORPICKER_PROPERTIES(KELVO_PROPERTY_ROW)}};
    static const PropertyTable<Prop> table(rows);
    return table;
}

}  // namespace kelvo::colorpicker
