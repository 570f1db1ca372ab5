/*
 * Tests PropertyBag, a keyed store whose values are written with write or writePicture and an
 * optional default, turned into text by toText or saveFile, parsed back by fromText or loadFile,
 * and read with typed read calls. Each test builds a bag, passes it through text or a file, and
 * compares keys, order and values. Same compares doubles bit for bit. ExpectSameBag applies Same
 * to every key, and Parse unwraps a parse result. Error tests check that messages start with, or
 * contain, a line number and a reason. Corpus tests run the parser over external files found under
 * the root given by KELVO_CORPORA_OR_SKIP.
 */
#include "propertybag.h"

#include "corpora.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <limits>

using kelvo::FontValue;
using kelvo::OptionalPicture;
using kelvo::Picture;
using kelvo::PropertyBag;
using kelvo::PropertyValue;

namespace {

// Value equality that also holds for NaN and tells 0.0 from -0.0, as an exact round trip must.
bool Same(const PropertyValue& a, const PropertyValue& b) {
    // Only doubles are compared by bit pattern: NaN equals itself here although NaN == NaN is
    // false, and 0.0 differs from -0.0 although 0.0 == -0.0 is true. When b holds another type, y
    // is null and the result is false.
    if (const auto* x = std::get_if<double>(&a)) {
        const auto* y = std::get_if<double>(&b);
        return y && std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
    }
    // For other types the variant's own equality is used, which is false whenever the two hold
    // different alternatives.
    return a == b;
}

void ExpectSameBag(const PropertyBag& got, const PropertyBag& want) {
    // Keys are compared as ordered lists, so a round trip must also keep write order. The
    // assertion stops the test before the loop dereferences find for a key that got lacks.
    ASSERT_EQ(got.keys(), want.keys());
    // The key is streamed into the failure message so a mismatch names the property.
    for (const QString& key : want.keys()) EXPECT_TRUE(Same(*got.find(key), *want.find(key))) << qPrintable(key);
}

PropertyBag Parse(const QString& text) {
    auto bag = PropertyBag::fromText(text);
    EXPECT_TRUE(bag.ok()) << qPrintable(bag.error());
    // On a parse failure an empty bag is returned, so the calling test goes on with the failure
    // already recorded and does not touch an error result's value.
    return bag.ok() ? std::move(bag).value() : PropertyBag();
}

Picture TestPicture(Picture::Kind kind, bool alpha, QPoint hotSpot = {}) {
    // Builds a 5 by 3 image whose channels vary by position. For example, pixel (4, 2) is
    // qRgba(200, 180, 7, 240) with alpha, and its alpha is 255 without it. The default hot spot is
    // (0, 0).
    QImage image(5, 3, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgba(x * 50, y * 90, 7, alpha ? x * 60 : 255));
    return Picture(image, kind, hotSpot);
}

template <typename T>
QString ErrorOf(const kelvo::Result<T>& result) {
    // Gives a success a fixed placeholder, so comparing it against an expected message fails
    // readably instead of reading error() from a success.
    return result.ok() ? QStringLiteral("(no error)") : result.error();
}

QString TempPath(const QTemporaryDir& dir, const char* name) { return dir.filePath(QLatin1String(name)); }

}  // namespace

// Pins the exact text: strings quoted with escapes, True capitalised, reals always with a decimal
// point (75.0), a font listing only the styles that are set, an empty Picture(), and lines in
// write order.
TEST(PropertyBagText, WritesTheDocumentedForm) {
    PropertyBag bag;
    bag.write("Caption", QStringLiteral("&Kelvo \"Click\"\n"), std::nullopt);
    bag.write("Enabled", true, std::nullopt);
    bag.write("CaptionColor", std::int32_t(16777215), std::nullopt);
    bag.write("FadeDelay", 75.0, std::nullopt);
    bag.write("Ratio", 0.1, std::nullopt);
    bag.write("Font", FontValue{"MS Sans Serif", 8.25, true, true, true, true}, std::nullopt);
    bag.write("PlainFont", FontValue{"Arial", 10, false, false, false, false}, std::nullopt);
    bag.write("PicNormal", Picture(), std::nullopt);
    // This key contains " = ", so it must be written quoted for the reader to find where the key
    // ends.
    bag.write("Key = odd", std::int32_t(-1), std::nullopt);
    EXPECT_EQ(bag.toText(),
              "Caption = \"&Kelvo \\\"Click\\\"\\n\"\n"
              "Enabled = True\n"
              "CaptionColor = 16777215\n"
              "FadeDelay = 75.0\n"
              "Ratio = 0.1\n"
              "Font = Font(\"MS Sans Serif\", 8.25, Bold, Italic, Underline, Strikeout)\n"
              "PlainFont = Font(\"Arial\", 10.0)\n"
              "PicNormal = Picture()\n"
              "\"Key = odd\" = -1\n");
}

