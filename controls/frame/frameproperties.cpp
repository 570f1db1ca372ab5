/*
 * Builds the frame's property table once from its row macro, in store order, and returns that same
 * table on every call.
 */
#include "frameproperties.h"

namespace kelvo::frame {

const PropertyTable<Prop>& Properties() {
    using Id = Prop;
    // Expanded from the same macro as Prop, so the rows follow Prop's order.
    static const std::array<PropertyInfo, kPropertyCount> rows{{KELVO_FRAME_PROPERTIES(KELVO_PROPERTY_ROW)}};
    static const PropertyTable<Prop> table(rows);
    return table;
}

}  // namespace kelvo::frame
