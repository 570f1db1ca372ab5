/*
 * Exercises a hosted button's settings-file save and load, mostly by inspecting and hand-editing
 * the 62 CR LF lines a save writes. Small helpers read and write raw bytes, split and rejoin
 * lines, and snapshot every property so a test can compare the state before and after a call. The
 * tests cover the default layout, a round trip between two buttons, how each kind of value is
 * parsed and written back, the Settings command values (1 loads, 2 saves, 3 resets), failing saves
 * and loads, short files, and text encoding. Some tests change the current folder or the process
 * file-size limit, and one needs an external corpus.
 */
#include "corpora.h"
#include "hosted_button.h"
#include "kelvoclick.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <sys/resource.h>

using namespace kelvo;
using kelvo::test_support::Hosted;

namespace {


// Relative settings names resolve against the current folder; this moves there for one test.
struct InFolder {
    // The member initializer runs before the constructor body, so this holds the folder from
    // before the move, and the destructor returns there even when the test fails.
    QString previous = QDir::currentPath();
    // A failed move is only recorded; the test then carries on in the old folder.
    explicit InFolder(const QString& folder) { EXPECT_TRUE(QDir::setCurrent(folder)); }
    ~InFolder() { QDir::setCurrent(previous); }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, so callers can't tell it from an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT in a void helper returns only from the helper, so the calling test keeps running
    // after a failed write.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The lines of a file, each of which must end in CR LF and hold no other line break.
QList<QByteArray> crlfLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    // Each pass cuts the bytes up to the next CR LF and moves start just past it. For "a\r\nb\r\n"
    // this gives "a" and "b" and leaves start at 6, the size; for "a\r\nb" it gives only "a", and
    // the check below fails.
    for (qsizetype end; (end = bytes.indexOf("\r\n", start)) >= 0; start = end + 2) lines << bytes.mid(start, end - start);
    EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
    // This catches a lone CR or LF left inside a line.
    for (const QByteArray& line : lines) EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << line.constData();
    return lines;
}

QByteArray joinCrlf(const QList<QByteArray>& lines) {
    QByteArray out;
    // The last line gets a terminator too, so rejoining the output of crlfLines gives back the
    // same well-formed bytes.
    for (const QByteArray& line : lines) out += line + "\r\n";
    return out;
}

std::vector<Value> snapshot(const KelvoClick& b) {
    std::vector<Value> values;
    // Values go in ButtonProperties order, and later tests index the result by IdOf, so they rely
    // on the ids counting up in that order.
    for (const PropertyInfo& info : ButtonProperties()) values.push_back(b.property(IdOf(info)));
    return values;
}

// Copies exactly size bytes, so the name needs no terminator.
QString nameOf(const PropertyInfo& info) { return QString::fromLatin1(info.name.data(), qsizetype(info.name.size())); }

// Lines 1 to 57, by property name, in file order.
constexpr std::array<const char*, 57> kStoredInOrder{
    "Alpha", "AlphaValue", "ArrowColor", "ArrowDirection", "ArrowPosition", "ArrowShow", "ArrowSize", "ArrowSplit",
    "AutoSize", "BorderColor", "BorderSize", "BorderStyle", "ButtonIconPos", "ButtonIconShow", "ButtonIconSize",
    "ButtonStyle", "CaptionAlignment", "CaptionAutoAlign", "CaptionShadow", "CaptionShadowColor", "CustomPic",
    "DoubleClickEnable", "Effects", "EnableEffects", "Fade", "FadeDelay", "GradientDown1", "GradientDown2",
    "GradientNormal1", "GradientNormal2", "GradientOver1", "GradientOver2", "GradientStyle", "RoundBorder",
    "RoundHeight", "RoundSizeAuto", "RoundWidth", "Settings", "SettingsFile", "Sound", "SoundClick", "SoundCustom1",
    "SoundCustom2", "SoundDown", "SoundIn", "SoundOut", "SoundUp", "Texture", "TextureAlpha", "TextureSize",
    "TextureType", "Tint", "TintBright", "TintColor", "TintType", "UpMotion", "UserDrag"};

// Integers are written as a sign column, then digits, then a space: 3 becomes " 3 " and -77
// becomes "-77 ".
QByteArray integerLine(std::int64_t v) { return (v < 0 ? "-" : " ") + QByteArray::number(v < 0 ? -v : v) + ' '; }

}  // namespace

