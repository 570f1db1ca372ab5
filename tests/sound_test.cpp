// The button's sounds: the ten built-in waves, the work files they are copied to, and the player
// that puts any wave file on the audio device.
#include "corpora.h"
#include "kelvoclick.h"
#include "resources.h"
#include "sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {
namespace {

// Pairs a resource id with the expected size of the whole file, header included; the sample data
// is always bytes - 44.
struct BuiltIn {
    int id;
    int bytes;
};
// Ids 101 to 110 back slots 1 to 10. The tests below expect slot n to write resource 100+n, e.g.
// slot 3 gives 103 and slot 7 gives 107.
constexpr BuiltIn kBuiltIns[] = {{101, 1688}, {102, 1688}, {103, 1676}, {104, 1876}, {105, 2176},
                                 {106, 1808}, {107, 6220}, {108, 6220}, {109, 2940}, {110, 2960}};

// Gives an empty array when the resource cannot be loaded, so a missing resource fails the size or
// content checks instead of dereferencing an empty result.
QByteArray Resource(int id) {
    auto bytes = LoadCustomResource(id);
    return bytes ? *bytes : QByteArray();
}

// Gives an empty array when the file cannot be opened. A missing or unreadable work file then
// fails the comparison rather than the test crashing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// These ASSERTs only return from this helper, not from the calling test, so the caller carries on
// after a failed write.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each built-in must have exactly the canonical 44-byte header, with the fmt fields at fixed
// offsets and the data chunk filling the rest of the file. For 1688 bytes that gives 1644 one-byte
// samples, about 0.137 s at 12000 Hz.
TEST(BuiltInSounds, AreQuietMonoWavesOfTheShippedLengthsThatStartAndEndSilent) {
    for (const BuiltIn& expected : kBuiltIns) {
        SCOPED_TRACE(expected.id);
        const QByteArray bytes = Resource(expected.id);
        ASSERT_EQ(bytes.size(), expected.bytes);
        const char* h = bytes.constData();
        auto u16 = [&](int at) { return qFromLittleEndian<quint16>(h + at); };
        auto u32 = [&](int at) { return qFromLittleEndian<quint32>(h + at); };
        EXPECT_EQ(bytes.left(4), "RIFF");
        // The RIFF size counts everything after the "RIFF" tag and the size field itself, hence
        // bytes - 8.
        EXPECT_EQ(u32(4), quint32(expected.bytes - 8));
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        // A fmt chunk of exactly 16 bytes is plain PCM with no extension, which is why the data
        // tag sits at offset 36.
        EXPECT_EQ(u32(16), 16u);
        EXPECT_EQ(u16(20), 1u);  // PCM
        EXPECT_EQ(u16(22), 1u);  // mono
        // The byte rate equals the sample rate only because each block is one 8-bit mono sample
        // (block align 1, checked next).
        EXPECT_EQ(u32(24), 12000u);
        EXPECT_EQ(u32(28), 12000u);
        EXPECT_EQ(u16(32), 1u);
        EXPECT_EQ(u16(34), 8u);
        EXPECT_EQ(bytes.mid(36, 4), "data");
        // A data size of bytes - 44 means nothing follows the data chunk.
        EXPECT_EQ(u32(40), quint32(expected.bytes - 44));

        const QByteArray samples = bytes.mid(44);
        int peak = 0;
        // 8-bit PCM is unsigned with silence at 128, so the peak is the largest distance from 128.
        // A byte of 16 gives 112 and would fail the loudness ceiling.
        for (const char s : samples) peak = std::max(peak, std::abs(int(quint8(s)) - 128));
        EXPECT_GE(peak, 40) << "too quiet to hear";
        EXPECT_LE(peak, 100) << "too loud or clipped";
        // Ends at the silent level, so neither the start nor the end nor a cut-off clicks.
        EXPECT_LE(std::abs(int(quint8(samples.front())) - 128), 2);
        EXPECT_LE(std::abs(int(quint8(samples.back())) - 128), 2);
    }
}

// Records each path instead of opening the audio device, so tests can check which file, if any,
// the button chose to play.
class RecordingPlayer : public SoundPlayer {
public:
    Status play(const QString& path) override {
        played.append(path);
        return ok();
    }
    QStringList played;
};

// Runs with "tmp", "temp" and TMPDIR under the test's control and restores them afterwards.
class ButtonSoundTest : public ::testing::Test {
protected:
    // Each saved entry tells an unset variable (nullopt) apart from one set to an empty value, so
    // TearDown can restore either exactly. "tmp" points at tmp_ and "temp" is cleared, so work
    // files land in tmp_. The player is installed before ReadProperties runs.
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid() && other_.isValid());
        for (const char* name : {"tmp", "temp", "TMPDIR"}) {
            saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        }
        qputenv("tmp", QFile::encodeName(tmp_.path()));
        qunsetenv("temp");
        SetSoundPlayer(&player_);
        ASSERT_TRUE(button_.ReadProperties(PropertyBag()));
    }
    // The player is unregistered before player_ is destroyed with the fixture.
    void TearDown() override {
        SetSoundPlayer(nullptr);
        for (const auto& [name, value] : saved_) {
            if (value) qputenv(name, *value);
            else qunsetenv(name);
        }
    }

    // The step name is spliced into the file name, e.g. "Down" gives soundDown.wav inside tmp_.
    QString workFile(const QString& kind) const { return QDir(tmp_.path()).filePath(QStringLiteral("sound%1.wav").arg(kind)); }
    // QDir::System also lists broken symlinks on Unix, so a dangling link left in tmp_ would show
    // up here.
    QStringList workFiles() const { return QDir(tmp_.path()).entryList({QStringLiteral("sound*.wav")}, QDir::Files | QDir::System); }

    // other_ is a second folder for files that must stay outside the work folder and remain
    // untouched.
    QTemporaryDir tmp_, other_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
    RecordingPlayer player_;
    KelvoClick button_;
};

