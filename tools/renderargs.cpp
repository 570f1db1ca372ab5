/*
 * Converts one command-line text into a typed Value according to the kind in a PropertyInfo row,
 * or into an Error that quotes the text, the property name and the accepted forms.
 * ParsePropertyValue switches on the kind. Numeric kinds share the integer helper, and Enum rows
 * named "Sound…" also accept the named slots that soundSlot handles.
 */
#include "renderargs.h"

#include <QRegularExpression>
#include <QStringList>

namespace kelvo {

namespace {

QString nameOf(const PropertyInfo& info) { return QString::fromLatin1(info.name.data(), qsizetype(info.name.size())); }

Error bad(const PropertyInfo& info, const QString& text, const QString& expected) {
    return Error{QStringLiteral("bad value \"%1\" for %2: expected %3").arg(text, nameOf(info), expected)};
}

std::optional<std::int64_t> integer(const QString& text) {
    bool ok = false;
    // Base 0 honours C prefixes, so "0x1F" reads as 31 and a leading 0 means octal. The range runs
    // from the int32 minimum to the uint32 maximum so that colours up to 0xFFFFFFFF pass. Integer
    // callers cut the top half off themselves.
    const qlonglong v = text.trimmed().toLongLong(&ok, 0);
    if (!ok || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return v;
}

// Sound slots are sparse, so they are named rather than listed.
std::optional<std::int32_t> soundSlot(const QString& text) {
    // Anchored and case-insensitive, so "Sound_Custom1" matches but "sound_3x" does not. Digits
    // are range-checked below because the pattern accepts any count.
    static const QRegularExpression pattern(QStringLiteral("^sound_(none|custom1|custom2|\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QString what = match.captured(1).toLower();
    if (what == QLatin1String("none")) return 0;
    if (what == QLatin1String("custom1")) return 98;
    if (what == QLatin1String("custom2")) return 99;
    const int n = what.toInt();
    // Only 1 to 10 are valid, so "sound_11" gives nullopt and the caller goes on to its error.
    return n >= 1 && n <= 10 ? std::optional<std::int32_t>(n) : std::nullopt;
}

}  // namespace

Result<Value> ParsePropertyValue(const PropertyInfo& info, const QString& text) {
    switch (info.kind) {
    case Kind::Bool: {
        const QString t = text.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1")) return Value(true);
        if (t == QLatin1String("false") || t == QLatin1String("0")) return Value(false);
        return bad(info, text, QStringLiteral("True, False, 1 or 0"));
    }
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Enum: {
        // A number wins over a member name. A value above the int32 maximum, such as 3000000000,
        // is not taken here and falls through to the name and slot checks, which then fail.
        if (auto v = integer(text); v && *v <= std::numeric_limits<std::int32_t>::max()) return Value(std::int32_t(*v));
        // A member's index in the row's list is its value, so the third name yields 2. Trimmed
        // text is compared without regard to case.
        for (std::size_t i = 0; i < info.members.size(); ++i)
            if (text.trimmed().compare(QLatin1String(info.members[i].data(), qsizetype(info.members[i].size())), Qt::CaseInsensitive) == 0)
                return Value(std::int32_t(i));
        if (info.name.starts_with("Sound") && info.kind == Kind::Enum)
            if (auto slot = soundSlot(text)) return Value(*slot);
        QStringList names;
        for (auto m : info.members) names << QString::fromLatin1(m.data(), qsizetype(m.size()));
        // Rows without members report that only a whole number fits.
        return bad(info, text, names.isEmpty() ? QStringLiteral("a whole number") : QStringLiteral("a number or one of ") + names.join(QStringLiteral(", ")));
    }
    case Kind::Color: {
        static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})$"));
        if (const auto m = hex.match(text.trimmed()); m.hasMatch()) {
            // The captured text is always six hex digits, so this cannot fail. "#FF8000" splits
            // into 255, 128 and 0.
            const uint rgb = m.captured(1).toUInt(nullptr, 16);
            return Value(Rgb(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF));
        }
        // Going through uint32 keeps the bit pattern, so 4294967295 is stored as -1.
        if (auto v = integer(text)) return Value(std::int32_t(std::uint32_t(*v)));
        return bad(info, text, QStringLiteral("a colour number or #RRGGBB"));
    }
    case Kind::Float: {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok) return bad(info, text, QStringLiteral("a number"));
        return Value(v);
    }
    case Kind::String: return Value(text);
    case Kind::Picture: {
        auto picture = LoadPicture(text);
        if (!picture) return Error{QStringLiteral("cannot use \"%1\" for %2: %3").arg(text, nameOf(info), picture.error())};
        return Value(OptionalPicture(*picture));
    }
    case Kind::Font: {
        const QStringList parts = text.split(QLatin1Char(','));
        FontValue font;
        font.name = parts.value(0).trimmed();
        bool ok = parts.size() >= 2;
        if (ok) font.size = parts[1].trimmed().toDouble(&ok);
        // A size that is missing, unparsable, zero or negative rejects the whole value.
        if (!ok || font.name.isEmpty() || font.size <= 0) return bad(info, text, QStringLiteral("Name,size[,Bold][,Italic][,Underline][,Strikeout]"));
        // "Arial, 12, Bold, Italic" sets both flags. Repeating a flag has no extra effect, and any
        // other word fails the value.
        for (const QString& flag : parts.mid(2)) {
            const QString f = flag.trimmed().toLower();
            if (f == QLatin1String("bold")) font.bold = true;
            else if (f == QLatin1String("italic")) font.italic = true;
            else if (f == QLatin1String("underline")) font.underline = true;
            else if (f == QLatin1String("strikeout")) font.strikeout = true;
            else return bad(info, text, QStringLiteral("Bold, Italic, Underline or Strikeout after the size"));
        }
        return Value(font);
    }
    }
    // Reached only for a kind that none of the cases above handles.
    return bad(info, text, QStringLiteral("a value"));
}

}  // namespace kelvo