// Keys and values are chosen to collide with the syntax: a leading U+FEFF, comment and separator
// characters, line breaks, quotes, padding, an empty key, and the numeric extremes of both number
// types.
TEST(PropertyBagText, EveryTypeRoundTripsExactlyThroughTextAndFile) {
    PropertyBag bag;
    const std::pair<QString, PropertyValue> values[] = {
        {QStringLiteral(u"\uFEFFFirst"), std::int32_t(7)},  // must not pass for a byte-order mark
        {"True", true},
        {"False", false},
        {"Zero", std::int32_t(0)},
        {"IntMin", std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max()},
        {"Tenth", 0.1},
        {"Third", 1.0 / 3.0},
        {"NegativeZero", -0.0},
        {"Huge", 1.7976931348623157e308},
        {"Tiny", std::numeric_limits<double>::denorm_min()},
        {"Whole", 1e22},
        {"Inf", std::numeric_limits<double>::infinity()},
        {"MinusInf", -std::numeric_limits<double>::infinity()},
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"Empty", QString()},
        {"Escapes", QStringLiteral("\"quoted\" back\\slash \\n\r\n\ttab # not a comment = not a key")},
        {"Unicode", QStringLiteral(u"Grüße 日本語 \U0001F600 \u2028 \u0085 \x01\x7f")},
        {"Blanks", QStringLiteral("  padded  ")},
        {"DefaultFont", FontValue{}},
        {"FullFont", FontValue{QStringLiteral("Odd \"name\", with ) and ,"), 0.1, true, false, true, false}},
        {"NoPicture", Picture()},
        {"Bitmap", TestPicture(Picture::Kind::Bitmap, false)},
        {"AlphaBitmap", TestPicture(Picture::Kind::Bitmap, true)},
        {"Icon", TestPicture(Picture::Kind::Icon, true)},
        {"Cursor", TestPicture(Picture::Kind::Cursor, true, {4, 2})},
        {QStringLiteral(" padded key "), std::int32_t(1)},
        {QStringLiteral("#hash"), std::int32_t(2)},
        {QStringLiteral("a = b"), std::int32_t(3)},
        {QStringLiteral("line\nbreak"), std::int32_t(4)},
        {QStringLiteral("\"quoted\""), std::int32_t(5)},
        {QString(), std::int32_t(6)},
    };
    // A null default means nothing is omitted, so every listed value must come back.
    for (const auto& [key, value] : values) bag.write(key, value, std::nullopt);

    const auto fromText = PropertyBag::fromText(bag.toText());
    ASSERT_TRUE(fromText.ok()) << qPrintable(fromText.error());
    ExpectSameBag(*fromText, bag);

    QTemporaryDir dir;
    const QString path = TempPath(dir, "store.txt");
    ASSERT_TRUE(bag.saveFile(path).ok());
    const auto fromFile = PropertyBag::loadFile(path);
    ASSERT_TRUE(fromFile.ok()) << qPrintable(fromFile.error());
    ExpectSameBag(*fromFile, bag);
    // Reloading the saved file must also give back identical text, so the file form and the text
    // form agree exactly.
    EXPECT_EQ(fromFile->toText(), bag.toText());
}

