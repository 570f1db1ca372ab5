#pragma once
// Colour values and the numeric helpers every control shares.

#include "kelvoexport.h"

#include <QColor>
#include <QEvent>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo {

/// A colour value as hosts and stored files hold it: 0x00BBGGRR, or a system-colour index with
/// the high bit set. Kept signed, as stored values may be negative numbers.
using OleColor = std::int32_t;

/// The high bit that marks a colour value as a system-colour index.
inline constexpr OleColor kSystemColorFlag = static_cast<OleColor>(0x80000000u);

///@{
/// Channel split with truncating division, exactly as stored values expect (a negative value
/// yields the channels of its two's complement bytes shifted by the truncation).
constexpr int RedOf(OleColor c) { return c & 0xFF; }
constexpr int GreenOf(OleColor c) { return (c / 256) & 0xFF; }
constexpr int BlueOf(OleColor c) { return (c / 65536) & 0xFF; }
///@}

/// A colour value from red, green and blue (each taken modulo 256).
constexpr OleColor Rgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

/// Whether a colour value is a system-colour index rather than an RGB value.
constexpr bool IsSystemColor(OleColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u; }

/// The RGB value of a system colour index (button face 15, button shadow 16, window text 8, ...),
/// or nothing for an index the table does not define.
KELVO_EXPORT std::optional<OleColor> SystemColor(int index);

///@{
/// Where system colours come from: a fixed table of the classic desktop's colours (the default), or,
/// when following, the current colours of the application's palette, each index from the palette
/// role that plays its part. Switching sends every widget a SystemColorsChangeEvent(); a Kelvo
/// control then draws again, as it does when the application's palette changes while following.
KELVO_EXPORT void SetSystemColorsFollowPalette(bool follow);
KELVO_EXPORT bool SystemColorsFollowPalette();
KELVO_EXPORT QEvent::Type SystemColorsChangeEvent();
///@}

/// Plain values translate to themselves (high byte 0); system colours through the table;
/// anything else, or a system index without an entry, fails.
KELVO_EXPORT std::optional<OleColor> TranslateColor(OleColor c);

///@{
/// Between OleColor (0x00BBGGRR) and Qt's 0xAARRGGBB, opaque. System colours must be translated first.
constexpr QRgb ToQRgb(OleColor c) { return 0xFF000000u | (unsigned(RedOf(c)) << 16) | (unsigned(GreenOf(c)) << 8) | unsigned(BlueOf(c)); }
constexpr OleColor FromQRgb(QRgb q) { return Rgb(qRed(q), qGreen(q), qBlue(q)); }
inline QColor ToQColor(OleColor c) { return QColor::fromRgb(ToQRgb(c)); }
///@}

/// The value held within [lower, upper].
constexpr int Clamp(int value, int lower, int upper) { return value > upper ? upper : value < lower ? lower : value; }
/// The value held within a byte's range, 0 to 255.
constexpr int ClampByte(int value) { return Clamp(value, 0, 255); }

/// The one rounding used wherever a real number becomes an integer: nearest, ties to even.
/// Saturates at the 32-bit range; NaN gives 0.
KELVO_EXPORT int RoundEven(double value);

/// The number at the start of a text: blanks, tabs and line feeds are skipped anywhere before
/// and inside it; then an optional sign, digits, a decimal point with digits and an exponent are
/// read up to the first other character. No number gives 0.
KELVO_EXPORT double LeadingNumber(std::string_view text);
/// The same for a Qt string.
KELVO_EXPORT double LeadingNumber(const QString& text);

}  // namespace kelvo