TEST_F(ButtonSoundTest, BuiltInSlotWritesItsResourceToTheStepsOwnFileThenPlaysIt) {
    ASSERT_TRUE(button_.playSound(3, QStringLiteral("Down")));
    EXPECT_EQ(player_.played, QStringList{workFile(QStringLiteral("Down"))});
    EXPECT_EQ(ReadAll(workFile(QStringLiteral("Down"))), Resource(103));
    // Masking with 0777 keeps only the permission bits; 0600 is read and write for the owner
    // alone.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(workFile(QStringLiteral("Down"))).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "a new work file is its owner's alone";
}

TEST_F(ButtonSoundTest, CustomSlotPlaysTheUsersFileAndWritesNoWorkFile) {
    const QString mine = QDir(other_.path()).filePath(QStringLiteral("mine.wav"));
    WriteAll(mine, Resource(105));
    ASSERT_TRUE(button_.setSoundCustom2(mine));
    ASSERT_TRUE(button_.playSound(99, QStringLiteral("Click")));
    EXPECT_EQ(player_.played, QStringList{mine});
    // An empty work folder shows the custom file was handed to the player directly rather than
    // copied.
    EXPECT_TRUE(workFiles().isEmpty()) << qPrintable(workFiles().join(' '));
}

// Slot 7 leaves a 6220-byte file, and slot 1 then writes only its 1688 bytes over the start
// without truncating. The last 4532 bytes stay from resource 107, beyond the 1644 data bytes the
// new header declares.
TEST_F(ButtonSoundTest, ShorterSoundOverwritesOnlyTheStartOfTheWorkFile) {
    ASSERT_TRUE(button_.playSound(7, QStringLiteral("Click")));
    ASSERT_TRUE(button_.playSound(1, QStringLiteral("Click")));
    const QByteArray file = ReadAll(workFile(QStringLiteral("Click")));
    ASSERT_EQ(file.size(), 6220);
    EXPECT_EQ(file.left(1688), Resource(101));
    EXPECT_EQ(file.mid(1688), Resource(107).mid(1688));
    EXPECT_EQ(player_.played.size(), 2);
}

