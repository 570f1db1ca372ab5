#pragma once
// The property machinery every Kelvo control shares. A control declares its properties once, as a
// table of rows in store order (name, kind, store key, the new control's value, the store's
// default, limits, flags, enumeration members), addressed by the control's own row enumeration.
// The rules of a set, the read and write loops of the host's property store, the settings file,
// the command-line renderer and the tester all work from that table.

#include "color.h"
#include "enumeration.h"
#include "picture.h"
#include "propertybag.h"
#include "result.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kelvo {

/// What a property holds. Int16, Int32, Enum and Color values are held as 32-bit integers; Int16 sets
/// beyond 16 bits fail as an overflow would.
enum class Kind { Bool, Int16, Int32, Float, Color, String, Picture, Font, Enum };

/// A property's value, whatever its kind.
using Value = std::variant<bool, std::int32_t, double, QString, FontValue, OptionalPicture>;

/// The C++ type that holds a kind's values, as its `type`.
template <Kind> struct KindTraits;
/// \cond
template <> struct KindTraits<Kind::Bool> { using type = bool; };
template <> struct KindTraits<Kind::Int16> { using type = std::int32_t; };
template <> struct KindTraits<Kind::Int32> { using type = std::int32_t; };
template <> struct KindTraits<Kind::Enum> { using type = std::int32_t; };
template <> struct KindTraits<Kind::Color> { using type = OleColor; };
template <> struct KindTraits<Kind::Float> { using type = double; };
template <> struct KindTraits<Kind::String> { using type = QString; };
template <> struct KindTraits<Kind::Font> { using type = FontValue; };
template <> struct KindTraits<Kind::Picture> { using type = OptionalPicture; };
/// \endcond

/// Values that depend on the host or the executable, resolved by the control when needed.
enum class Special { None, AmbientFont, EmptyPicture, AbsentPicture, HandCursor };

/// How a set treats the value and what follows it.
namespace prop {
/// The flags of a row, combined with |.
enum Flag : unsigned {
    Plain = 0,
    Ranged = 1u << 0,          ///< rounded ties to even (reals), then clamped to [lo, hi]
    Translated = 1u << 1,      ///< system colours become RGB when they translate
    NoRedraw = 1u << 2,        ///< the set does not redraw
    NotInitialised = 1u << 3,  ///< a new control keeps its creation value (InitProperties leaves it)
    Elsewhere = 1u << 4,       ///< the value lives in the control (a flag of its window, a surface, a child)
    Length = 1u << 5,          ///< a measure in pixels, or a font: drawn r times as large at device ratio r
    WrittenWithoutDefault = 1u << 6,  ///< saved whatever its value, as if no value were its default
};
}  // namespace prop

/// One row of a control's property table: what the property is called, what it holds, where it is stored, its values and the rules of its set.
struct KELVO_EXPORT PropertyInfo {
    int index;              ///< the row's place in its table, which is the store order
    std::string_view name;  ///< as hosts and the renderer name it
    std::string_view key;   ///< the property-store key
    /// What the property holds.
    Kind kind;
    Value first;            ///< InitProperties' value (or the creation value)
    Value storeDefault;     ///< ReadProperties' value for a missing key, WriteProperties' default
    ///@{
    /// A value the host or the program decides, in place of first and storeDefault; Special::None when they stand.
    Special firstSpecial, defaultSpecial;
    ///@}
    ///@{
    /// The limits of a Ranged row.
    int lo, hi;
    ///@}
    /// The row's prop::Flag values.
    unsigned flags;
    std::span<const std::string_view> members;  ///< enumeration members by value; empty for others

    /// Whether the row has a flag.
    bool has(prop::Flag f) const { return (flags & f) != 0; }
    /// The store key as a Qt string.
    QString keyString() const { return QString::fromLatin1(key.data(), qsizetype(key.size())); }
    /// The name as a Qt string.
    QString nameString() const { return QString::fromLatin1(name.data(), qsizetype(name.size())); }
};

/// A control's rows in store order, addressed by its own row enumeration.
template <typename Id>
class PropertyTable {
public:
    /// A table over rows kept for the program's life.
    constexpr explicit PropertyTable(std::span<const PropertyInfo> rows) : rows_(rows) {}
    /// The row of a property.
    const PropertyInfo& operator[](Id id) const { return rows_[std::size_t(id)]; }
    /// Every row, in store order.
    std::span<const PropertyInfo> rows() const { return rows_; }
    ///@{
    /// The rows, in store order.
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    ///@}
    /// How many rows there are.
    std::size_t size() const { return rows_.size(); }
    /// The property of a row.
    static Id idOf(const PropertyInfo& info) { return Id(info.index); }
    // The row whose name or store key matches, ignoring case; nullptr when none does.
    /// The row whose name or store key matches, ignoring case; nullptr when none does.
    const PropertyInfo* find(std::string_view nameOrKey) const { return FindRow(rows_, nameOrKey); }

private:
    static const PropertyInfo* FindRow(std::span<const PropertyInfo> rows, std::string_view nameOrKey);
    std::span<const PropertyInfo> rows_;
};

