/*
 * Unit tests for the colour helpers: rounding that sends ties to the even neighbour and saturates
 * outside the int range, clamping, a lenient leading-number parser, splitting and packing colour
 * values, system-colour translation and the Qt pixel conversions. Each test runs a case table and
 * streams the failing input after the expectation, so a failure names the case that broke.
 */
#include "color.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kelvo;

TEST(RoundEven, TiesGoToEven) {
    // 2.5 → 2 but 3.5 → 4 shows ties going to the even neighbour; 1e12 and -1e12 saturate at the
    // int limits, and NaN gives 0.
    const struct { double in; int out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
        {-0.4, 0}, {1e12, std::numeric_limits<int>::max()}, {-1e12, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundEven(c.in), c.out) << c.in;
}

TEST(Clamp, LimitsBothWays) {
    EXPECT_EQ(Clamp(250, 0, 100), 100);
    EXPECT_EQ(Clamp(-300, -255, 255), -255);
    EXPECT_EQ(Clamp(7, 1, 1000), 7);
    // ClampByte is checked against the plain 0..255 formula for every value from -300 to 300.
    for (int v = -300; v <= 300; ++v) EXPECT_EQ(ClampByte(v), v < 0 ? 0 : v > 255 ? 255 : v);
}

TEST(LeadingNumber, ReadsUpToTheFirstOtherCharacter) {
    // Spaces inside the digits are skipped ("1 2 3" gives 123), 'd' works as an exponent ("3d2"
    // gives 300), and an unfinished exponent stops before the 'e' ("1e+" gives 1).
    const struct { const char* text; double value; } cases[] = {
        {"12abc", 12}, {" -1.5e2x", -150}, {"abc", 0}, {"", 0}, {"300", 300}, {"\t\n 42", 42},
        {"1 2 3", 123}, {"+7", 7}, {"-", 0}, {".5", 0.5}, {"5.", 5}, {"1e", 1}, {"1e+", 1}, {"2E3", 2000},
        {"1.2.3", 1.2}, {"Gradient = 13", 0}, {"3d2", 300}, {"-0", 0}, {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(std::string_view(c.text)), c.value) << c.text;
    // An exponent beyond the double range gives infinity, not an error or zero.
    EXPECT_TRUE(std::isinf(LeadingNumber(std::string_view("9e999"))));
}

TEST(Color, ChannelsOfSignedValuesTruncate) {
    // The expected channels follow the code's own split, not the bytes of the value: -1 gives red
    // 255 but green and blue 0.
    const struct { OleColor c; int r, g, b; } cases[] = {
        {0x0016E360, 0x60, 0xE3, 0x16},  // the default tint colour, RGB(96, 227, 22)
        {0x00FFFFFF, 255, 255, 255},
        {0, 0, 0, 0},
        // Division truncates toward zero, so negative values do not split like their bytes.
        {-1, 255, 0, 0},
        {-256, 0, 255, 0},
        {-257, 255, 255, 0},
        {static_cast<OleColor>(0x80000012u), 0x12, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RedOf(c.c), c.r) << c.c;
        EXPECT_EQ(GreenOf(c.c), c.g) << c.c;
        EXPECT_EQ(BlueOf(c.c), c.b) << c.c;
    }
    // 96 + 227·256 + 22·65536 = 96 + 58112 + 1441792 = 1500000, the packed value the tint tests
    // use.
    EXPECT_EQ(Rgb(96, 227, 22), 1500000);
}

TEST(Color, TranslatesPlainAndSystemValues) {
    // A plain value passes through unchanged; kSystemColorFlag with an index looks the index up;
    // an index without a colour, an index above the range, or other high bits give an empty
    // result.
    EXPECT_EQ(TranslateColor(0x00123456), 0x00123456);
    EXPECT_EQ(TranslateColor(kSystemColorFlag | 5), Rgb(255, 255, 255));   // window
    EXPECT_EQ(TranslateColor(kSystemColorFlag | 15), Rgb(240, 240, 240));  // button face
    EXPECT_EQ(TranslateColor(kSystemColorFlag | 0x12), Rgb(0, 0, 0));      // button text
    EXPECT_FALSE(TranslateColor(kSystemColorFlag | 25));  // an index with no colour
    EXPECT_FALSE(TranslateColor(kSystemColorFlag | 31));
    EXPECT_FALSE(TranslateColor(kSystemColorFlag | 0x10000));
    EXPECT_FALSE(TranslateColor(0x01000000));  // neither plain nor a system colour
}

TEST(Color, QtConversionsKeepChannels) {
    // ToQRgb adds a fully opaque alpha; FromQRgb drops the alpha, so 0x80 in the top byte leaves
    // no trace.
    EXPECT_EQ(ToQRgb(Rgb(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(FromQRgb(0x80010203u), Rgb(1, 2, 3));
}