TEST_F(ButtonSoundTest, SlotsWithoutASoundAreSilent) {
    // The custom names are left empty, so slots 98 and 99 have nothing to play either.
    for (const int slot : {0, 11, 50, 97, 100, 110, -1}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(button_.playSound(slot, QStringLiteral("Click")));
    }
    for (const int slot : {98, 99}) EXPECT_TRUE(button_.playSound(slot, QStringLiteral("Up")));
    EXPECT_TRUE(player_.played.isEmpty()) << qPrintable(player_.played.join(' '));
    EXPECT_TRUE(workFiles().isEmpty());
}

// Three traps sit in tmp_: a symlink to an existing file, a symlink to a path that does not exist
// yet, and a hard link that shares precious's inode. Writing through any of them must fail.
TEST_F(ButtonSoundTest, WorkFileIsNeverWrittenThroughALinkOrIntoAnotherUsersFile) {
    const QString precious = QDir(other_.path()).filePath(QStringLiteral("precious.txt"));
    WriteAll(precious, "keep me");
    const QString dangling = QDir(other_.path()).filePath(QStringLiteral("planted.wav"));
    ASSERT_TRUE(QFile::link(precious, workFile(QStringLiteral("Click"))));
    ASSERT_TRUE(QFile::link(dangling, workFile(QStringLiteral("In"))));
    // ::link returns 0 on success; this makes a second name for the same file rather than a
    // symlink.
    ASSERT_EQ(::link(QFile::encodeName(precious).constData(), QFile::encodeName(workFile(QStringLiteral("Out"))).constData()), 0);

    for (const char* kind : {"Click", "In", "Out"}) {
        SCOPED_TRACE(kind);
        const Status s = button_.playSound(1, QString::fromLatin1(kind));
        EXPECT_FALSE(s);
    }
    EXPECT_EQ(ReadAll(precious), "keep me");
    // Following the dangling link would have created this file in other_.
    EXPECT_FALSE(QFileInfo::exists(dangling));
    EXPECT_TRUE(player_.played.isEmpty());
}

TEST_F(ButtonSoundTest, WorkFileOwnedByAnotherUserIsLeftAlone) {
    // chown to another uid needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    const QString path = workFile(QStringLiteral("Up"));
    WriteAll(path, "theirs");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    const Status s = button_.playSound(2, QStringLiteral("Up"));
    ASSERT_FALSE(s);
    // The refusal must give the reason, not only fail.
    EXPECT_TRUE(s.error().contains(QStringLiteral("another user"))) << qPrintable(s.error());
    EXPECT_EQ(ReadAll(path), "theirs");
    EXPECT_TRUE(player_.played.isEmpty());
}

