// The resources looked up here are test-only files compiled in under ":/kelvo" (see
// make_runtime_fixtures.cpp); the real skins and sounds are tested with their generators.
#include "resources.h"

#include "runtime_fixtures.h"

#include <gtest/gtest.h>

using namespace kelvo;

// All three spellings must reach the same compiled-in fixture. Matching pixel (0, 0) against
// `kRle8Pixels[0]` shows that the RLE8 data was decoded, not just the header read.
TEST(Resources, BitmapNamesIgnoreCase) {
    for (const char* name : {"AQUA0", "aqua0", "Aqua0"}) {
        const auto picture = LoadResourceBitmap(QLatin1String(name));
        ASSERT_TRUE(picture.ok()) << qPrintable(picture.error());
        EXPECT_EQ(picture->kind(), Picture::Kind::Bitmap);
        EXPECT_EQ(picture->image().size(), QSize(4, 2));
        EXPECT_EQ(picture->image().pixel(0, 0), fixtures::kRle8Pixels[0]);
    }
}

TEST(Resources, CustomDataAndCursorsById) {
    const auto data = LoadCustomResource(7);
    ASSERT_TRUE(data.ok()) << qPrintable(data.error());
    // The length 12 is given explicitly so that the embedded zero bytes are kept. A plain C-string
    // would end at the first zero.
    EXPECT_EQ(*data, QByteArray("RIFF\x04\0\0\0WAVE", 12));

    const auto cursor = LoadResourceCursor(101);
    ASSERT_TRUE(cursor.ok()) << qPrintable(cursor.error());
    EXPECT_EQ(cursor->kind(), Picture::Kind::Cursor);
    EXPECT_EQ(cursor->hotSpot(), fixtures::kCursorHotSpot);
}

TEST(Resources, IconGroupHoldsEverySize) {
    const auto icon = LoadResourceIcon("app");
    ASSERT_TRUE(icon.ok()) << qPrintable(icon.error());
    EXPECT_EQ(icon->availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}}));
    // The expected value is opaque blue, written as 0xAARRGGBB.
    EXPECT_EQ(icon->pixmap(48).toImage().pixel(10, 10), 0xFF0000FFu);
}

TEST(Resources, MissingOrWrongResourcesNameWhatWasAsked) {
    // Each error names the resource as it was asked for and the path that was tried. Cursor 102
    // exists but fails to decode. The icon "Main" is looked up under an upper-cased file name,
    // while the message keeps the caller's spelling.
    const std::pair<QString, const char*> cases[] = {
        {LoadResourceBitmap("NOSUCH").error(), "bitmap \"NOSUCH\" is not among the resources (looked for :/kelvo/bitmap/NOSUCH.bmp)"},
        {LoadCustomResource(8).error(), "custom resource 8 is not among the resources (looked for :/kelvo/custom/8.wav)"},
        {LoadResourceCursor(99).error(), "cursor 99 is not among the resources (looked for :/kelvo/cursor/99.cur)"},
        {LoadResourceCursor(102).error(), ":/kelvo/cursor/102.cur is not a cursor"},
        {LoadResourceIcon("Main").error(), "icon \"Main\" is not among the resources (looked for :/kelvo/icon/MAIN.ico)"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, QLatin1String(want));
}
