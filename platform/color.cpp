#include "color.h"

#include <array>
#include <charconv>
#include <string>
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// The classic desktop's default system colours, by index, as RGB triples. Index 25 has no
// colour. A fixed table keeps every face identical on every desktop, which tests and the
// settings files written on one machine and read on another rely on.
struct SysEntry {
    int r, g, b;
    bool defined = true;
};
constexpr std::array<SysEntry, 31> kSystemColors{{
    {200, 200, 200},        // 0 scroll bar
    {0, 0, 0},              // 1 desktop
    {153, 180, 209},        // 2 active caption
    {191, 205, 219},        // 3 inactive caption
    {240, 240, 240},        // 4 menu
    {255, 255, 255},        // 5 window
    {100, 100, 100},        // 6 window frame
    {0, 0, 0},              // 7 menu text
    {0, 0, 0},              // 8 window text
    {0, 0, 0},              // 9 caption text
    {180, 180, 180},        // 10 active border
    {244, 247, 252},        // 11 inactive border
    {171, 171, 171},        // 12 application workspace
    {0, 120, 215},          // 13 highlight
    {255, 255, 255},        // 14 highlight text
    {240, 240, 240},        // 15 button face
    {160, 160, 160},        // 16 button shadow
    {109, 109, 109},        // 17 grey text
    {0, 0, 0},              // 18 button text
    {0, 0, 0},              // 19 inactive caption text
    {255, 255, 255},        // 20 button highlight
    {105, 105, 105},        // 21 3D dark shadow
    {227, 227, 227},        // 22 3D light
    {0, 0, 0},              // 23 tool tip text
    {255, 255, 225},        // 24 tool tip background
    {0, 0, 0, false},       // 25 unused
    {0, 102, 204},          // 26 hot-tracked item
    {185, 209, 234},        // 27 active caption gradient
    {215, 228, 242},        // 28 inactive caption gradient
    {51, 153, 255},         // 29 menu highlight
    {240, 240, 240},        // 30 menu bar
}};

}  // namespace

std::optional<OleColor> SystemColor(int index) {
    if (index < 0 || index >= int(kSystemColors.size()) || !kSystemColors[index].defined) return std::nullopt;
    const auto& e = kSystemColors[index];
    return Rgb(e.r, e.g, e.b);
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
    return int(std::nearbyint(value));  // the default rounding mode rounds ties to even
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
