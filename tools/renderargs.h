#pragma once
// Turning the renderer's command-line texts into property values, by the property table.

#include "properties.h"
#include "result.h"

#include <QString>

namespace kelvo {

// Parses a value for a row: Booleans as True/False or 1/0, enumerations by number or member name,
// colours as numbers or #RRGGBB, pictures as file paths (empty: the empty picture), fonts as
// "Name,size[,Bold][,Italic][,Underline][,Strikeout]". Fails with a message naming the property.
Result<Value> ParsePropertyValue(const PropertyInfo& info, const QString& text);

}  // namespace kelvo
