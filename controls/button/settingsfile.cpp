// The button's settings file: its look as 62 lines of ANSI text, one value a line, no keys (UTF-8
// after a byte-order mark when a name holds characters the code page lacks). The line order is the whole format, so it lives in one table; each line's type comes from the
// property table's kind.

#include "kelvoclick.h"
#include "textfile.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// What a line holds: a property, or one attribute of the surface font (the Font property).
enum class Field { Property, FontName, FontSize, FontBold };

struct Line {
    Field field;
    Prop id;
};

constexpr Line P(Prop id) { return {Field::Property, id}; }

// Alphabetical by property name, except that the gradient colours run Down, Normal, Over; then
// the caption colour, the font and the mask colour.
constexpr std::array<Line, 62> kLines{
    P(Prop::Alpha), P(Prop::AlphaValue), P(Prop::ArrowColor), P(Prop::ArrowDirection), P(Prop::ArrowPosition),
    P(Prop::ArrowShow), P(Prop::ArrowSize), P(Prop::ArrowSplit), P(Prop::AutoSize), P(Prop::BorderColor),
    P(Prop::BorderSize), P(Prop::BorderStyle), P(Prop::ButtonIconPos), P(Prop::ButtonIconShow), P(Prop::ButtonIconSize),
    P(Prop::ButtonStyle), P(Prop::CaptionAlignment), P(Prop::CaptionAutoAlign), P(Prop::CaptionShadow),
    P(Prop::CaptionShadowColor), P(Prop::CustomPic), P(Prop::DoubleClickEnable), P(Prop::Effects), P(Prop::EnableEffects),
    P(Prop::Fade), P(Prop::FadeDelay), P(Prop::GradientDown1), P(Prop::GradientDown2), P(Prop::GradientNormal1),
    P(Prop::GradientNormal2), P(Prop::GradientOver1), P(Prop::GradientOver2), P(Prop::GradientStyle), P(Prop::RoundBorder),
    P(Prop::RoundHeight), P(Prop::RoundSizeAuto), P(Prop::RoundWidth), P(Prop::Settings), P(Prop::SettingsFile),
    P(Prop::Sound), P(Prop::SoundClick), P(Prop::SoundCustom1), P(Prop::SoundCustom2), P(Prop::SoundDown), P(Prop::SoundIn),
    P(Prop::SoundOut), P(Prop::SoundUp), P(Prop::Texture), P(Prop::TextureAlpha), P(Prop::TextureSize), P(Prop::TextureType),
    P(Prop::Tint), P(Prop::TintBright), P(Prop::TintColor), P(Prop::TintType), P(Prop::UpMotion), P(Prop::UserDrag),
    P(Prop::CaptionColor), {Field::FontName, Prop::Font}, {Field::FontSize, Prop::Font}, {Field::FontBold, Prop::Font},
    P(Prop::MaskColor),
};

// Whatever a file holds, the button reads at most this much of it.
constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// Font sizes a font can be drawn at. Larger ones would have the caption laid out in glyphs
// millions of pixels high; such a line leaves the size as it was, like any value out of range.
constexpr double kLargestFontSize = 2048;

QString framed(bool negative, const QString& digits) {
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

QString formatInteger(std::int64_t value) { return framed(value < 0, QString::number(value < 0 ? -value : value)); }

// The decimal digits of a magnitude, in positional form without an exponent, as few as give its
// value to at most seven significant digits.
QString formatFloat(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[32];
    // to_chars ignores the process locale, so the separator is always ".".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 6);
    if (ec != std::errc()) return framed(false, QStringLiteral("0"));
    const std::string text(buffer, end);  // d.dddddde±x
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return framed(false, QStringLiteral("0"));

    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        out = digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(exponent) + 1) + '.' + digits.substr(std::size_t(exponent) + 1);
    }
    return framed(value < 0, QString::fromStdString(out));
}

// A font size keeps at most four decimals, as font sizes always have.
QString formatFontSize(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 4);
    if (ec != std::errc()) return framed(false, QStringLiteral("0"));
    std::string text(buffer, end);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return framed(value < 0 && text != "0", QString::fromStdString(text));
}