/// The row whose name or store key matches, ignoring case; nullptr when none does.
KELVO_EXPORT const PropertyInfo* FindPropertyRow(std::span<const PropertyInfo> rows, std::string_view nameOrKey);
template <typename Id>
const PropertyInfo* PropertyTable<Id>::FindRow(std::span<const PropertyInfo> rows, std::string_view nameOrKey) {
    return FindPropertyRow(rows, nameOrKey);
}

/// The zero of a kind: what a control's rows hold before its lifecycle gives them values.
KELVO_EXPORT Value ZeroOf(Kind kind);

/// The rules of a set, before the control stores the value: the value is brought to the row's kind
/// as a host's conversions would, a 16-bit value beyond 16 bits fails as an overflow, a ranged row
/// rounds (reals, ties to even) and clamps, and a translated colour row turns a system colour into
/// its RGB value when it translates.
KELVO_EXPORT Result<Value> ApplySetRules(const PropertyInfo& info, Value value);

/// Whether a value of the row's kind fits the type the row holds, as its set requires: a 16-bit
/// row's value within 16 bits. A value read from a store is checked the same way.
Status FitsKind(const PropertyInfo& info, const Value& value);

/// The value a row is drawn with on a screen of `ratio` device pixels per logical pixel: a Length
/// row's value `ratio` times as large (a font's point size alike), brought through the row's set
/// rules as a set of that value would be, so a control drawn at ratio r looks exactly like the same
/// control r times as large with those values set; every other row, and every row at ratio 1, as it is.
KELVO_EXPORT Value ScaledForRatio(const PropertyInfo& info, const Value& value, double ratio);

///@{
/// One row read from the host's store with the kind's typed read, or written with its default
/// (without one: written whatever the value).
KELVO_EXPORT Result<Value> ReadStoredValue(const PropertyBag& bag, const PropertyInfo& info, const Value& fallback);
KELVO_EXPORT void WriteStoredValue(PropertyBag& bag, const PropertyInfo& info, const Value& value, const std::optional<Value>& fallback);
///@}

/// The values of a control's properties, one per row.
template <typename Id, std::size_t N>
class PropertyValues {
public:
    /// Each row's creation value where a new control keeps it, otherwise the kind's zero.
    explicit PropertyValues(const PropertyTable<Id>& table) : table_(table) {
        for (const PropertyInfo& info : table_) values_[std::size_t(info.index)] = info.has(prop::NotInitialised) ? info.first : ZeroOf(info.kind);
    }
    /// The table the values belong to.
    const PropertyTable<Id>& table() const { return table_; }
    ///@{
    /// The value of a property.
    const Value& operator[](Id id) const { return values_[std::size_t(id)]; }
    Value& operator[](Id id) { return values_[std::size_t(id)]; }
    ///@}

private:
    const PropertyTable<Id>& table_;
    std::array<Value, N> values_;
};

// Row macros. A control lists its rows once as
//   #define KELVO_<CONTROL>_PROPERTIES(X) X(Id, getter, setter, kind, "Key", first, storeDefault,
//                                           firstSpecial, defaultSpecial, lo, hi, flags, members) ...
// and expands it with these: the row enumeration, the row count, the table's rows and the typed
// accessors (which go through the control's generic property() and setProperty()).
#define KELVO_PROPERTY_ID(id, ...) id,
#define KELVO_PROPERTY_COUNT(...) +1
#define KELVO_PROPERTY_ROW(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    ::kelvo::PropertyInfo{int(Id::id), #id, key, ::kelvo::Kind::kind,                                                             \
                          ::kelvo::Value(::kelvo::KindTraits<::kelvo::Kind::kind>::type(first)),                                 \
                          ::kelvo::Value(::kelvo::KindTraits<::kelvo::Kind::kind>::type(storeDefault)),                          \
                          ::kelvo::Special::firstSpecial, ::kelvo::Special::defaultSpecial, lo, hi, flags, list::names},
#define KELVO_PROPERTY_ACCESSORS(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    ::kelvo::KindTraits<::kelvo::Kind::kind>::type getter() const {                                                \
        return std::get<::kelvo::KindTraits<::kelvo::Kind::kind>::type>(property(Prop::id));                       \
    }                                                                                                              \
    ::kelvo::Status setter(::kelvo::SetterArg<::kelvo::Kind::kind, list> value) {                                  \
        return setProperty(Prop::id, ::kelvo::ToValue(std::move(value)));                                          \
    }