// Tolerates a leading byte-order mark, CRLF and lone CR line ends, blank and comment lines,
// padding, a trailing comment, lowercase true, a tab, a plus sign, spaces inside Font(...), and a
// real with no leading digit: -.5e1 is -5.0.
TEST(PropertyBagText, AcceptsHandEditedLayout) {
    const PropertyBag bag = Parse(QStringLiteral("\uFEFF# written by hand\r\n"
                                                 "\r\n"
                                                 "   Enabled=true   # trailing comment\r"
                                                 "Size =\t+12\n"
                                                 "Scale = -.5e1\n"
                                                 "Font = Font( \"Arial\" , 9 , Italic )\n"));
    EXPECT_EQ(bag.keys(), QStringList({"Enabled", "Size", "Scale", "Font"}));
    EXPECT_TRUE(*bag.readBool("Enabled", false));
    EXPECT_EQ(*bag.readInt("Size", 0), 12);
    EXPECT_EQ(std::get<double>(*bag.find("Scale")), -5.0);
    // A font size written as 9 reads back as 9.0, and only the listed Italic style is set.
    EXPECT_EQ(*bag.readFont("Font", {}), (FontValue{"Arial", 9.0, false, true, false, false}));
}

TEST(PropertyBagText, MalformedLinesNameTheLineAndTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"A = 1\nB = \"open", "line 2: unterminated string"},
        {"A = 1\n\n# note\nB = Bogus", "line 4: unknown value \"Bogus\""},
        {"A = 1\rA = 2", "line 2: duplicate key \"A\" (first on line 1)"},
        {"A 1", "line 1: expected \"Key = value\""},
        {" = 1", "line 1: missing key"},
        {"A =   # nothing", "line 1: missing value"},
        {"A = 2147483648", "line 1: integer 2147483648 is out of the 32-bit range"},
        {"A = 1e999", "line 1: real number 1e999 is out of range"},
        {"A = 1 2", "line 1: unexpected text after the value"},
        {"A = 12abc", "line 1: unknown token \"12abc\""},
        {"A = 1.2.3", "line 1: unknown token"},
        {"A = \"x\\q\"", "line 1: unknown escape \"\\q\""},
        {"A = \"x\" \"y\"", "line 1: unexpected text"},
        {"P = Picture(Bitmap, 0, 0, \"!!!!\")", "line 1: picture data is not valid base64"},
        {"P = Picture(Bitmap, 0, 0, \"aGVsbG8=\")", "line 1: picture data is not a valid PNG image"},
        {"P = Picture(Sprite, 0, 0, \"\")", "line 1: unknown picture kind \"Sprite\""},
        {"P = Picture(Cursor, 1.5, 0, \"\")", "line 1: expected the hot spot x as an integer"},
        {"P = Picture(", "line 1: unknown picture kind"},
        {"F = Font(\"Arial\", 8, Heavy)", "line 1: unknown font style \"Heavy\""},
        {"F = Font(\"Arial\")", "line 1: expected ',' after the font name"},
        {"F = Font(Arial, 8)", "line 1: expected the font name as a string"},
        {"F = Font(\"Arial\", 8", "line 1: expected ',' or ')' in a font"},
    };
    for (const auto& [text, message] : cases) {
        const auto bag = PropertyBag::fromText(QString::fromUtf8(text));
        ASSERT_FALSE(bag.ok()) << text;
        EXPECT_TRUE(bag.error().startsWith(QString::fromUtf8(message))) << text << " gave " << qPrintable(bag.error());
    }
}

