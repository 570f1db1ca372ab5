/*
 * Holds the logic behind a property table: finding a row by name, and the rules a value goes
 * through when it is set, scaled or stored. ApplySetRules passes a value through Coerce to the
 * row's kind, then FitsKind for 16-bit rows, then clamping for Ranged rows, then colour
 * translation for Translated rows. ScaledForRatio enlarges a Length row's value and sends it
 * through ApplySetRules again. ReadStoredValue and WriteStoredValue pick the bag's typed call from
 * the row's kind. Failures come back as Result or Status values.
 */
#include "propertytable.h"

#include <QByteArray>
#include <cmath>
#include <limits>
#include <optional>

namespace kelvo {

const PropertyInfo* FindPropertyRow(std::span<const PropertyInfo> rows, std::string_view nameOrKey) {
    // Both sides are lowercased copies, so matching ignores letter case; the scan returns the
    // first row in store order whose name or key matches.
    const QByteArray wanted = QByteArray(nameOrKey.data(), qsizetype(nameOrKey.size())).toLower();
    for (const PropertyInfo& info : rows) {
        if (QByteArray(info.name.data(), qsizetype(info.name.size())).toLower() == wanted ||
            QByteArray(info.key.data(), qsizetype(info.key.size())).toLower() == wanted)
            return &info;
    }
    return nullptr;
}

Value ZeroOf(Kind kind) {
    switch (kind) {
    case Kind::Bool: return false;
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Enum:
    case Kind::Color: return std::int32_t(0);
    case Kind::Float: return 0.0;
    case Kind::String: return QString();
    case Kind::Font: return FontValue{};
    case Kind::Picture: return OptionalPicture{};
    }
    return false;
}

namespace {

Error Overflow(const PropertyInfo& info) { return Error{QStringLiteral("%1: overflow").arg(info.nameString())}; }

// Brings a value to the kind of its row; numbers convert among themselves as a host's would.
Result<Value> Coerce(const PropertyInfo& info, Value value) {
    auto number = [&]() -> std::optional<double> {
        // True counts as −1 and false as 0, so a Bool can be coerced into an integer or Float row.
        if (auto* b = std::get_if<bool>(&value)) return *b ? -1.0 : 0.0;
        if (auto* i = std::get_if<std::int32_t>(&value)) return double(*i);
        if (auto* d = std::get_if<double>(&value)) return *d;
        return std::nullopt;
    };
    const auto mismatch = [&] { return fail(QStringLiteral("%1: value of the wrong type").arg(info.nameString())); };
    switch (info.kind) {
    case Kind::Bool:
        // Any nonzero number becomes true, so 0.1 sets true.
        if (auto n = number()) return Value(*n != 0);
        return mismatch();
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Enum:
    case Kind::Color: {
        // An integer passes unchanged here; a 16-bit row's range is checked afterwards by
        // FitsKind.
        if (std::holds_alternative<std::int32_t>(value)) return value;
        auto n = number();
        if (!n) return mismatch();
        // The bounds reach half a unit past the int32 range, so 2147483647.4 rounds to 2147483647
        // while 2147483648.0 fails; NaN also fails as an overflow.
        if (std::isnan(*n) || *n < std::numeric_limits<std::int32_t>::min() - 0.5 || *n > std::numeric_limits<std::int32_t>::max() + 0.5)
            return Overflow(info);
        // Ties round to even: 2.5 becomes 2 and 3.5 becomes 4.
        return Value(std::int32_t(RoundEven(*n)));
    }
    case Kind::Float:
        if (auto n = number()) return Value(*n);
        return mismatch();
    case Kind::String:
        if (std::holds_alternative<QString>(value)) return value;
        return mismatch();
    case Kind::Font:
        if (std::holds_alternative<FontValue>(value)) return value;
        return mismatch();
    case Kind::Picture:
        if (std::holds_alternative<OptionalPicture>(value)) return value;
        return mismatch();
    }
    return mismatch();
}

}  // namespace

Result<Value> ApplySetRules(const PropertyInfo& info, Value value) {
    auto coerced = Coerce(info, std::move(value));
    if (!coerced) return coerced;
    // After coercion v holds the alternative of the row's kind, which the std::get calls below
    // depend on.
    Value v = std::move(coerced).value();
    // A 16-bit property receives its value as a 16-bit number before any limit applies, so a value
    // beyond that range fails as an overflow instead of being clamped into the limits.
    if (auto fits = FitsKind(info, v); !fits) return Error{fits.error()};
    if (info.has(prop::Ranged)) {
        // A Ranged real is rounded to a whole number before clamping: 2.5 within [0, 10] becomes
        // 2.0.
        if (info.kind == Kind::Float) v = double(Clamp(RoundEven(std::get<double>(v)), info.lo, info.hi));
        else v = Clamp(std::get<std::int32_t>(v), info.lo, info.hi);
    }
    if (info.has(prop::Translated))
        if (auto rgb = TranslateColor(std::get<std::int32_t>(v))) v = *rgb;
    return v;
}

Status FitsKind(const PropertyInfo& info, const Value& value) {
    // Only Int16 rows are checked, and only integer values, against −32768..32767; 40000 fails.
    if (info.kind != Kind::Int16) return ok();
    const auto* i = std::get_if<std::int32_t>(&value);
    if (i && (*i < std::numeric_limits<std::int16_t>::min() || *i > std::numeric_limits<std::int16_t>::max())) return Overflow(info);
    return ok();
}

Value ScaledForRatio(const PropertyInfo& info, const Value& value, double ratio) {
    // When nothing would change, the value is returned as it is and no set rules are applied.
    if (ratio == 1 || !info.has(prop::Length)) return value;
    Value scaled = value;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        const double v = double(*i) * ratio;
        // A measure whose scaled value no longer fits keeps its own; drawing clamps it anyway.
        if (!(std::abs(v) < 2147483647.0)) return value;
        scaled = std::int32_t(RoundEven(v));
    } else if (const auto* d = std::get_if<double>(&value)) {
        scaled = *d * ratio;
    } else if (const auto* f = std::get_if<FontValue>(&value)) {
        FontValue font = *f;
        // The font's point size grows by the ratio, like a length.
        font.size *= ratio;
        scaled = font;
    } else {
        return value;
    }
    auto applied = ApplySetRules(info, std::move(scaled));
    // If the scaled value fails its set, the unscaled value is kept: an Int16 value of 30000 at
    // ratio 1.5 gives 45000, which is beyond 16 bits, so 30000 is drawn.
    return applied ? std::move(applied).value() : value;
}

