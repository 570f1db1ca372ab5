/*
 * Builds the button's property table once, on first call, from the same row macro the Prop enum
 * expands.
 */
#include "properties.h"

namespace kelvo {

const PropertyTable<Prop>& ButtonProperties() {
    using std::int32_t;
    using Id = Prop;
    static const std::array<PropertyInfo, kPropertyCount> rows{{KELVO_BUTTON_PROPERTIES(KELVO_PROPERTY_ROW)}};
    static const PropertyTable<Prop> table{rows};
    return table;
}

}  // namespace kelvo
