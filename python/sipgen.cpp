// Writes the SIP declarations of the controls' typed accessors, change signals and enumerations
// from the same property tables the C++ accessors are expanded from, so the Python module can
// never list a property the library does not have, or miss one it has.
//
//   kelvo-sipgen enums OUT.sip                 the enumerations the tables name
//   kelvo-sipgen CONTROL TEMPLATE.sip OUT.sip  a class's declarations with its rows filled in
//
// CONTROL is button, frame, scroller or picker. In the template the line holding @ACCESSORS@ becomes
// the getters and setters, the line holding @CHANGE_SIGNALS@ the change signals.

#include "frameproperties.h"
#include "pickerproperties.h"
#include "properties.h"
#include "scrollerproperties.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Row {
    std::string id, getter, setter, kind, list;
    std::span<const std::string_view> members;
};

#define KELVO_SIPGEN_ROW(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    Row{#id, #getter, #setter, #kind, #list, std::span<const std::string_view>(list::names)},

const std::vector<Row> kButton{KELVO_BUTTON_PROPERTIES(KELVO_SIPGEN_ROW)};
const std::vector<Row> kFrame{KELVO_FRAME_PROPERTIES(KELVO_SIPGEN_ROW)};
const std::vector<Row> kScroller{KELVO_SCROLLER_PROPERTIES(KELVO_SIPGEN_ROW)};
const std::vector<Row> kPicker{KELVO_COLORPICKER_PROPERTIES(KELVO_SIPGEN_ROW)};

struct Control {
    const char* name;
    const char* header;  // where its enumerations are declared
    const std::vector<Row>* rows;
};
const Control kControls[] = {
    {"button", "properties.h", &kButton},
    {"frame", "frameproperties.h", &kFrame},
    {"scroller", "scrollerproperties.h", &kScroller},
    {"picker", "pickerproperties.h", &kPicker},
};

// QWidget's own methods of the same name would be hidden by a row's accessor (a row named Enabled
// has setEnabled), and with them what every Qt program expects of a widget; such an accessor is
// left out, and the row stays reachable through setProperty().
const std::set<std::string> kQWidgetNames{"setEnabled", "setFont", "font", "setVisible", "setHidden", "isEnabled"};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.front() == ':' || s.front() == ' ')) s.erase(s.begin());
    return s;
}

// The Python and SIP name of an enumeration, and the C++ alias the module header declares for it.
std::string enumName(const Row& row) {
    const std::string list = trimmed(row.list);
    return list.substr(list.rfind("::") + 2);
}

void accessors(std::ostream& out, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        const bool listed = !r.members.empty();
        const bool skipGetter = kQWidgetNames.count(r.getter) != 0, skipSetter = kQWidgetNames.count(r.setter) != 0;
        auto setter = [&](const std::string& type, const std::string& call) {
            if (skipSetter) return;
            out << "    void " << r.setter << "(" << type << " value);\n%MethodCode\n        sipIsErr = kelvoFailed(sipCpp->"
                << r.setter << "(" << call << "));\n%End\n";
        };
        out << "    // " << r.id << "\n";
        if (listed) {
            const std::string e = enumName(r);
            if (!skipGetter)
                out << "    SIP_PYOBJECT " << r.getter << "() const /TypeHint=\"Union[" << e << ", int]\"/;\n%MethodCode\n"
                    << "        sipRes = kelvoEnumOut(sipCpp->" << r.getter << "(), sipType_" << e << ", " << r.members.size()
                    << ");\n%End\n";
            setter(e, "std::int32_t(a0)");
            setter("int", "std::int32_t(a0)");
        } else if (r.kind == "Bool") {
            if (!skipGetter) out << "    bool " << r.getter << "() const;\n";
            setter("bool", "a0");
        } else if (r.kind == "Int16" || r.kind == "Int32" || r.kind == "Enum") {
            if (!skipGetter) out << "    int " << r.getter << "() const;\n";
            setter("int", "std::int32_t(a0)");
        } else if (r.kind == "Float") {
            if (!skipGetter) out << "    double " << r.getter << "() const;\n";
            setter("double", "a0");
        } else if (r.kind == "String") {
            if (!skipGetter) out << "    QString " << r.getter << "() const;\n";
            setter("const QString&", "*a0");
        } else if (r.kind == "Color") {
            // The stored value, 0x00BBGGRR, or a system colour's 0x800000nn, as an unsigned number.
            if (!skipGetter)
                out << "    unsigned int " << r.getter << "() const;\n%MethodCode\n        sipRes = static_cast<std::uint32_t>(sipCpp->"
                    << r.getter << "());\n%End\n";
            if (!skipSetter) {
                // A number first: it is the store's 0x00BBGGRR, not the 0xAARRGGBB a QColor takes.
                out << "    void " << r.setter << "(long long value);\n%MethodCode\n        std::int32_t colour;\n"
                    << "        sipIsErr = kelvoColourIn(a0, colour) || kelvoFailed(sipCpp->" << r.setter << "(colour));\n%End\n";
                setter("const QColor&", "kelvo::FromQRgb(a0->rgb())");
            }
        } else if (r.kind == "Font") {
            if (!skipGetter)
                out << "    QFont " << r.getter << "() const;\n%MethodCode\n        sipRes = new QFont(kelvoFontOut(sipCpp->" << r.getter
                    << "()));\n%End\n";
            setter("const QFont&", "kelvoFontIn(*a0)");
        } else if (r.kind == "Picture") {
            // The picture's image; a null QImage when there is none. A null image sets the empty picture.
            if (!skipGetter)
                out << "    QImage " << r.getter << "() const;\n%MethodCode\n        const kelvo::OptionalPicture& p = sipCpp->" << r.getter
                    << "();\n        sipRes = new QImage(p ? p->image() : QImage());\n%End\n";
            setter("const QImage&", "kelvo::OptionalPicture(kelvo::Picture(*a0))");
        } else {
            std::cerr << "kelvo-sipgen: row " << r.id << " has a kind it does not know: " << r.kind << "\n";
            std::exit(1);
        }
    }
}