// TMPDIR is set to a third folder so the system fallback can be told apart from tmp and temp.
TEST_F(ButtonSoundTest, WorkFolderIsTmpThenTempThenTheSystemsTemporaryFolder) {
    QTemporaryDir temp, system;
    ASSERT_TRUE(temp.isValid() && system.isValid());
    qputenv("TMPDIR", QFile::encodeName(system.path()));
    const struct {
        const char* name;
        const char* tmp;
        const char* temp;
        bool readsStore;
        QString expectedFolder;
    } cases[] = {
        {"tmp wins over temp", "T", "E", true, tmp_.path()},
        {"empty tmp falls back to temp", "", "E", true, temp.path()},
        {"neither set", "", "", true, system.path()},
        {"never read a store", "T", "E", false, system.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty value is written rather than unsetting the variable, so the cases check that an
        // empty "tmp" counts as not set.
        qputenv("tmp", *c.tmp ? QFile::encodeName(tmp_.path()) : QByteArray());
        qputenv("temp", *c.temp ? QFile::encodeName(temp.path()) : QByteArray());
        KelvoClick button;
        // The last case only calls InitProperties and expects the TMPDIR folder although tmp and
        // temp are set. So tmp and temp are expected to count only after ReadProperties.
        ASSERT_TRUE(c.readsStore ? button.ReadProperties(PropertyBag()) : button.InitProperties());
        player_.played.clear();
        ASSERT_TRUE(button.playSound(4, QStringLiteral("Up")));
        EXPECT_EQ(player_.played, QStringList{QDir(c.expectedFolder).filePath(QStringLiteral("soundUp.wav"))});
        EXPECT_EQ(ReadAll(player_.played.value(0)), Resource(104));
    }
}

// A step name containing path parts must be refused before any file is created, which the empty
// tmp_ proves.
TEST_F(ButtonSoundTest, UnknownStepNameIsRefusedBeforeAnythingIsWritten) {
    const Status s = button_.playSound(1, QStringLiteral("/../../escape"));
    EXPECT_FALSE(s);
    EXPECT_TRUE(player_.played.isEmpty());
    EXPECT_TRUE(QDir(tmp_.path()).isEmpty());
}

// A RIFF WAVE file with the given format fields and data; the data chunk may claim more bytes
// than it holds.
struct Fmt {
    // Defaults describe 8-bit mono PCM at 8000 Hz, so Wave({}) gives a plain one-byte-per-sample
    // file.
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 blockAlign = 1;
    quint16 bits = 8;
};

// Writes the low `bytes` bytes of value in little-endian order, e.g. Le(0x1234, 2) gives 34 12.
QByteArray Le(quint32 value, int bytes) {
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i) out[i] = char(value >> (8 * i));
    return out;
}

// Builds the 24-byte chunk: the tag, a size of 16, and the fields, with the byte rate taken as
// rate times block align. For the highest case that is 384000 * 32 = 12288000, which fits in
// quint32.
QByteArray FmtChunk(const Fmt& f) {
    return "fmt " + Le(16, 4) + Le(f.tag, 2) + Le(f.channels, 2) + Le(f.rate, 4) + Le(f.rate * f.blockAlign, 4) + Le(f.blockAlign, 2) +
           Le(f.bits, 2);
}

// `claimed` overrides the data size field so a header can promise more than it holds. With four
// data bytes the body is 4 + 24 + 8 + 4 = 40 bytes and the file 48, as checked at the end of the
// refusal test.
QByteArray Wave(const Fmt& f, const QByteArray& data, std::optional<quint32> claimed = {}) {
    const QByteArray body = "WAVE" + FmtChunk(f) + "data" + Le(claimed.value_or(quint32(data.size())), 4) + data;
    return "RIFF" + Le(quint32(body.size()), 4) + body;
}

// A PCM wave of a sine tone, loud enough to tell from silence.
QByteArray Tone(int rate, int channels, double seconds) {
    // Frames are truncated to a whole number, and each frame holds `channels` 16-bit samples of 2
    // bytes each.
    const int frames = int(rate * seconds);
    QByteArray data(frames * channels * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        // An amplitude of 8000 is about a quarter of full 16-bit scale; the same 440 Hz sample
        // goes to every channel.
        const auto sample = qint16(8000 * std::sin(i * 2 * std::numbers::pi * 440 / rate));
        for (int c = 0; c < channels; ++c) qToLittleEndian(sample, data.data() + (i * channels + c) * 2);
    }
    return Wave({1, quint16(channels), quint32(rate), quint16(2 * channels), 16}, data);
}

// Truncates to whole device frames first, then counts bytes, so the result is always a multiple of
// kDeviceSoundFrameBytes.
qint64 ConvertedBytes(double seconds) { return qint64(seconds * kDeviceSoundRate) * kDeviceSoundFrameBytes; }