TEST(SettingsFile, DefaultButtonLines) {
    Hosted h;
    QTemporaryDir dir;
    const QString path = dir.filePath("default.kcs");
    ASSERT_TRUE(h.button->SaveButtonSettings(path));
    const QList<QByteArray> lines = crlfLines(readAll(path));
    ASSERT_EQ(lines.size(), 62);
    const struct { int line; QByteArray text; } expected[] = {
        {1, "False"}, {2, " 150 "}, {3, " 16777215 "}, {16, " 0 "}, {26, " 75 "}, {36, "True"}, {38, " 0 "},
        {39, "KelvoClick.kcs"}, {42, ""}, {58, " 16777215 "}, {59, "MS Sans Serif"}, {60, " 8.25 "}, {61, "False"}, {62, " 0 "},
    };
    // Entries are numbered from 1, so they index with line - 1.
    for (const auto& e : expected) EXPECT_EQ(lines[e.line - 1], e.text) << "line " << e.line;
}

// Every field a file holds goes from one button to another, in the documented order; what the
// file does not hold stays the receiving button's own.
TEST(SettingsFile, SaveThenLoadCarriesEveryFieldToAnotherButton) {
    // After the load, b must keep its own values for these properties.
    const std::set<Prop> notInFile{Prop::Enabled, Prop::Caption, Prop::PicNormal, Prop::PicOver, Prop::PicDown,
                                   Prop::ButtonIcon, Prop::TextureImage, Prop::MouseIcon, Prop::Shadow, Prop::ShadowColor,
                                   Prop::ShadowSize, Prop::ShadowStyle, Prop::ButtonIconShadow};
    // These are written on the lines after the 57 stored fields. They are excluded from the count
    // and set on their own below.
    const std::set<Prop> ownLines{Prop::Font, Prop::CaptionColor, Prop::MaskColor};
    // Each value is whole so its line can be predicted with integerLine. ShadowSize is absent from
    // the file but still needs a value for the difference check.
    const std::map<Prop, double> floats{{Prop::AlphaValue, 201}, {Prop::ArrowSize, 12}, {Prop::BorderSize, 3},
                                        {Prop::ButtonIconSize, 64}, {Prop::FadeDelay, 33}, {Prop::RoundHeight, 7},
                                        {Prop::RoundWidth, 9}, {Prop::TextureAlpha, 88}, {Prop::TextureSize, 4},
                                        {Prop::ShadowSize, 20}};
    Hosted a, b;
    int stored = 0;
    for (const PropertyInfo& info : ButtonProperties()) {
        const int row = int(IdOf(info));
        // Setting Settings would run a command rather than store a value. Picture and Font kinds
        // are not set in this loop.
        if (IdOf(info) == Prop::Settings || info.kind == Kind::Picture || info.kind == Kind::Font) continue;
        // This counts fields that sit on one of the 57 ordered lines.
        if (!notInFile.contains(IdOf(info)) && !ownLines.contains(IdOf(info))) ++stored;
        Value v;
        switch (info.kind) {
        // Flipping a's current value guarantees it differs from b's default.
        case Kind::Bool: v = !std::get<bool>(a.button->property(IdOf(info))); break;
        // TintBright gets a negative value so the minus-sign column is exercised.
        case Kind::Int16: v = std::int32_t(IdOf(info) == Prop::TintBright ? -77 : 3); break;
        // The value cycles through 1 to 3 by id: id 10 gives 2.
        case Kind::Enum: v = std::int32_t(1 + row % 3); break;
        // Channels scale with the id, so id 4 gives Rgb(12, 20, 28) and the fields get different
        // colours.
        case Kind::Color: v = Rgb(3 * row, 5 * row, 7 * row); break;
        case Kind::Float: v = floats.at(IdOf(info)); break;
        // Each string names its own property, so a value landing on the wrong line shows up in its
        // text.
        case Kind::String: v = QStringLiteral("%1 of A.wav").arg(nameOf(info)); break;
        default: break;
        }
        ASSERT_TRUE(a.button->setProperty(IdOf(info), v)) << info.name;
        // If a value equalled b's default, the check after loading could not tell a carried value
        // from an untouched one.
        ASSERT_NE(a.button->property(IdOf(info)), b.button->property(IdOf(info))) << info.name;
    }
    EXPECT_EQ(stored, 56);  // and Settings, which a save started by hand stores as none
    ASSERT_TRUE(a.button->setButtonFont({"Liberation Serif", 10.5, true, true, false, false}));
    ASSERT_TRUE(a.button->setCaptionColor(OleColor(0x80000012u)));
    ASSERT_TRUE(a.button->setMaskColor(OleColor(0x80000005u)));
    // This is compared after the load for the fields the file does not hold.
    const std::vector<Value> bBefore = snapshot(*b.button);

    QTemporaryDir dir;
    const QString path = dir.filePath("a.kcs");
    ASSERT_TRUE(a.button->SaveButtonSettings(path));
    const QList<QByteArray> lines = crlfLines(readAll(path));
    ASSERT_EQ(lines.size(), 62);
    for (std::size_t i = 0; i < kStoredInOrder.size(); ++i) {
        const PropertyInfo* info = FindProperty(kStoredInOrder[i]);
        ASSERT_NE(info, nullptr) << kStoredInOrder[i];
        const Value& v = a.button->property(IdOf(*info));
        // This maps a value to the text a save writes for it. The double branch truncates, which
        // is exact only because every float above is whole. Any other alternative gives "?", which
        // fails the comparison.
        const QByteArray expected = std::visit(
            [](const auto& x) -> QByteArray {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
                else if constexpr (std::is_same_v<T, std::int32_t>) return integerLine(x);
                else if constexpr (std::is_same_v<T, double>) return integerLine(std::int64_t(x));  // whole numbers here
                else if constexpr (std::is_same_v<T, QString>) return x.toLatin1();
                else return "?";
            },
            v);
        EXPECT_EQ(lines[qsizetype(i)], expected) << "line " << i + 1 << " " << kStoredInOrder[i];
    }

    ASSERT_TRUE(b.button->LoadButtonSettings(path));
    for (const PropertyInfo& info : ButtonProperties()) {
        if (IdOf(info) == Prop::Font) continue;
        // Fields outside the file must keep b's earlier value. Every other field, including the
        // two own-line colours, must equal a's. Font is checked field by field below.
        const Value& expected = notInFile.contains(IdOf(info)) ? bBefore[std::size_t(IdOf(info))] : a.button->property(IdOf(info));
        EXPECT_EQ(b.button->property(IdOf(info)), expected) << info.name;
    }
    const FontValue font = b.button->buttonFont();
    EXPECT_EQ(font.name, "Liberation Serif");
    EXPECT_EQ(font.size, 10.5);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);  // the file holds no italic
}