Result<Value> ReadStoredValue(const PropertyBag& bag, const PropertyInfo& info, const Value& fallback) {
    const QString key = info.keyString();
    // Each kind reads with its own typed call; the result joins the one Value the table stores.
    auto take = [](auto result) -> Result<Value> {
        if (!result) return fail(result.error());
        return Value(*result);
    };
    // The fallback must hold the alternative that matches the row's kind, or std::get throws;
    // Int16, Enum and Color rows are all read as integers.
    switch (info.kind) {
    case Kind::Bool: return take(bag.readBool(key, std::get<bool>(fallback)));
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Enum:
    case Kind::Color: return take(bag.readInt(key, std::get<std::int32_t>(fallback)));
    case Kind::Float: return take(bag.readDouble(key, std::get<double>(fallback)));
    case Kind::String: return take(bag.readString(key, std::get<QString>(fallback)));
    case Kind::Font: return take(bag.readFont(key, std::get<FontValue>(fallback)));
    case Kind::Picture: return take(bag.readPicture(key, std::get<OptionalPicture>(fallback)));
    }
    // Reached only for a kind outside the listed enumerators.
    return fail(QStringLiteral("%1: unknown kind").arg(info.nameString()));
}

void WriteStoredValue(PropertyBag& bag, const PropertyInfo& info, const Value& value, const std::optional<Value>& fallback) {
    const QString key = info.keyString();
    // Pictures go through the bag's own picture write; with no fallback, an empty OptionalPicture
    // is passed as the default.
    if (info.kind == Kind::Picture) {
        bag.writePicture(key, std::get<OptionalPicture>(value), fallback ? std::get<OptionalPicture>(*fallback) : OptionalPicture());
        return;
    }
    auto toStore = [](const Value& v) -> PropertyValue {
        return std::visit(
            [](const auto& x) -> PropertyValue {
                using T = std::decay_t<decltype(x)>;
                // This branch lets the visit cover every alternative of Value; an absent picture
                // becomes a default Picture.
                if constexpr (std::is_same_v<T, OptionalPicture>) return x ? *x : Picture();
                else return x;
            },
            v);
    };
    // With no fallback the bag receives nullopt, so the value is written whatever it is.
    bag.write(key, toStore(value), fallback ? std::optional<PropertyValue>(toStore(*fallback)) : std::nullopt);
}

}  // namespace kelvo