// Fonts and pictures have no Qt property, so no change signal of their own.
void changeSignals(std::ostream& out, const std::vector<Row>& rows) {
    for (const Row& r : rows)
        if (r.kind != "Font" && r.kind != "Picture") out << "    void " << r.id << "Changed();\n";
}

void enums(std::ostream& out) {
    std::set<std::string> seen;
    std::ostringstream aliases, decls;
    for (const Control& c : kControls)
        for (const Row& r : *c.rows) {
            if (r.members.empty() || !seen.insert(enumName(r)).second) continue;
            const std::string e = enumName(r);
            aliases << "using " << e << " = " << trimmed(r.list) << "::Member;\n";
            decls << "enum class " << e << " /BaseType=IntEnum/\n{\n";
            for (std::string_view m : r.members) decls << "    " << m << ",\n";
            decls << "};\n\n";
        }
    out << "// Generated by kelvo-sipgen from the controls' property tables.\n\n%ModuleHeaderCode\n";
    for (const Control& c : kControls) out << "#include <" << c.header << ">\n";
    out << aliases.str() << "%End\n\n" << decls.str();
}

std::string readAll(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "kelvo-sipgen: cannot read " << path << "\n";
        std::exit(1);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::ostringstream out;
    const char* target = nullptr;
    if (argc == 3 && std::string_view(argv[1]) == "enums") {
        enums(out);
        target = argv[2];
    } else if (argc == 4) {
        const Control* control = nullptr;
        for (const Control& c : kControls)
            if (c.name == std::string_view(argv[1])) control = &c;
        if (!control) {
            std::cerr << "kelvo-sipgen: unknown control " << argv[1] << "\n";
            return 2;
        }
        std::istringstream in(readAll(argv[2]));
        for (std::string line; std::getline(in, line);) {
            if (line.find("@ACCESSORS@") != std::string::npos) accessors(out, *control->rows);
            else if (line.find("@CHANGE_SIGNALS@") != std::string::npos) changeSignals(out, *control->rows);
            else out << line << "\n";
        }
        target = argv[3];
    } else {
        std::cerr << "usage: kelvo-sipgen enums OUT.sip | kelvo-sipgen button|frame|scroller|picker TEMPLATE.sip OUT.sip\n";
        return 2;
    }
    // Written only when it changed, so sip-build does not run again for nothing.
    const std::string text = out.str();
    {
        std::ifstream old(target);
        std::ostringstream s;
        if (old) s << old.rdbuf();
        if (old && s.str() == text) return 0;
    }
    std::ofstream file(target);
    file << text;
    return file ? 0 : 1;
}