// Each case loads a default file with one line replaced into a button whose TintBright is 9, saves
// it again and compares the line: what was read, in the written form. Unreadable values keep the
// button's own.
TEST(SettingsFile, LinesReadAndWriteBack) {
    const struct { int line; QByteArray in, out; } cases[] = {
        {2, "  7.50000", " 7.5 "},                       // float, shortest form
        {7, "0.12345678", " 0.1234568 "},               // seven significant digits
        {35, "1234567.8", " 1234568 "},
        {37, "-0.000012345678 junk", "-0.00001234568 "},
        {26, " 250 ", " 250 "},                         // FadeDelay: no clamping on load
        {11, "1e39", " 1 "},                             // beyond single precision: unchanged
        {7, "x", " 0 "},                                 // no leading number gives 0
        {53, " 2.5 ", " 2 "},                            // int16, ties to even
        {53, "3.5", " 4 "},
        {53, "-300", "-300 "},                           // no clamping either
        {53, "-32768", "-32768 "},
        {53, "40000", " 9 "},                            // beyond 16 bits: unchanged
        {3, "3000000000", " 16777215 "},                 // beyond 32 bits: unchanged
        {20, "-2147483630", "-2147483630 "},            // a system colour, not translated
        {25, "false", "False"},                          // Booleans: words in any case or numbers
        {25, " 0 ", "False"},
        {1, " 5 ", "True"},
        {1, "-1", "True"},
        {25, "maybe", "True"},                           // neither: unchanged
        {25, "", "True"},
        {42, "  a b  ", "  a b  "},                      // strings: the whole line
        {60, "8.123456", " 8.1235 "},                    // font size: four decimals
        {60, "12", " 12 "},
        {60, "99999", " 8.25 "},                         // no size a font takes: unchanged
        {60, "-3", " 8.25 "},
        {61, " 1 ", "True"},
        {58, "-2147483630", "-2147483630 "},
        {62, "255", " 255 "},
    };
    QTemporaryDir dir;
    // base is written once by a default button, so each input differs from the defaults in only
    // one line.
    const QString base = dir.filePath("base.kcs"), in = dir.filePath("in.kcs"), out = dir.filePath("out.kcs");
    {
        Hosted h;
        // The scope destroys this button before the cases run.
        ASSERT_TRUE(h.button->SaveButtonSettings(base));
    }
    const QList<QByteArray> defaults = crlfLines(readAll(base));
    ASSERT_EQ(defaults.size(), 62);
    for (const auto& c : cases) {
        QList<QByteArray> lines = defaults;
        lines[c.line - 1] = c.in;
        writeAll(in, joinCrlf(lines));
        Hosted h;
        // Without this, a value kept after a failed parse could not be told apart from one that
        // parsed to the default.
        ASSERT_TRUE(h.button->setTintBright(9));
        ASSERT_TRUE(h.button->LoadButtonSettings(in));
        // Only the replaced line is compared; the rest of the output is not checked.
        ASSERT_TRUE(h.button->SaveButtonSettings(out));
        const QList<QByteArray> written = crlfLines(readAll(out));
        ASSERT_EQ(written.size(), 62);
        EXPECT_EQ(written[c.line - 1], c.out) << "line " << c.line << " read from \"" << c.in.constData() << '"';
        if (c.line == 26) {
            // The stored value is checked as well as its text, since a setter might limit what
            // loading does not.
            EXPECT_EQ(h.button->fadeDelay(), 250.0);
        }
    }
}

