// Writes the reference's page of property tables: for each control, every row of its table with the
// typed accessors the row gives the control, its kind, store key, values, limits and members. It
// reads the very tables the controls are built from, so the page cannot drift from them.
//
//   kelvo_property_pages OUTPUT.md

#include "frameproperties.h"
#include "pickerproperties.h"
#include "properties.h"
#include "scrollerproperties.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <string_view>

namespace {

using namespace kelvo;

// The getter and setter names of one row, as spelled in its row list.
struct Accessors {
    std::string_view getter, setter;
};
using AccessorMap = std::map<std::string_view, Accessors>;

// The getter and setter names of every row, from the same row lists the accessors are made of.
#define KELVO_DOC_ACCESSORS(id, getter, setter, ...) {#id, {#getter, #setter}},
// Keys and values view string literals produced by stringising, so they stay valid for the
// program's whole life. writeTable looks rows up by their name; a row that is not found gets an
// empty accessor cell.
const AccessorMap kButtonAccessors{KELVO_BUTTON_PROPERTIES(KELVO_DOC_ACCESSORS)};
const AccessorMap kFrameAccessors{KELVO_FRAME_PROPERTIES(KELVO_DOC_ACCESSORS)};
const AccessorMap kScrollerAccessors{KELVO_SCROLLER_PROPERTIES(KELVO_DOC_ACCESSORS)};
const AccessorMap kPickerAccessors{KELVO_COLORPICKER_PROPERTIES(KELVO_DOC_ACCESSORS)};
#undef KELVO_DOC_ACCESSORS

// Converts with an explicit length, so a view that is not zero-terminated is read only up to its
// size.
QString text(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// A table cell: Markdown's column bar and Doxygen's command characters are escaped.
QString cell(QString s) {
    // Backslashes are doubled first; done later, this step would also double the backslashes the
    // next two lines add. For example, a|b becomes a\|b, and a\|b becomes a\\\|b.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('|'), QLatin1String("\\|"));
    s.replace(QLatin1Char('@'), QLatin1String("\\@"));
    // Turns < into an entity so that neither Markdown nor Doxygen reads it as the start of a tag.
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return s;
}

// Names for the Kind column; a value outside the listed cases falls through to an empty string.
QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Bool: return QStringLiteral("bool");
    case Kind::Int16: return QStringLiteral("16-bit integer");
    case Kind::Int32: return QStringLiteral("32-bit integer");
    case Kind::Float: return QStringLiteral("real");
    case Kind::Color: return QStringLiteral("colour");
    case Kind::String: return QStringLiteral("text");
    case Kind::Picture: return QStringLiteral("picture");
    case Kind::Font: return QStringLiteral("font");
    case Kind::Enum: return QStringLiteral("enumeration");
    }
    return {};
}

// Text for a special first or default value. None gives an empty string, although valueText
// returns before calling this with None.
QString specialName(Special special) {
    switch (special) {
    case Special::None: return {};
    case Special::AmbientFont: return QStringLiteral("the host's font");
    case Special::EmptyPicture: return QStringLiteral("empty picture");
    case Special::AbsentPicture: return QStringLiteral("no picture");
    case Special::HandCursor: return QStringLiteral("hand cursor");
    }
    return {};
}

// A special value replaces the stored value; otherwise the variant is tested one alternative at a
// time, and an unmatched one gives an empty cell.
QString valueText(const PropertyInfo& info, const Value& value, Special special) {
    if (special != Special::None) return specialName(special);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
        if (info.kind == Kind::Color) {
            // A colour with kSystemColorFlag set is named by its low byte; any other colour prints
            // as eight hex digits. The quint32 cast keeps a minus sign out of the hex.
            if ((*i & kSystemColorFlag) != 0) return QStringLiteral("system colour %1").arg(*i & 0xFF);
            // toUpper also turns the prefix into 0X, so it is put back to 0x. For example, the
            // scroller's 0x00C9AFA5 formats as 0x00c9afa5, which becomes 0X00C9AFA5 and then
            // 0x00C9AFA5.
            return QStringLiteral("0x%1").arg(quint32(*i), 8, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x"));
        }
        // An enumeration value that indexes its member list prints with the member's name, for
        // example 1 (name). Negative or out-of-range values print as bare numbers.
        if (!info.members.empty() && *i >= 0 && std::size_t(*i) < info.members.size())
            return QStringLiteral("%1 (%2)").arg(*i).arg(text(info.members[std::size_t(*i)]));
        return QString::number(*i);
    }
    // Real values keep ten significant digits.
    if (const double* d = std::get_if<double>(&value)) return QString::number(*d, 'g', 10);
    if (const QString* s = std::get_if<QString>(&value)) return QStringLiteral("\"%1\"").arg(*s);
    if (std::holds_alternative<FontValue>(value)) return QStringLiteral("default font");
    if (const OptionalPicture* p = std::get_if<OptionalPicture>(&value)) return p->has_value() ? QStringLiteral("picture") : QStringLiteral("no picture");
    return {};
}

// Ranged rows print lo to hi, and Int16 rows add the 16-bit note, so a ranged Int16 row reads, for
// example, 0 to 100, 16 bits.
QString limitsText(const PropertyInfo& info) {
    QStringList parts;
    if (info.has(prop::Ranged)) parts << QStringLiteral("%1 to %2").arg(info.lo).arg(info.hi);
    if (info.kind == Kind::Int16) parts << QStringLiteral("16 bits");
    return parts.join(QLatin1String(", "));
}