QString formatBool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A line break would split one value over two lines and shift every later line, so each break
// becomes a space.
QString formatString(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString formatValue(Kind kind, const Value& value) {
    switch (kind) {
    case Kind::Bool: return formatBool(std::get<bool>(value));
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Enum:
    case Kind::Color: return formatInteger(std::get<std::int32_t>(value));
    case Kind::Float: return formatFloat(std::get<double>(value));
    case Kind::String: return formatString(std::get<QString>(value));
    case Kind::Font:
    case Kind::Picture: break;
    }
    return QString();
}

// "True" or "False" in any case, or a number (non-zero is true); anything else is no Boolean.
std::optional<bool> readBool(const QString& line) {
    const QString text = line.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    return LeadingNumber(text) != 0;
}

// The line's leading number rounded ties to even, or nothing when it does not fit the field.
std::optional<std::int32_t> readInteger(const QString& line, Kind kind) {
    const double rounded = std::nearbyint(LeadingNumber(line));
    const bool narrow = kind == Kind::Int16;
    const double lo = narrow ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const double hi = narrow ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
    if (!(rounded >= lo && rounded <= hi)) return std::nullopt;
    return std::int32_t(rounded);
}

// Floats are single precision in the file's world; a number beyond that range does not fit.
std::optional<double> readFloat(const QString& line) {
    const double value = LeadingNumber(line);
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return value;
}

}  // namespace

Status KelvoClick::SaveButtonSettings(const QString& fileName) const {
    if (fileName.isEmpty()) return ok();
    const FontValue& font = buttonFont();
    QStringList lines;
    for (const Line& line : kLines) {
        switch (line.field) {
        case Field::Property: lines << formatValue(InfoOf(line.id).kind, property(line.id)); break;
        case Field::FontName: lines << formatString(font.name); break;
        case Field::FontSize: lines << formatFontSize(font.size); break;
        case Field::FontBold: lines << formatBool(font.bold); break;
        }
    }
    // Windows-1252 as other programs expect it; a file or font name the code page cannot hold
    // makes the whole file UTF-8 instead, so that name is not lost (the loader knows both).
    return WriteTextLines(fileName, lines);
}

Status KelvoClick::LoadButtonSettings(const QString& fileName) {
    if (fileName.isEmpty()) return ok();
    // A file that cannot be read changes nothing: filling every field from an empty text would
    // wipe the button's look for a mistyped name.
    const auto read = ReadTextLines(fileName, kMaxSettingsFileBytes);
    if (!read) return fail(read.error());
    const QStringList& text = *read;

    // A file that ends early sets the fields it holds and leaves the rest as they were, rather
    // than repeating its last line into every remaining field.
    const qsizetype count = std::min<qsizetype>(text.size(), qsizetype(kLines.size()));
    bool fontRead = false;
    for (qsizetype i = 0; i < count; ++i) {
        const Line& line = kLines[std::size_t(i)];
        const QString& t = text[i];
        FontValue& font = std::get<FontValue>(values_[Prop::Font]);
        switch (line.field) {
        case Field::FontName:
            font.name = t;
            fontRead = true;
            continue;
        case Field::FontSize:
            if (auto size = readFloat(t); size && *size > 0 && *size <= kLargestFontSize) font.size = *size;
            continue;
        case Field::FontBold:
            if (auto bold = readBool(t)) font.bold = *bold;
            continue;
        case Field::Property: break;
        }

        const Kind kind = InfoOf(line.id).kind;
        if (line.id == Prop::CaptionColor || line.id == Prop::MaskColor) {
            // These two go through their sets, so the caption label and the shape follow them.
            if (auto colour = readInteger(t, kind)) (void)setProperty(line.id, Value(*colour));
            continue;
        }
        // The rest are stored as read, without the sets' rounding, clamping or colour
        // translation, and without redrawing; the fade timer keeps the interval of the last
        // FadeDelay set.
        switch (kind) {
        case Kind::Bool:
            if (auto b = readBool(t)) assign(line.id, *b);
            break;
        case Kind::Int16:
        case Kind::Int32:
        case Kind::Enum:
        case Kind::Color:
            if (auto i = readInteger(t, kind)) assign(line.id, *i);
            break;
        case Kind::Float:
            if (auto f = readFloat(t)) assign(line.id, *f);
            break;
        case Kind::String: assign(line.id, t); break;
        case Kind::Font:
        case Kind::Picture: break;
        }
    }
    // A font read from the file is the button's own from now on.
    if (fontRead) adoptFont(&std::get<FontValue>(values_[Prop::Font]));
    (void)LoadStyle(buttonStyle());
    redrawNormal();
    return ok();
}

}  // namespace kelvo