TEST(SettingsCommand, SaveLoadAndResetRunInOrder) {
    QTemporaryDir dir;
    InFolder here(dir.path());  // the default SettingsFile is a relative name
    const QString path = dir.filePath("KelvoClick.kcs");

    Hosted saver;
    ASSERT_TRUE(saver.button->setTint(true));
    // The spy starts after setTint, so it sees only what the Settings command emits.
    QSignalSpy saved(saver.button, &KelvoClick::PropertyChanged);
    // Command 2 saves to the relative SettingsFile, which resolves to path. Afterwards the
    // property reads back as 0 and exactly one change named "Settings" is emitted.
    ASSERT_TRUE(saver.button->setSettings(2));
    EXPECT_EQ(saver.button->settings(), 0);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), "Settings");
    QList<QByteArray> lines = crlfLines(readAll(path));
    ASSERT_EQ(lines.size(), 62);
    EXPECT_EQ(lines[37], " 2 ");
    EXPECT_EQ(lines[51], "True");

    // Written in a form no save produces, so a second save would show in the bytes.
    lines[51] = "1";
    // If loading acted on the stored 2 and saved again, the padded form would replace these bytes
    // and the comparison below would fail.
    lines[37] = "2";
    const QByteArray handMade = joinCrlf(lines);
    writeAll(path, handMade);
    Hosted loader;
    // Command 1 loads, which turns Tint on from the file.
    ASSERT_TRUE(loader.button->setSettings(1));
    EXPECT_TRUE(loader.button->tint());
    EXPECT_EQ(loader.button->settings(), 0);
    EXPECT_EQ(readAll(path), handMade);

    // A file holding the reset command resets as soon as it is loaded.
    lines[37] = " 3 ";
    writeAll(path, joinCrlf(lines));
    Hosted resetting;
    // The size is moved away from what a reset gives, so the reset shows, while the caption must
    // survive it.
    resetting.button->resize(200, 60);
    ASSERT_TRUE(resetting.button->setCaption("OK"));
    ASSERT_TRUE(resetting.button->setSettings(1));
    EXPECT_FALSE(resetting.button->tint());
    // This is the size a reset gives; the next test expects the same.
    EXPECT_EQ(resetting.button->size(), QSize(81, 33));
    EXPECT_EQ(resetting.button->caption(), "OK");
    EXPECT_EQ(resetting.button->settings(), 0);

    // An empty name neither saves nor loads.
    ASSERT_TRUE(QFile::remove(path));
    // From here, saver keeps the Tint on from its earlier setTint, so a load that did nothing
    // shows up as Tint still true.
    ASSERT_TRUE(saver.button->setSettingsFile(QString()));
    ASSERT_TRUE(saver.button->setSettings(2));
    ASSERT_TRUE(saver.button->setSettings(1));
    EXPECT_TRUE(saver.button->tint());
    // The empty folder shows that command 2 wrote nothing either.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Reset restores style, fade delay, size and SettingsFile, but leaves the caption, caption colour
