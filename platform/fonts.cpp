#include "fonts.h"

#include "color.h"

#include <array>
#include <utility>

namespace kelvo {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 6> kSubstitutes{{
    // The old dialog faces are narrow grotesques: Liberation Sans keeps their width, so designed
    // labels still fit where they were placed.
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
}};

}  // namespace

void InstallFontSubstitutes() {
    static const bool installed = [] {
        for (const auto& [face, installedFace] : kSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(installedFace));
        return true;
    }();
    (void)installed;
}

QString SubstituteFamily(const QString& designedFace) {
    for (const auto& [face, installedFace] : kSubstitutes)
        if (designedFace.compare(QLatin1String(face), Qt::CaseInsensitive) == 0) return QString::fromLatin1(installedFace);
    return designedFace;
}

QFont MakeFont(const FontValue& value) {
    InstallFontSubstitutes();
    QFont font(SubstituteFamily(value.name));
    font.setPixelSize(std::max(1, RoundEven(value.size * 96.0 / 72.0)));
    font.setBold(value.bold);
    font.setItalic(value.italic);
    font.setUnderline(value.underline);
    font.setStrikeOut(value.strikeout);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont HostFont(const FontValue& value) {
    QFont font = MakeFont(value);
    // The face as designed first: Qt draws with the first family it has, which is the installed one.
    if (font.family() != value.name) font.setFamilies({value.name, font.family()});
    return font;
}

FontValue FontValueOf(const QFont& font) {
    FontValue value;
    value.name = font.family();
    value.size = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
    value.bold = font.bold();
    value.italic = font.italic();
    value.underline = font.underline();
    value.strikeout = font.strikeOut();
    return value;
}

}  // namespace kelvo
