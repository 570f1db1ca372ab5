#pragma once
// One way to declare an enumeration of a control: its members once, in value order from 0, and
// from that single list the member names as constants, their number and their texts.
//
//     KELVO_ENUMERATION(GradientStyle, Horizontal, Vertical, Radial);
//
// gives GradientStyle::Horizontal (0) .. GradientStyle::Radial (2), usable as plain integers as the
// property values are, GradientStyle::count (3) and GradientStyle::names ({"Horizontal", ...}),
// which the property table, the command-line renderer and the tester list.
//
// A member may take its own (decimal) value, as in C++: `None, One, Custom = 98`. names[i] is then
// the name of values[i]; without such values, values[i] is i and names are listed by value, as a
// property table's members must be.

#include "kelvoexport.h"

#include <QObject>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvo::detail {

constexpr std::size_t CountNames(std::string_view list) {
    std::size_t n = 1;
    for (char c : list) n += c == ',';
    return n;
}

constexpr std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// The stringised member list ("A, B = 7, C") entry by entry.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitEntries(std::string_view list) {
    std::array<std::string_view, N> entries{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        entries[i] = Trimmed(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// The members' names, without their values.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
    std::array<std::string_view, N> names = SplitEntries<N>(list);
    for (std::string_view& name : names) name = Trimmed(name.substr(0, name.find('=')));
    return names;
}

// The members' values as C++ gives them: a member's own (a decimal number), or one more than the
// member before it, from 0.
template <std::size_t N>
constexpr std::array<std::int32_t, N> SplitValues(std::string_view list) {
    std::array<std::int32_t, N> values{};
    const std::array<std::string_view, N> entries = SplitEntries<N>(list);
    std::int32_t next = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t equals = entries[i].find('=');
        if (equals != std::string_view::npos) {
            next = 0;
            for (char c : Trimmed(entries[i].substr(equals + 1))) next = next * 10 + (c - '0');
        }
        values[i] = next++;
    }
    return values;
}

}  // namespace kelvo::detail

namespace kelvo {

/// The members of a property that has none of its own: a number.
struct NoMembers {
    /// A plain number.
    using Member = std::int32_t;
    /// No member names.
    static constexpr std::array<std::string_view, 0> names{};
};

}  // namespace kelvo

// Each enumeration is also a Qt enumeration (Name::Member, registered with Q_ENUM), so its members
// show by name in form designers, in style sheets and through QMetaEnum.
#define KELVO_ENUMERATION(Name, ...)                                                                            \
    struct KELVO_EXPORT Name {                                                                                  \
        Q_GADGET                                                                                                \
    public:                                                                                                     \
        enum Member : std::int32_t { __VA_ARGS__ };                                                             \
        Q_ENUM(Member)                                                                                          \
        static constexpr std::size_t count = ::kelvo::detail::CountNames(#__VA_ARGS__);                         \
        static constexpr std::array<std::string_view, count> names = ::kelvo::detail::SplitNames<count>(#__VA_ARGS__); \
        static constexpr std::array<std::int32_t, count> values = ::kelvo::detail::SplitValues<count>(#__VA_ARGS__); \
    }