// and enabled state as they were.
TEST(SettingsCommand, ResetKeepsCaptionColourAndEnabled) {
    Hosted h;
    h.button->resize(200, 60);
    ASSERT_TRUE(h.button->setCaption("OK"));
    ASSERT_TRUE(h.button->setCaptionColor(0x00123456));
    ASSERT_TRUE(h.button->setControlEnabled(false));
    // A name other than the default shows that the reset restores it.
    ASSERT_TRUE(h.button->setSettingsFile("elsewhere.kcs"));
    ASSERT_TRUE(h.button->setButtonStyle(13));
    ASSERT_TRUE(h.button->setFadeDelay(20));
    ASSERT_TRUE(h.button->setSettings(3));
    EXPECT_EQ(h.button->caption(), "OK");
    EXPECT_EQ(h.button->captionColor(), 0x00123456);
    EXPECT_FALSE(h.button->enabled());
    EXPECT_EQ(h.button->size(), QSize(81, 33));
    EXPECT_EQ(h.button->settingsFile(), "KelvoClick.kcs");
    EXPECT_EQ(h.button->buttonStyle(), 0);
    EXPECT_EQ(h.button->fadeDelay(), 75.0);
    EXPECT_EQ(h.button->settings(), 0);
}

// A save that fails part way must not cost the user the file they had.
TEST(SettingsFaults, FailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.kcs");
    const QByteArray old = "an older settings file\r\n";
    writeAll(path, old);
    Hosted h;

    // A file size limit makes the write itself fail after the file is created, even for root.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = previous;
    // 64 bytes is below any full save: the 62 CR LF pairs alone take 124 bytes.
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const Status s = h.button->SaveButtonSettings(path);
    // The limit and handler are restored before any check, so the rest of the run is unaffected.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(s);
    EXPECT_EQ(readAll(path), old);
    // Listing hidden files as well shows that no partial or temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.kcs"});

    // These are a path under a regular file, a path in a missing folder, and the folder itself.
    // None can be written, and each error must name the path.
    for (const QString& bad : {path + "/inside.kcs", dir.filePath("missing/x.kcs"), dir.path()}) {
        const Status r = h.button->SaveButtonSettings(bad);
        ASSERT_FALSE(r) << qPrintable(bad);
        EXPECT_TRUE(r.error().contains(bad)) << qPrintable(r.error());
    }
    EXPECT_EQ(readAll(path), old);
}

