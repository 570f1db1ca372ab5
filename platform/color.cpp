#include "color.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <array>
#include <charconv>
#include <string>
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// The classic desktop's default system colours, by index, as RGB triples, and the colour of the
// application's palette that plays the same part. Index 25 has no colour. The fixed colours are
// the default: they keep every face identical on every desktop, which tests and the settings
// files written on one machine and read on another rely on. The palette's are for hosts that want
// the controls to match the desktop's scheme (a dark one, say), and are read when asked for, so a
// changed palette shows at the next redraw.
struct SysEntry {
    int r, g, b;
    bool defined;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr std::array<SysEntry, 31> kSystemColors{{
    {200, 200, 200, true, QPalette::Active, QPalette::Midlight},        // 0 scroll bar
    {0, 0, 0, true, QPalette::Active, QPalette::Shadow},                // 1 desktop
    {153, 180, 209, true, QPalette::Active, QPalette::Highlight},       // 2 active caption
    {191, 205, 219, true, QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {240, 240, 240, true, QPalette::Active, QPalette::Window},          // 4 menu
    {255, 255, 255, true, QPalette::Active, QPalette::Base},            // 5 window
    {100, 100, 100, true, QPalette::Active, QPalette::Shadow},          // 6 window frame
    {0, 0, 0, true, QPalette::Active, QPalette::WindowText},            // 7 menu text
    {0, 0, 0, true, QPalette::Active, QPalette::Text},                  // 8 window text
    {0, 0, 0, true, QPalette::Active, QPalette::HighlightedText},       // 9 caption text
    {180, 180, 180, true, QPalette::Active, QPalette::Mid},             // 10 active border
    {244, 247, 252, true, QPalette::Active, QPalette::Window},          // 11 inactive border
    {171, 171, 171, true, QPalette::Active, QPalette::Mid},             // 12 application workspace
    {0, 120, 215, true, QPalette::Active, QPalette::Highlight},         // 13 highlight
    {255, 255, 255, true, QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {240, 240, 240, true, QPalette::Active, QPalette::Button},          // 15 button face
    {160, 160, 160, true, QPalette::Active, QPalette::Dark},            // 16 button shadow
    {109, 109, 109, true, QPalette::Disabled, QPalette::WindowText},    // 17 grey text
    {0, 0, 0, true, QPalette::Active, QPalette::ButtonText},            // 18 button text
    {0, 0, 0, true, QPalette::Inactive, QPalette::HighlightedText},     // 19 inactive caption text
    {255, 255, 255, true, QPalette::Active, QPalette::Light},           // 20 button highlight
    {105, 105, 105, true, QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {227, 227, 227, true, QPalette::Active, QPalette::Midlight},        // 22 3D light
    {0, 0, 0, true, QPalette::Active, QPalette::ToolTipText},           // 23 tool tip text
    {255, 255, 225, true, QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
    {0, 0, 0, false, QPalette::Active, QPalette::NoRole},               // 25 unused
    {0, 102, 204, true, QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {185, 209, 234, true, QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {215, 228, 242, true, QPalette::Inactive, QPalette::Highlight},     // 28 inactive caption gradient
    {51, 153, 255, true, QPalette::Active, QPalette::Highlight},        // 29 menu highlight
    {240, 240, 240, true, QPalette::Active, QPalette::Window},          // 30 menu bar
}};

bool followPalette = false;

}  // namespace

std::optional<OleColor> SystemColor(int index) {
    if (index < 0 || index >= int(kSystemColors.size()) || !kSystemColors[index].defined) return std::nullopt;
    const auto& e = kSystemColors[index];
    // The palette exists only with an application; before one and after it the fixed colours stand in.
    if (followPalette && QGuiApplication::instance()) return FromQRgb(QGuiApplication::palette().color(e.group, e.role).rgb());
    return Rgb(e.r, e.g, e.b);
}

bool SystemColorsFollowPalette() { return followPalette; }

QEvent::Type SystemColorsChangeEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void SetSystemColorsFollowPalette(bool follow) {
    if (follow == followPalette) return;
    followPalette = follow;
    // Every face drawn with a system colour was drawn with the other source: each widget is told,
    // and the controls among them draw again.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(SystemColorsChangeEvent());
        QCoreApplication::sendEvent(widget, &changed);
    }
}

std::optional<OleColor> TranslateColor(OleColor c) {
    const auto u = static_cast<std::uint32_t>(c);
    if ((u & 0xFF000000u) == 0) return c;
    if (IsSystemColor(c)) {
        const std::uint32_t index = u & 0x00FFFFFFu;
        if (index > 0xFFFF) return std::nullopt;
        return SystemColor(int(index));
    }
    return std::nullopt;
}

int RoundEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return int(std::rint(value));  // the default rounding mode rounds ties to even
}

double LeadingNumber(std::string_view text) {
    // Skipped characters are dropped first, so "1 2" reads as 12, as typed number texts expect.
    std::string s;
    s.reserve(text.size());
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') s.push_back(ch);

    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool any = false;
    for (; digit(i); ++i) any = true;
    if (i < s.size() && s[i] == '.')
        for (++i; digit(i); ++i) any = true;
    if (!any) return 0;
    std::string number = s.substr(0, i);

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exponent += s[k++];
        if (digit(k)) {
            for (; digit(k); ++k) exponent += s[k];
            number += exponent;
        }
    }
    // from_chars is correctly rounded and, unlike strtod, ignores the process locale.
    const char* first = number.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string::npos;
        const double magnitude = tiny ? 0.0 : HUGE_VAL;
        return (*first == '-') ? -magnitude : magnitude;
    }
    (void)end;
    return value;
}

double LeadingNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return LeadingNumber(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace kelvo