// A value equal to its default is not stored, and a missing key reads back as the default the
// caller passes.
TEST(PropertyBag, DefaultsAreOmittedAndOrderIsKept) {
    PropertyBag bag;
    bag.write("Caption", QStringLiteral("Kelvo"), PropertyValue(QStringLiteral("Kelvo")));
    bag.write("Width", std::int32_t(300), PropertyValue(std::int32_t(100)));
    bag.write("Enabled", false, PropertyValue(true));
    bag.write("Height", std::int32_t(60), std::nullopt);
    EXPECT_FALSE(bag.contains("Caption"));
    EXPECT_EQ(bag.keys(), QStringList({"Width", "Enabled", "Height"}));

    // Rewriting keeps the key's place; writing the default removes it.
    bag.write("Width", std::int32_t(400), PropertyValue(std::int32_t(100)));
    bag.write("Enabled", true, PropertyValue(true));
    EXPECT_EQ(bag.keys(), QStringList({"Width", "Height"}));

    // A null picture with a null default stores nothing. Picture() equal to a Picture() default is
    // omitted. Picture() against a null default is kept, so an empty picture is not the same as no
    // picture.
    bag.writePicture("Picture", std::nullopt, std::nullopt);
    bag.writePicture("Icon", Picture(), Picture());
    bag.writePicture("Shown", Picture(), std::nullopt);
    EXPECT_EQ(bag.keys(), QStringList({"Width", "Height", "Shown"}));
    bag.writePicture("Shown", std::nullopt, std::nullopt);
    EXPECT_FALSE(bag.contains("Shown"));

    const PropertyBag loaded = Parse(bag.toText());
    EXPECT_EQ(*loaded.readString("Caption", "Kelvo"), "Kelvo");
    EXPECT_EQ(*loaded.readInt("Width", 100), 400);
    EXPECT_TRUE(*loaded.readBool("Enabled", true));
    EXPECT_EQ(*loaded.readFont("Font", FontValue{}), FontValue{});
    EXPECT_EQ(*loaded.readPicture("Picture", std::nullopt), std::nullopt);
    EXPECT_EQ(*loaded.readPicture("Icon", Picture()), OptionalPicture(Picture()));
}