TEST(SettingsFaults, UnreadableFileLeavesTheButtonAlone) {
    QTemporaryDir dir;
    const QString large = dir.filePath("large.kcs");
    // 1024 * 1024 / 6 + 1 is 174763 lines of 6 bytes, so the file is 1048578 bytes, just over one
    // mebibyte. The load must refuse it.
    writeAll(large, QByteArray("True\r\n").repeated(1024 * 1024 / 6 + 1));
    const QString damaged = dir.filePath("damaged.kcs");  // announces UTF-8, then is not
    writeAll(damaged, "\xEF\xBB\xBFTrue\r\n 99 \r\n\xE9t\xE9\r\n");
    for (const QString& path : {dir.filePath("missing.kcs"), dir.path(), large, damaged}) {
        Hosted h;
        const auto before = snapshot(*h.button);
        // An unchanged draw count shows that a failed load does not repaint.
        const int draws = h.button->drawCount();
        const Status s = h.button->LoadButtonSettings(path);
        ASSERT_FALSE(s) << qPrintable(path);
        EXPECT_TRUE(s.error().contains(path)) << qPrintable(s.error());
        EXPECT_EQ(snapshot(*h.button), before) << qPrintable(path);
        EXPECT_EQ(h.button->drawCount(), draws);
    }
}

TEST(SettingsFaults, ShortFileChangesOnlyWhatItHolds) {
    QTemporaryDir dir;
    // An empty file loads successfully and changes nothing. Three lines change exactly the first
    // three fields, even though the last line has no CR LF.
    const struct { QByteArray bytes; std::set<Prop> changed; } cases[] = {
        {"", {}},
        {"True\r\n 99 \r\n 255", {Prop::Alpha, Prop::AlphaValue, Prop::ArrowColor}},  // no end on the last line
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("short.kcs");
        writeAll(path, c.bytes);
        Hosted h;
        const auto before = snapshot(*h.button);
        const int draws = h.button->drawCount();
        ASSERT_TRUE(h.button->LoadButtonSettings(path));
        const auto after = snapshot(*h.button);
        for (const PropertyInfo& info : ButtonProperties())
            EXPECT_EQ(after[std::size_t(IdOf(info))] != before[std::size_t(IdOf(info))], c.changed.contains(IdOf(info))) << info.name;
        EXPECT_GT(h.button->drawCount(), draws);  // still redrawn
    }
}

TEST(SettingsFaults, TextIsWindows1252WithBreaksAsSpaces) {
    Hosted a, b;
    // Each CR and each LF becomes one space, so the CR LF pair leaves two spaces.
    ASSERT_TRUE(a.button->setSettingsFile("one\r\ntwo\nthree\rfour"));
    ASSERT_TRUE(a.button->setSoundCustom2(QStringLiteral("caf\u00e9.wav")));
    ASSERT_TRUE(a.button->setButtonFont({QStringLiteral("Caf\u00e9\nSans"), 9, false}));
    QTemporaryDir dir;
    // The file's own name is non-ASCII, so the path is handled as well as the contents.
    const QString path = dir.filePath(QStringLiteral("r\u00e9glages.kcs"));
    ASSERT_TRUE(a.button->SaveButtonSettings(path));
    const QList<QByteArray> lines = crlfLines(readAll(path));
    ASSERT_EQ(lines.size(), 62);
    EXPECT_EQ(lines[38], "one  two three four");
    // The accented letter is written as a single byte, not as UTF-8.
    EXPECT_EQ(lines[42], "caf\xE9.wav");
    EXPECT_EQ(lines[58], "Caf\xE9 Sans");

    ASSERT_TRUE(b.button->LoadButtonSettings(path));
    EXPECT_EQ(b.button->settingsFile(), "one  two three four");
    EXPECT_EQ(b.button->soundCustom2(), QStringLiteral("caf\u00e9.wav"));
    EXPECT_EQ(b.button->buttonFont().name, QStringLiteral("Caf\u00e9 Sans"));
}