// The rows as Qt properties, named as the rows, for form designers, form loaders, style sheets and
// QObject::setProperty, each with a change signal named after it (CaptionChanged for Caption),
// which the control emits with its host's notification. A row's kind decides its Qt type: colours
// are QColor (a system colour reads as its RGB value), enumerations their Qt enumeration (a number
// where the row names no members), integers int; fonts and pictures have no editor in a form
// designer and are left out. Their writers are not the standard setters, so a designer saves them
// for setProperty and a value the set refuses is reported as a warning, the one channel setProperty
// has. A table names an enumeration's members without a leading "::", so that the Qt enumeration
// is found from the control.
#define KELVO_PROPERTY_QT(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    KELVO_PROPERTY_QT_##kind(id, getter, setter, list)
#define KELVO_PROPERTY_QT_AS(type, id, getter, setter)                                                          \
    Q_PROPERTY(type id READ getter WRITE qtSet##id NOTIFY id##Changed)                                            \
    void qtSet##id(type value) { ::kelvo::WarnRefusedSet(#id, setter(std::move(value))); }                        \
    Q_SIGNAL void id##Changed();
#define KELVO_PROPERTY_QT_Bool(id, getter, setter, list) KELVO_PROPERTY_QT_AS(bool, id, getter, setter)
#define KELVO_PROPERTY_QT_Int16(id, getter, setter, list) KELVO_PROPERTY_QT_AS(int, id, getter, setter)
#define KELVO_PROPERTY_QT_Int32(id, getter, setter, list) KELVO_PROPERTY_QT_AS(int, id, getter, setter)
#define KELVO_PROPERTY_QT_Float(id, getter, setter, list) KELVO_PROPERTY_QT_AS(double, id, getter, setter)
#define KELVO_PROPERTY_QT_String(id, getter, setter, list) KELVO_PROPERTY_QT_AS(QString, id, getter, setter)
#define KELVO_PROPERTY_QT_Enum(id, getter, setter, list)                                                         \
    Q_PROPERTY(list::Member id READ qtGet##id WRITE qtSet##id NOTIFY id##Changed)                                 \
    list::Member qtGet##id() const { return list::Member(getter()); }                                             \
    void qtSet##id(list::Member value) { ::kelvo::WarnRefusedSet(#id, setter(std::int32_t(value))); }             \
    Q_SIGNAL void id##Changed();
#define KELVO_PROPERTY_QT_Color(id, getter, setter, list)                                                        \
    Q_PROPERTY(QColor id READ qtGet##id WRITE qtSet##id NOTIFY id##Changed)                                       \
    QColor qtGet##id() const { return ::kelvo::ToQColor(::kelvo::TranslateColor(getter()).value_or(0)); }         \
    void qtSet##id(QColor value) { ::kelvo::WarnRefusedSet(#id, setter(::kelvo::FromQRgb(value.rgb()))); }        \
    ::kelvo::Status setter(const QColor& value) { return setter(::kelvo::FromQRgb(value.rgb())); }                \
    ::kelvo::Status setter(Qt::GlobalColor value) { return setter(QColor(value)); }                               \
    Q_SIGNAL void id##Changed();
#define KELVO_PROPERTY_QT_Font(...)
#define KELVO_PROPERTY_QT_Picture(...)

/// An enumeration property's setter takes a number or one of its own members; a member of another
/// enumeration is refused when the program is compiled.
template <typename Enumeration>
struct EnumArg {
    /// A number.
    EnumArg(std::int32_t v) : value(v) {}
    /// A member of the property's own enumeration.
    EnumArg(typename Enumeration::Member v) : value(v) {}
    template <typename Other>
        requires std::is_enum_v<Other> && (!std::is_same_v<Other, typename Enumeration::Member>)
    EnumArg(Other) = delete;
    /// The value as a number.
    std::int32_t value;
};

/// The type a setter of a kind takes: the kind's own type, or for an enumeration its EnumArg.
template <Kind K, typename List>
struct SetterArgOf {
    /// The kind's own type.
    using type = typename KindTraits<K>::type;
};
/// An enumeration's setter takes its EnumArg.
template <typename List>
    requires(!std::is_same_v<typename List::Member, std::int32_t>)
struct SetterArgOf<Kind::Enum, List> {
    /// The EnumArg of the enumeration.
    using type = EnumArg<List>;
};
/// The type a setter of a row takes.
template <Kind K, typename List>
using SetterArg = typename SetterArgOf<K, List>::type;

///@{
/// A typed value as a Value.
template <typename T>
Value ToValue(T value) { return Value(std::move(value)); }
template <typename Enumeration>
Value ToValue(EnumArg<Enumeration> value) { return Value(value.value); }
///@}

/// What a Qt property writer does with a set's result.
inline void WarnRefusedSet(const char* name, const Status& status) {
    if (!status) qWarning("Kelvo: %s refused the value: %s", name, qPrintable(status.error()));
}

}  // namespace kelvo