TEST(PropertyBag, ReadsConvertAmongNumbersAndRejectOtherTypes) {
    PropertyBag bag;
    bag.write("True", true, std::nullopt);
    bag.write("Five", std::int32_t(5), std::nullopt);
    bag.write("Zero", std::int32_t(0), std::nullopt);
    bag.write("TwoAndHalf", 2.5, std::nullopt);
    bag.write("ThreeAndHalf", 3.5, std::nullopt);
    bag.write("Big", 1e20, std::nullopt);
    bag.write("Small", -1e20, std::nullopt);
    bag.write("NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt);
    bag.write("Text", QStringLiteral("5"), std::nullopt);
    bag.write("Font", FontValue{}, std::nullopt);
    bag.write("Picture", Picture(), std::nullopt);

    // A true Boolean reads as -1, both as an integer and as a real.
    EXPECT_EQ(*bag.readInt("True", 0), -1);
    EXPECT_EQ(*bag.readDouble("True", 0), -1.0);
    EXPECT_TRUE(*bag.readBool("Five", false));
    EXPECT_FALSE(*bag.readBool("Zero", true));
    EXPECT_TRUE(*bag.readBool("TwoAndHalf", false));
    EXPECT_EQ(*bag.readDouble("Five", 0), 5.0);
    // Reals become integers by rounding half to even (2.5 gives 2, 3.5 gives 4) and are clamped to
    // the 32-bit range. NaN gives 0, not the default of 7.
    EXPECT_EQ(*bag.readInt("TwoAndHalf", 0), 2);
    EXPECT_EQ(*bag.readInt("ThreeAndHalf", 0), 4);
    EXPECT_EQ(*bag.readInt("Big", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(*bag.readInt("Small", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(*bag.readInt("NaN", 7), 0);

    // Only numbers and Booleans convert into each other. A string holding "5" is still refused,
    // and each message names the key, the stored type and the requested type.
    const std::pair<QString, const char*> failures[] = {
        {ErrorOf(bag.readInt("Text", 0)), "property \"Text\" holds a string, not an integer"},
        {ErrorOf(bag.readDouble("Text", 0)), "property \"Text\" holds a string, not a real number"},
        {ErrorOf(bag.readBool("Font", false)), "property \"Font\" holds a font, not a Boolean"},
        {ErrorOf(bag.readString("Five", "")), "property \"Five\" holds an integer, not a string"},
        {ErrorOf(bag.readFont("Picture", {})), "property \"Picture\" holds a picture, not a font"},
        {ErrorOf(bag.readPicture("TwoAndHalf", std::nullopt)), "property \"TwoAndHalf\" holds a real number, not a picture"},
    };
    for (const auto& [got, want] : failures) EXPECT_EQ(got, QLatin1String(want));
}

// Every load failure must name the file's path and a reason; parse errors inside a file also carry
// the line number.
TEST(PropertyBagFile, BadFilesFailWithAReason) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(TempPath(dir, name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile sparse(TempPath(dir, "huge.txt"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // resize makes a 17 MiB file without writing data, and loadFile rejects it as too large.
    ASSERT_TRUE(sparse.resize(17LL * 1024 * 1024));
    sparse.close();
    QByteArray noise;
    // Fills the buffer with bytes from 0 to 250 that are not UTF-8. For example, i = 0 gives 13
    // and i = 1 gives 7932 % 251 = 151.
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 251);

    const std::pair<QString, const char*> cases[] = {
        {TempPath(dir, "absent.txt"), "No such file"},
        {dir.path(), "not an ordinary file"},
        {sparse.fileName(), "too large"},
        {write("latin1.txt", "A = 1\nCaption = \"Caf\xe9\"\n"), "line 2: not UTF-8 text"},
        {write("noise.txt", noise), "not UTF-8 text"},
        {write("bad.txt", "A = 1\nB = ?\n"), "line 2: unknown token"},
    };
    for (const auto& [path, reason] : cases) {
        const auto bag = PropertyBag::loadFile(path);
        ASSERT_FALSE(bag.ok()) << qPrintable(path);
        EXPECT_TRUE(bag.error().contains(path)) << qPrintable(bag.error());
        EXPECT_TRUE(bag.error().contains(QLatin1String(reason))) << qPrintable(bag.error());
    }
    // saveFile does not create missing folders, so saving into one fails.
    EXPECT_FALSE(PropertyBag().saveFile(TempPath(dir, "missing-folder/store.txt")).ok());
}

TEST(PropertyBagFile, SaveReplacesTheWholeFile) {
    QTemporaryDir dir;
    const QString path = TempPath(dir, "store.txt");
    PropertyBag big;
    for (int i = 0; i < 50; ++i) big.write(QStringLiteral("Key%1").arg(i), std::int32_t(i), std::nullopt);
    ASSERT_TRUE(big.saveFile(path).ok());
    PropertyBag small;
    small.write("Only", true, std::nullopt);
    // Saving the one-line bag over the 50-line file must leave only its own line behind, with
    // nothing left from the earlier file.
    ASSERT_TRUE(small.saveFile(path).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Only = True\n");
}

TEST(PropertyBagCorpus, IniFilesNeverCrashTheParser) {
    KELVO_CORPORA_OR_SKIP(root);
    int files = 0;
    QDirIterator it(root + "/inih-tests", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        const auto bag = PropertyBag::loadFile(path);
        if (!bag.ok()) {
            EXPECT_TRUE(bag.error().contains(path)) << qPrintable(bag.error());
        }
    }
    // Requiring more than 5 files makes sure the corpus was actually found and read.
    EXPECT_GT(files, 5);
}

TEST(PropertyBagCorpus, NaughtyStringsRoundTripAsKeysAndValues) {
    KELVO_CORPORA_OR_SKIP(root);
    QFile file(root + "/naughty-strings/blns.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_GT(lines.size(), 500);

    PropertyBag bag;
    QSet<QString> seen;
    for (const QString& line : lines) {
        // Fed as a line of a store, a naughty string may be rejected but must not break the parser.
        (void)PropertyBag::fromText(line);
        // A repeated line would only rewrite the same key, so each distinct line is written once.
        if (seen.contains(line)) continue;
        seen.insert(line);
        // Each line serves as both key and value with no default, so it must survive quoting as
        // either one.
        bag.write(line, line, std::nullopt);
    }
    QTemporaryDir dir;
    const QString path = TempPath(dir, "naughty.txt");
    ASSERT_TRUE(bag.saveFile(path).ok());
    const auto loaded = PropertyBag::loadFile(path);
    ASSERT_TRUE(loaded.ok()) << qPrintable(loaded.error());
    ExpectSameBag(*loaded, bag);
}