// A name the code page cannot hold would come back as question marks; such a file is written in
// UTF-8 behind a byte-order mark instead, and one whose names all fit stays Windows-1252.
TEST(SettingsFaults, NamesOutsideWindows1252SurviveAsUtf8) {
    QTemporaryDir dir;
    // The same non-Latin name is used for the path and, below, for SettingsFile, so it must
    // survive both as a file name and as a stored string.
    const QString path = dir.filePath(QStringLiteral("\u0437\u0432\u0443\u043a.kcs"));
    Hosted a, b;
    ASSERT_TRUE(a.button->setSoundCustom1(QStringLiteral("\u0437\u0432\u0443\u043a.wav")));
    ASSERT_TRUE(a.button->setSettingsFile(path));
    // This character lies outside the Basic Multilingual Plane, which tests UTF-16 surrogate pairs
    // on the way to UTF-8.
    ASSERT_TRUE(a.button->setSoundCustom2(QStringLiteral("caf\u00e9 \U0001F600.wav")));
    ASSERT_TRUE(a.button->SaveButtonSettings(path));
    const QByteArray bytes = readAll(path);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Lines are counted after the three mark bytes are dropped.
    const QList<QByteArray> lines = crlfLines(bytes.mid(3));
    ASSERT_EQ(lines.size(), 62);
    EXPECT_EQ(lines[0], "False");
    EXPECT_EQ(lines[41], QStringLiteral("\u0437\u0432\u0443\u043a.wav").toUtf8());
    EXPECT_EQ(lines[42], QStringLiteral("caf\u00e9 \U0001F600.wav").toUtf8());

    ASSERT_TRUE(b.button->LoadButtonSettings(path));
    // Alpha loading as false shows that the first line is read after the mark is skipped.
    EXPECT_FALSE(b.button->alpha());
    EXPECT_EQ(b.button->soundCustom1(), a.button->soundCustom1());
    EXPECT_EQ(b.button->soundCustom2(), a.button->soundCustom2());
    EXPECT_EQ(b.button->settingsFile(), path);

    // The euro sign fits Windows-1252. Once the other names are cleared or changed, the file goes
    // back to single bytes with no mark.
    ASSERT_TRUE(a.button->setSoundCustom1(QStringLiteral("\u20ac.wav")));
    ASSERT_TRUE(a.button->setSoundCustom2(QString()));
    ASSERT_TRUE(a.button->setSettingsFile(QStringLiteral("plain.kcs")));
    ASSERT_TRUE(a.button->SaveButtonSettings(path));
    const QList<QByteArray> ansi = crlfLines(readAll(path));
    ASSERT_EQ(ansi.size(), 62);
    EXPECT_EQ(ansi[0], "False");
    EXPECT_EQ(ansi[41], "\x80.wav");
}

// Odd text of every kind, read as settings, gives some look and never a crash; what was read saves
// again as a well-formed file.
TEST(SettingsFaults, CorpusTextLoadsWithoutHarm) {
    KELVO_CORPORA_OR_SKIP(root);
    QTemporaryDir dir;
    QStringList files;
    // The strings file is loaded in slices, so every one of its lines lands on some field.
    const QList<QByteArray> strings = readAll(root + "/naughty-strings/blns.txt").split('\n');
    ASSERT_GT(strings.size(), 100);
    for (qsizetype start = 0; start < strings.size(); start += 31) {
        files << dir.filePath(QStringLiteral("blns%1.kcs").arg(start));
        // The slices are joined with LF, not CR LF, so the loader also sees files without CR.
        writeAll(files.back(), strings.mid(start, 62).join('\n'));
    }
    QDirIterator it(root + "/inih-tests", {"*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    ASSERT_GT(files.size(), 30);

    const QString out = dir.filePath("out.kcs");
    for (const QString& path : files) {
        Hosted h;
        // Every file must load; none of them may be reported as unreadable.
        ASSERT_TRUE(h.button->LoadButtonSettings(path)) << qPrintable(path);
        ASSERT_TRUE(h.button->SaveButtonSettings(out)) << qPrintable(path);
        // Whatever was read must save again as exactly 62 well-formed lines.
        EXPECT_EQ(crlfLines(readAll(out)).size(), 62) << qPrintable(path);
    }
}
