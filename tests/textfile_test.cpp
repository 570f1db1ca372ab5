/*
 * Tests the text and whole-file helpers: converting between QString and the Windows-1252 code
 * page, writing and reading CRLF text lines with a UTF-8 fallback behind a byte-order mark,
 * overwriting the start of a file in place, and replacing files whole. Each test works in its own
 * QTemporaryDir. The local ReadAll and WriteAll helpers check and prepare the raw bytes on disk
 * without going through the code under test. The whole-file tests force failures with a file size
 * limit and leave work files named after ended processes. They then check that the old target
 * survives and that only the expected names remain in the folder.
 */
#include "propertybag.h"
#include "textfile.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvo;

namespace {

// Returns a marker text instead of an empty array when the file cannot be opened. A missing file
// then fails the comparing EXPECT with a readable value, even where the expected content is empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// ASSERT_TRUE in a void helper returns only from this helper, not from the calling test, but a
// failed open is still recorded as a failure.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// FromAnsi must give exactly one UTF-16 unit per byte, and ToAnsi must return the same 256 bytes.
// This includes the bytes that the samples below show mapping to the C1 control of the same
// number.
TEST(Ansi, EveryByteRoundTripsThroughTheCodePage) {
    QByteArray all;
    // Byte b sits at index b, so text[byte] below is the character for that byte.
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), all);

    // ASCII bytes and the sampled bytes from 0xA0 up keep their own code point, while some bytes
    // in 0x80 to 0x9F map to other characters, such as U+20AC, U+2019 and U+0178.
    const std::pair<int, char16_t> samples[] = {
        {0x41, u'A'},       {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'},
        {0x90, u'\u0090'}, {0x92, u'\u2019'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'},
        {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    for (const auto& [byte, unicode] : samples) EXPECT_EQ(text[byte].unicode(), unicode) << byte;
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    // U+0080 has no byte because 0x80 is taken by U+20AC. It, U+0100, U+4E00 and the two-unit
    // U+1F600 each become a single '?', so a character outside the BMP does not give two.
    EXPECT_EQ(ToAnsi(QStringLiteral(u"a\u0080b\u0100c\u4E00d\U0001F600e")), QByteArray("a?b?c?d?e"));
}

TEST(TextLines, WritesCrLfAfterEveryLineAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    // The old content is longer than the new text, so leftover 'x' bytes would show if the file
    // were overwritten instead of replaced.
    WriteAll(path, QByteArray(100, 'x'));
    // The empty QString in the middle still gets its own CRLF, and é and € become the single bytes
    // 0xE9 and 0x80.
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral(u"Caf\u00e9"), QString(), QStringLiteral(u"\u20ac 5")}).ok());
    EXPECT_EQ(ReadAll(path), QByteArray("Caf\xe9\r\n\r\n\x80 5\r\n"));
    // An empty list gives an empty file, not a lone line end.
    ASSERT_TRUE(WriteTextLines(path, {}).ok());
    EXPECT_EQ(ReadAll(path), QByteArray());
    // A missing folder in the path is a failure; no folders are created.
    EXPECT_FALSE(WriteTextLines(dir.filePath("no/such/folder.txt"), {"x"}).ok());
}

