#pragma once
// One way to declare an enumeration of a control: its members once, in value order from 0, and
// from that single list the member names as constants, their number and their texts.
//
//     KELVO_ENUMERATION(GradientStyle, Horizontal, Vertical, Radial);
//
// gives GradientStyle::Horizontal (0) .. GradientStyle::Radial (2), usable as plain integers as the
// property values are, GradientStyle::count (3) and GradientStyle::names ({"Horizontal", ...}),
// which the property table, the command-line renderer and the tester list.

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

/// Splits the stringised member list ("A, B, C") into its names.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view name = list.substr(start, end - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
        names[i] = name;
        start = end + 1;
    }
    return names;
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
    }
