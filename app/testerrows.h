#pragma once
// The tester window's design: every property row with its label, editor and design-time text, in
// the window's three columns. The editor's kind and limits come from the button's property table.

#include "properties.h"

#include <array>
#include <optional>

namespace kelvo::tester {

// Rows that edit the button's place on the window rather than one of its properties.
enum class Host { None, Width, Height, ToolTip };

struct Row {
    const char* label;
    const char* editor;  // the editor's object name; picture rows add a "cmd" button, colour rows a "kcp" picker
    std::optional<Prop> prop;
    Host host;
    const char* design;  // the text the editor shows at start; for colour rows the swatch's colour as #RRGGBB
};

inline constexpr int kRowsPerColumn = 25;
using Column = std::array<Row, kRowsPerColumn>;

// Column left edges of the labels, in twips; editors sit 1830 twips further right.
inline constexpr std::array<int, 3> kLabelLeftTwips{30, 3840, 7665};
inline constexpr int kEditorOffsetTwips = 1830;
// The first row's top and the last row's, in twips; the rows between are spread evenly.
inline constexpr int kFirstRowTopTwips = 45, kLastRowTopTwips = 8850;

const std::array<Column, 3>& Columns();

}  // namespace kelvo::tester