// Each flag that is set adds its note in this fixed order. The scroller's Enabled row, flagged
// NoRedraw, NotInitialised and Elsewhere, reads no redraw, a new control keeps its own, because
// Elsewhere adds no note.
QString notesText(const PropertyInfo& info) {
    QStringList notes;
    if (info.has(prop::Ranged)) notes << (info.kind == Kind::Float ? QStringLiteral("rounded, clamped") : QStringLiteral("clamped"));
    if (info.has(prop::Translated)) notes << QStringLiteral("system colours stored as RGB");
    if (info.has(prop::NoRedraw)) notes << QStringLiteral("no redraw");
    if (info.has(prop::NotInitialised)) notes << QStringLiteral("a new control keeps its own");
    if (info.has(prop::Length)) notes << QStringLiteral("scales with the screen");
    return notes.join(QLatin1String(", "));
}

// Fonts and pictures have no Qt property; the others do, named as the row.
bool hasQtProperty(Kind kind) { return kind != Kind::Font && kind != Kind::Picture; }

// Writes one Doxygen section containing a Markdown table. The header and separator rows must keep
// nine columns to match every data row.
template <typename Id>
void writeTable(QTextStream& out, const QString& anchor, const QString& title, const QString& className,
                const QString& tableFunction, const PropertyTable<Id>& table, const AccessorMap& accessors) {
    out << "\\section " << anchor << ' ' << title << "\n\n";
    out << "\\ref " << className << ", from `" << tableFunction << "()`: " << table.size()
        << " properties in the order the property store reads and writes them.\n\n";
    out << "| Property | Getter, setter | Kind | Store key | New control | Store default | Limits | Notes | Members |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    // Rows are written in the table's own iteration order, which the intro line calls store order.
    for (const PropertyInfo& info : table) {
        const auto found = accessors.find(info.name);
        const QString names = found == accessors.end()
            ? QString()
            : QStringLiteral("`%1()`, `%2()`").arg(text(found->second.getter), text(found->second.setter));
        QStringList members;
        // Members are listed as index and name, numbered the same way valueText numbers them.
        for (std::size_t i = 0; i < info.members.size(); ++i) members << QStringLiteral("%1 %2").arg(i).arg(text(info.members[i]));
        // The name, accessors, store key, both values and the members go through cell. Kind,
        // limits and notes are built here from fixed text and numbers, so they are not escaped.
        out << "| " << cell(info.nameString()) << (hasQtProperty(info.kind) ? "" : " (no Qt property)") << " | " << cell(names)
            << " | " << kindName(info.kind) << " | `" << cell(info.keyString()) << "` | "
            << cell(valueText(info, info.first, info.firstSpecial)) << " | "
            << cell(valueText(info, info.storeDefault, info.defaultSpecial)) << " | " << limitsText(info) << " | "
            << notesText(info) << " | " << cell(members.join(QLatin1String(", "))) << " |\n";
    }
    out << '\n';
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the file cannot be opened or writing fails, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.md\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    // Truncate makes a rerun replace the page, and Text mode converts line endings where the
    // platform needs it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(&file);
    out << "\\page properties Property tables\n\n"
           "Each control declares its properties once, as a table of rows. Every row gives the control a "
           "getter and a setter (the setter returns a kelvo::Status that says why a value was refused), a "
           "Qt property of the row's name with a change signal named after it (`CaptionChanged` for "
           "`Caption`; fonts and pictures have none), and an entry in the property store under its key. "
           "A control's generic `property()` and `setProperty()` reach the same rows by the control's "
           "`Prop` enumeration, and kelvo::KelvoControl::propertyRows() lists them at run time.\n\n"
           "*New control* is what a new control starts with (kelvo::KelvoControl::InitProperties); "
           "*store default* is what reading a store without the key gives and what writing leaves out. "
           "*Limits* apply to every set: a value beyond them is clamped, and a 16-bit value beyond 16 bits "
           "is refused. An enumeration's members are listed by value; a setter takes the number or the "
           "member.\n\n";
    writeTable(out, QStringLiteral("properties_button"), QStringLiteral("KelvoClick"), QStringLiteral("kelvo::KelvoClick"),
               QStringLiteral("kelvo::ButtonProperties"), ButtonProperties(), kButtonAccessors);
    writeTable(out, QStringLiteral("properties_frame"), QStringLiteral("KelvoFrame"), QStringLiteral("kelvo::KelvoFrame"),
               QStringLiteral("kelvo::frame::Properties"), frame::Properties(), kFrameAccessors);
    writeTable(out, QStringLiteral("properties_scroller"), QStringLiteral("KelvoScrollerV"), QStringLiteral("kelvo::KelvoScrollerV"),
               QStringLiteral("kelvo::scroller::Properties"), scroller::Properties(), kScrollerAccessors);
    writeTable(out, QStringLiteral("properties_picker"), QStringLiteral("KelvoColorPicker"), QStringLiteral("kelvo::KelvoColorPicker"),
               QStringLiteral("kelvo::colorpicker::Properties"), colorpicker::Properties(), kPickerAccessors);
    out.flush();
    // QTextStream buffers its output, so write errors show only after a flush; both the stream's
    // status and the file's own flush are checked.
    if (out.status() != QTextStream::Ok || !file.flush()) {
        std::fprintf(stderr, "%s: writing %s failed\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
