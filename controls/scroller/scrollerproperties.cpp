/*
 * Builds the scroller's property table once, on first call, by expanding each row of the
 * scroller's property list into a static array.
 */
#include "scrollerproperties.h"

#include <array>

namespace kelvo::scroller {

const PropertyTable<Prop>& Properties() {
    using Id = Prop;
    static const std::array<PropertyInfo, kPropertyCount> rows{{KELVO_SCROLLER_PROPERTIES(KELVO_PROPERTY_ROW)}};
    static const PropertyTable<Prop> table(rows);
    return table;
}

}  // namespace kelvo::scroller