// Reads the Linux memory map of this process to see whether libSDL2 has been loaded.
bool AudioLibraryMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

// SDL and its thirty libraries cost start-up time in every program; only the first sound opens it.
TEST(DecodeWave, TheAudioLibraryIsOpenedByTheFirstSoundNotBefore) {
    // Once mapped the library stays mapped, so an earlier sound in the same process makes this
    // check meaningless.
    if (AudioLibraryMapped()) GTEST_SKIP() << "an earlier test in this process played a sound";
    {
        KelvoClick button;
        ASSERT_TRUE(button.InitProperties());
        // Showing the widget and running the event loop exercises start-up, which must not yet
        // load the audio library.
        button.show();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(AudioLibraryMapped());
    const auto decoded = DecodeWave(Resource(101));
    ASSERT_TRUE(decoded) << qPrintable(decoded.error());
    EXPECT_TRUE(AudioLibraryMapped());
}

TEST(DecodeWave, ConvertsEveryEncodingAndLayoutInRangeToTheDeviceFormat) {
    const struct {
        const char* name;
        QByteArray file;
        double seconds;
    } cases[] = {
        {"built-in: 8-bit mono 12 kHz", Resource(101), 1644 / 12000.0},
        {"16-bit stereo 44.1 kHz", Tone(44100, 2, 1.0), 1.0},
        {"lowest rate", Wave({1, 1, 1000, 1, 8}, QByteArray(500, char(0x80))), 0.5},
        {"highest rate, 7.1 float", Wave({3, 8, 384000, 32, 32}, QByteArray(32 * 3840, '\0')), 0.01},
        {"mu-law", Wave({7, 1, 8000, 1, 8}, QByteArray(800, char(0xFF))), 0.1},
        {"24-bit stereo", Wave({1, 2, 48000, 6, 24}, QByteArray(6 * 4800, '\0')), 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto converted = DecodeWave(c.file);
        ASSERT_TRUE(converted) << qPrintable(converted.error());
        // Every frame comes out, the last ones too, which the resampler holds back for its filter.
        EXPECT_NEAR(double(converted->size()), double(ConvertedBytes(c.seconds)), kDeviceSoundFrameBytes);
        EXPECT_EQ(converted->size() % kDeviceSoundFrameBytes, 0);
    }
}

// Each of these once crashed the decoder, made it reserve gigabytes, or passed a field it cannot
// handle on to it. Every one is refused with a reason naming what is wrong.
TEST(DecodeWave, RefusesHostileAndDamagedHeadersWithTheReason) {
    // Four zero bytes are the shared data payload for most cases.
    const QByteArray four(4, '\0');
    QByteArray extensible = Wave({0xFFFE, 1, 8000, 2, 16}, QByteArray(16, '\0'));
    // A fmt size of 40 leaves room for the 24 extension bytes inserted at offset 36, right after
    // the 16 standard fmt bytes.
    extensible.replace(16, 4, Le(40, 4));  // a 40-byte fmt chunk whose GUID names nothing
    // Inserts the extension size (22), 16 valid bits, a channel mask and a 16-byte GUID, for 2 + 2
    // + 4 + 16 = 24 bytes.
    extensible.insert(36, Le(22, 2) + Le(16, 2) + Le(4, 4) + QByteArray(16, '\x42'));
    QByteArray listClaimsTooMuch = Wave({}, QByteArray(8, char(0x80)));
    // Inserts a LIST chunk header between fmt and data whose size runs far past the end of the
    // file.
    listClaimsTooMuch.insert(36, "LIST" + Le(0xFFFFFF00u, 4));
    const struct {
        const char* name;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"a 48-byte file at 4.2 MHz", Wave({1, 1, 4200000, 1, 8}, four), "sample rate"},
        {"a rate of 0", Wave({1, 1, 0, 1, 8}, four), "sample rate"},
        {"a rate just above the highest", Wave({1, 1, 384001, 1, 8}, four), "sample rate"},
        {"122 channels on a 4-byte data chunk", Wave({1, 122, 44100, 244, 16}, four), "channels"},
        {"no channels", Wave({1, 0, 8000, 1, 8}, four), "channels"},
        {"nine channels", Wave({1, 9, 8000, 9, 8}, QByteArray(9, '\0')), "channels"},
        {"12-bit PCM", Wave({1, 1, 8000, 2, 12}, four), "bits"},
        {"16-bit float", Wave({3, 1, 8000, 2, 16}, four), "bits"},
        {"16-bit mu-law", Wave({7, 1, 8000, 2, 16}, four), "bits"},
        {"8-bit ADPCM", Wave({2, 1, 8000, 256, 8}, QByteArray(256, '\0')), "bits"},
        {"block size against channels and bits", Wave({1, 2, 8000, 2, 16}, four), "block size"},
        {"ADPCM block smaller than its header", Wave({0x11, 2, 8000, 8, 4}, QByteArray(8, '\0')), "block size"},
        {"data shorter than one frame", Wave({1, 8, 8000, 32, 32}, four), "holds no sound"},
        {"data ending inside a frame", Wave({1, 2, 8000, 4, 16}, QByteArray(6, '\0')), "inside a block"},
        {"a data chunk claiming 3.5 GB", Wave({}, {}, 3'500'000'000u), "claims 3500000000 bytes"},
        {"a chunk before the data claiming 4 GB", listClaimsTooMuch, "claims"},
        {"a 38-byte file declaring a 3.5 GB data chunk without RIFF",
         "WAVE" + FmtChunk({}) + "data" + Le(3'500'000'000u, 4) + "\x80\x80", "not a RIFF WAVE"},
        {"an encoding the player does not know", Wave({0x55, 1, 8000, 1, 8}, four), "format tag 0x0055"},
        {"an extensible header naming no known encoding", extensible, "unknown encoding"},
        {"a format chunk of 14 bytes", "RIFF" + Le(34, 4) + "WAVEfmt " + Le(14, 4) + FmtChunk({}).mid(8, 14) + "data" + Le(0, 4), "too short"},
        {"data before its format", "RIFF" + Le(40, 4) + "WAVEdata" + Le(4, 4) + four + FmtChunk({}), "before the format"},
        {"no data chunk", "RIFF" + Le(28, 4) + "WAVE" + FmtChunk({}), "no data chunk"},
        // Two megabytes at 1 kHz are over half an hour once converted.
        {"too long once converted", Wave({1, 1, 1000, 1, 8}, QByteArray(2 << 20, char(0x80))), "too long"},
    };
    // Each case must fail, and its error must contain the given phrase, so the reason is checked,
    // not only the refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto converted = DecodeWave(c.file);
        ASSERT_FALSE(converted);
        EXPECT_TRUE(converted.error().contains(QLatin1String(c.reason))) << qPrintable(converted.error());
    }
    EXPECT_EQ(Wave({1, 1, 4200000, 1, 8}, four).size(), 48);
    // 4 + 24 + 8 + 2 gives the 38 bytes named in that case.
    EXPECT_EQ(("WAVE" + FmtChunk({}) + "data" + Le(3'500'000'000u, 4) + "\x80\x80").size(), 38);
}

// The real player on the audio library's silent output, which consumes sounds like a device
// without making any noise.
class WaveFilePlayerTest : public ::testing::Test {
protected:
    // Selects the audio library's silent driver before any test in the suite opens the output.
    static void SetUpTestSuite() { qputenv("SDL_AUDIODRIVER", "dummy"); }
    QTemporaryDir dir_;

    // Writes the bytes into the fixture's own temporary folder and returns the full path.
    QString fileWith(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(dir_.path()).filePath(name);
        WriteAll(path, bytes);
        return path;
    }
};

// Blocks until the sound thread has reported on this file.
Status Played(const QString& path) { return PlayWaveFile(path).get(); }

TEST_F(WaveFilePlayerTest, PlaysEveryBuiltInSoundAndAWorkFileWithAnOlderTail) {
    for (const BuiltIn& sound : kBuiltIns) {
        const Status s = Played(fileWith(QStringLiteral("%1.wav").arg(sound.id), Resource(sound.id)));
        EXPECT_TRUE(s) << qPrintable(s.error());
    }
    // Built-in 101 followed by the tail of 107 is what the work file holds after the overwrite
    // test above. The bytes past the declared data chunk must not stop playback.
    const Status overwritten = Played(fileWith(QStringLiteral("tail.wav"), Resource(101) + Resource(107).mid(1688)));
    EXPECT_TRUE(overwritten) << qPrintable(overwritten.error());
}

TEST_F(WaveFilePlayerTest, RefusesFilesThatAreNotWholeWaves) {
    const QByteArray good = Resource(109);
    QFile huge(QDir(dir_.path()).filePath(QStringLiteral("huge.wav")));
    // A valid wave is grown to one byte over kMaxWaveFileBytes, so only its size should cause the
    // refusal.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write(good) == good.size() && huge.resize(kMaxWaveFileBytes + 1));
    huge.close();
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", QDir(dir_.path()).filePath(QStringLiteral("none.wav"))},
        {"folder", dir_.path()},
        {"empty", fileWith(QStringLiteral("empty.wav"), {})},
        {"header only", fileWith(QStringLiteral("header.wav"), good.left(44))},
        {"data cut short", fileWith(QStringLiteral("short.wav"), good.left(good.size() / 2))},
        {"header cut short", fileWith(QStringLiteral("cut.wav"), good.left(30))},
        {"not a wave", fileWith(QStringLiteral("text.wav"), "RIFF, but only in name; this is text.")},
        {"hostile rate", fileWith(QStringLiteral("rate.wav"), Wave({1, 1, 4200000, 1, 8}, QByteArray(4, '\0')))},
        {"too large", huge.fileName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Status s = Played(c.path);
        ASSERT_FALSE(s);
        // Every refusal names the file it concerns.
        EXPECT_TRUE(s.error().contains(c.path)) << qPrintable(s.error());
    }
}

// The caller never waits for the file to be read: while the sound thread is held, the call has
// returned and nothing is known yet. Of the sounds that pile up meanwhile only the newest plays.
TEST_F(WaveFilePlayerTest, PlayReturnsAtOnceAndOnlyTheNewestWaitingSoundPlays) {
    const QString first = fileWith(QStringLiteral("first.wav"), Resource(107));
    const QString broken = fileWith(QStringLiteral("broken.wav"), Resource(107).left(100));
    const QString newest = fileWith(QStringLiteral("newest.wav"), Resource(101));
    SoundOutcome a, b, c;
    {
        // While the hold exists the sound thread cannot pick up work, so requests only queue.
        const SoundThreadHold hold;
        a = PlayWaveFile(first);
        // A zero-length wait that times out shows no result was ready when the call returned.
        EXPECT_EQ(a.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the call read the file itself";
        b = PlayWaveFile(broken);
        c = PlayWaveFile(newest);
        EXPECT_EQ(c.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    }
    // Both older requests, the unreadable one too, report being cut off once the hold ends, so
    // they were dropped without being judged. Each outcome can be read more than once.
    for (const SoundOutcome& dropped : {a, b}) {
        ASSERT_FALSE(dropped.get());
        EXPECT_TRUE(dropped.get().error().contains(QStringLiteral("cut off by a later sound"))) << qPrintable(dropped.get().error());
    }
    EXPECT_TRUE(c.get()) << qPrintable(c.get().error());
}

// On the device a new sound replaces what is left of the old one instead of queueing behind it,
// and a sound that cannot be played leaves the old one playing.
TEST_F(WaveFilePlayerTest, NewSoundCutsOffThePlayingOneAndAFailingOneLeavesItAlone) {
    // Ten seconds at 8000 Hz gives the device far more to drain than the test takes to run.
    const QString tenSeconds = fileWith(QStringLiteral("long.wav"), Tone(8000, 1, 10.0));
    const QString hostile = fileWith(QStringLiteral("hostile.wav"), Wave({1, 122, 44100, 244, 16}, QByteArray(4, '\0')));
    const QString click = fileWith(QStringLiteral("click.wav"), Resource(101));
    // The decoded size of the click is the most the queue may hold after it replaces the tone.
    const qint64 clickBytes = DecodeWave(Resource(101)).value().size();

    ASSERT_TRUE(Played(tenSeconds));
    // The device drains in real time, so nearly all of the ten seconds is still waiting.
    EXPECT_GT(QueuedSoundBytes(), ConvertedBytes(5.0));
    const Status refused = Played(hostile);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("122 channels"))) << qPrintable(refused.error());
    // The hostile file is refused before it reaches the device, so the tone's queued bytes remain.
    EXPECT_GT(QueuedSoundBytes(), ConvertedBytes(5.0)) << "a sound that failed cut off the one playing";
    ASSERT_TRUE(Played(click));
    // Anything left of the tone would push the queue past the click's size.
    EXPECT_LE(QueuedSoundBytes(), clickBytes);
}

TEST_F(WaveFilePlayerTest, ThirdPartyWavesEitherPlayOrFailCleanly) {
    // Skips when the third-party sample folders are not available.
    KELVO_CORPORA_OR_SKIP(corpora);
    QStringList played, refused;
    for (const char* set : {"hound-testsamples", "scipy-wav", "qtmultimedia-tests"}) {
        QDirIterator it(QDir(corpora).filePath(QLatin1String(set)), {QStringLiteral("*.wav")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const Status s = Played(path);
            if (s) {
                played.append(QFileInfo(path).fileName());
            } else {
                // Every refusal starts with "cannot play " and the path, whatever the cause.
                EXPECT_TRUE(s.error().startsWith(QStringLiteral("cannot play ") + path)) << qPrintable(s.error());
                refused.append(QFileInfo(path).fileName());
            }
        }
    }
    // Ordinary files of common formats play; files with nothing to play are refused.
    for (const char* name : {"pcmwaveformat-16bit-44100Hz-mono.wav", "waveformatex-8bit-11025Hz-mono.wav",
                             "waveformatextensible-24bit-192kHz-mono.wav", "isawav_2_8_44100.wav", "test-44100Hz-2ch-32bit-float-le.wav"}) {
        EXPECT_TRUE(played.contains(QLatin1String(name))) << name;
    }
    for (const char* name : {"empty.wav", "nosampledata.wav", "test-44100Hz-le-1ch-4bytes-early-eof-no-data.wav"}) {
        EXPECT_TRUE(refused.contains(QLatin1String(name))) << name;
    }
}

// Without a sound output the player says so and carries on. It runs in a fresh process, since
// the output chosen by the first sound stays for the life of the process.
TEST(WaveFilePlayerWithoutOutput, ReportsTheMissingOutput) {
    // The threadsafe style runs the child in a freshly started process, so no earlier test's audio
    // output carries over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("101.wav"));
    WriteAll(path, Resource(101));
    // The child reports by exit code: 0 only when playback failed with a message about the missing
    // output.
    EXPECT_EXIT(
        {
            qputenv("SDL_AUDIODRIVER", "no-such-output");
            const Status s = PlayWaveFile(path).get();
            std::exit(!s && s.error().contains(QStringLiteral("no sound output")) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kelvo