// Text the code page cannot hold is not lost: the whole file turns UTF-8 behind a byte-order mark,
// which the reader takes off again. A file that fits stays Windows-1252 byte for byte.
TEST(TextLines, TextOutsideTheCodePageIsWrittenAsUtf8WithAMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    // Each case is written, its raw bytes compared, then read back to the same lines. The first
    // case shows that one line outside the code page turns every line, including the é line, into
    // UTF-8.
    const struct { QStringList lines; QByteArray bytes; } cases[] = {
        {{QStringLiteral(u"caf\u00e9"), QStringLiteral(u"\u0437\u0432\u0443\u043a")},
         "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA\r\n"},
        {{QStringLiteral(u"\U0001F600?")}, "\xEF\xBB\xBF\xF0\x9F\x98\x80?\r\n"},
        // The mark's own three characters at the start of Windows-1252 text would read back as UTF-8.
        {{QStringLiteral(u"\u00EF\u00BB\u00BFx")}, "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFx\r\n"},
        {{QStringLiteral(u"caf\u00e9 \u20ac?")}, "caf\xE9 \x80?\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteTextLines(path, c.lines).ok());
        // The lines joined with '|' name the failing case.
        EXPECT_EQ(ReadAll(path), c.bytes) << qPrintable(c.lines.join('|'));
        const auto back = ReadTextLines(path);
        ASSERT_TRUE(back.ok()) << qPrintable(back.error());
        EXPECT_EQ(*back, c.lines);
    }

    // The file starts with the mark but then holds a lone 0xE9, which is not valid UTF-8. The read
    // must fail and name the path rather than fall back to Windows-1252.
    WriteAll(path, "\xEF\xBB\xBFok\r\nnot \xE9 UTF-8\r\n");
    const auto damaged = ReadTextLines(path);
    ASSERT_FALSE(damaged.ok());
    EXPECT_TRUE(damaged.error().contains(path)) << qPrintable(damaged.error());
}

TEST(TextLines, ReadsEveryLineEndAndALastLineWithoutOne) {
    // CR, LF and CRLF each end a line, and a final line end starts no further line. "a\r\r\nb\n\n"
    // splits as a\r, \r\n, b\n, \n into four lines. Bytes without a mark are read as Windows-1252.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
        {"a\r\n", {"a"}},
        {"a\r\r\nb\n\n", {"a", "", "b", ""}},
        {"\n", {""}},
        {"", {}},
        {"\x93quoted\x94", {QStringLiteral(u"\u201Cquoted\u201D")}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("read.txt");
    for (const auto& [bytes, lines] : cases) {
        WriteAll(path, bytes);
        const auto got = ReadTextLines(path);
        ASSERT_TRUE(got.ok()) << qPrintable(got.error());
        EXPECT_EQ(*got, lines) << bytes.toStdString();
    }
}

TEST(TextLines, ReadFailsForMissingFoldersAndOversizedFiles) {
    QTemporaryDir dir;
    // The file is exactly 11 bytes, so a limit of 11 passes and 10 fails: the size may equal the
    // limit.
    const QString path = dir.filePath("eleven.txt");
    WriteAll(path, "0123456789\n");
    EXPECT_TRUE(ReadTextLines(path, 11).ok());
    // Each failure's message must contain the given phrase; the last case passes the folder itself
    // as the file.
    const std::pair<kelvo::Result<QStringList>, const char*> cases[] = {
        {ReadTextLines(path, 10), "too large"},
        {ReadTextLines(dir.filePath("absent.txt")), "No such file"},
        {ReadTextLines(dir.path()), "not an ordinary file"},
    };
    for (const auto& [result, reason] : cases) {
        ASSERT_FALSE(result.ok()) << reason;
        EXPECT_TRUE(result.error().contains(QLatin1String(reason))) << qPrintable(result.error());
    }
}

// Unlike the whole-file writers, this one writes in place: the new bytes cover the start, the tail
// stays, a shorter file grows, and a missing file is created.
TEST(BytesAtStart, OverwritesTheStartAndKeepsTheTail) {
    QTemporaryDir dir;
    const QString longer = dir.filePath("longer.bin");
    WriteAll(longer, "0123456789");
    // The explicit length 3 keeps the zero byte, which would otherwise end the C string.
    ASSERT_TRUE(WriteBytesAtStartNoFollow(longer, QByteArray("ab\0", 3)).ok());
    EXPECT_EQ(ReadAll(longer), QByteArray("ab\0003456789", 10));

    const QString shorter = dir.filePath("shorter.bin");
    WriteAll(shorter, "01");
    ASSERT_TRUE(WriteBytesAtStartNoFollow(shorter, "abcd").ok());
    EXPECT_EQ(ReadAll(shorter), QByteArray("abcd"));

    const QString created = dir.filePath("created.bin");
    ASSERT_TRUE(WriteBytesAtStartNoFollow(created, "new").ok());
    EXPECT_EQ(ReadAll(created), QByteArray("new"));

    // Both a missing folder and a path that is itself a folder must fail, with the path in the
    // message.
    for (const QString& bad : {dir.filePath("no/such/folder.bin"), dir.path()}) {
        const auto status = WriteBytesAtStartNoFollow(bad, "x");
        ASSERT_FALSE(status.ok()) << qPrintable(bad);
        EXPECT_TRUE(status.error().contains(bad)) << qPrintable(status.error());
    }
}

// A write that fails part way, here at a file size limit that even root meets when the bytes reach
// the disk, must be reported by every writer and must leave the old file whole.
TEST(WholeFiles, EveryWriterReportsAFailedWriteAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.txt");
    const QByteArray old = "the file as it was\n";
    PropertyBag bag;
    bag.write(QStringLiteral("Caption"), QString(200, u'x'), std::nullopt);
    // Each writer produces more than the 64-byte limit set below, so its write fails part way.
    const std::pair<const char*, std::function<Status()>> writers[] = {
        {"ReplaceFile", [&] { return ReplaceFile(path, QByteArray(200, 'x')); }},
        {"WriteTextLines", [&] { return WriteTextLines(path, {QString(200, u'x')}); }},
        {"PropertyBag::saveFile", [&] { return bag.saveFile(path); }},
    };
    for (const auto& [name, write] : writers) {
        // The old content is written before the limit is set and is shorter than 64 bytes.
        WriteAll(path, old);
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, whose default action ends the process.
        // Ignoring it makes the write return an error instead.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = previous;
        tight.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const Status s = write();
        // The limit and the handler are restored before any ASSERT can leave the loop, so a
        // failing writer leaves neither in place for later code.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
        ASSERT_FALSE(s.ok()) << name;
        EXPECT_TRUE(s.error().contains(path)) << name << ": " << qPrintable(s.error());
        EXPECT_EQ(ReadAll(path), old) << name;
        // QDir::Hidden is included so a leftover hidden work file would show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"}) << name;
    }
}

// A save killed between naming its work file and renaming it leaves that file beside the target
// (the target itself is whole). The next save of the same target removes such files of ended
// processes, and nothing else: not another target's, not one of a running process, not a name
// that only looks similar.
TEST(WholeFiles, ASaveRemovesWhatKilledSavesOfTheSameFileLeft) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.kcs");
    WriteAll(path, "old");
    // fork and waitpid give the ID of a process known to have ended, for naming stale work files.
    const pid_t ended = fork();  // a process that has ended, as a killed save's has
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // A work file's name is a dot, the target's name, .kelvo-save-, a process ID, a dash and a
    // suffix. Each name in others changes one of these parts.
    const QString mark = QStringLiteral(".kept.kcs.kelvo-save-");
    const QStringList stale{mark + QString::number(ended) + "-AbC123", mark + QString::number(ended) + "-zzzzzz"};
    // The parent's ID stands for a process that is still running, so its work file must stay.
    const QStringList others{mark + QString::number(getppid()) + "-AbC123",  // its process still runs
                             ".other.kcs.kelvo-save-" + QString::number(ended) + "-AbC123",
                             mark + QString::number(ended) + "-short",
                             mark + QString::number(ended) + "-AbC123.bak",
                             "kept.kcs.kelvo-save-" + QString::number(ended) + "-AbC123",
                             "kept.kcs.backup",
                             "kept.kcs.AbCdEf"};
    for (const QString& name : stale + others) WriteAll(dir.filePath(name), "left");

    ASSERT_TRUE(ReplaceFile(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");
    // The stale files are gone, while every other file still holds "left".
    for (const QString& name : stale) EXPECT_FALSE(QFile::exists(dir.filePath(name))) << qPrintable(name);
    for (const QString& name : others) EXPECT_EQ(ReadAll(dir.filePath(name)), "left") << qPrintable(name);
    // The save leaves nothing of its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), others.size() + 1);
}

// A save replaces the file a link names, keeping the link, and the file keeps its permissions.
TEST(WholeFiles, AReplacedFileKeepsItsPermissionsAndItsLinks) {
    QTemporaryDir dir;
    const QString path = dir.filePath("file.txt"), link = dir.filePath("link.txt");
    WriteAll(path, "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    // On Unix QFile::link makes a symbolic link, so the save below goes through the link.
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(ReplaceFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), "new");
    // Only the nine owner, group and other bits are compared, because QFile::permissions also
    // reports the current user's bits.
    const auto bits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & bits, mode);
}
