#include "textfile.h"

#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 controls of the same number, as the desktop's own conversion does,
// so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char AnsiByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return char(0x80 + i);
    }
    return '?';
}

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

Error FileError(const char* verb, const QString& fileName, const QString& reason) {
    return fail(QStringLiteral("cannot %1 %2: %3").arg(QLatin1String(verb), fileName, reason));
}

}  // namespace

QByteArray ToAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Walked by code point, so a character outside the basic plane becomes one '?', not two.
    for (const char32_t c : text.toUcs4()) out += AnsiByte(c);
    return out;
}

QString FromAnsi(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *dst++ = (u >= 0x80 && u <= 0x9F) ? QChar(kHighControls[u - 0x80]) : QChar(u);
    }
    return out;
}

std::optional<QByteArray> ToAnsiExactly(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char b = AnsiByte(c);
        if (b == '?' && c != U'?') return std::nullopt;
        out += b;
    }
    return out;
}

Status WriteTextLines(const QString& fileName, const QStringList& lines) {
    QByteArray bytes;
    bool ansi = true;
    for (const QString& line : lines) {
        const auto encoded = ToAnsiExactly(line);
        if (!encoded) {
            ansi = false;
            break;
        }
        bytes += *encoded + "\r\n";
    }
    // A first line that starts with the mark's three characters would read back as UTF-8.
    if (!ansi || bytes.startsWith(kUtf8ByteOrderMark)) {
        bytes = kUtf8ByteOrderMark;
        for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    }
    return ReplaceFile(fileName, bytes);
}

Result<QStringList> ReadTextLines(const QString& fileName, qint64 maxBytes) {
    const auto read = ReadFileAtMost(fileName, maxBytes);
    if (!read) return FileError("open", fileName, read.error());
    QByteArray bytes = *read;

    const bool utf8 = bytes.startsWith(kUtf8ByteOrderMark);
    if (utf8) {
        bytes.remove(0, kUtf8ByteOrderMark.size());
        // Checked whole before any line is taken, so a damaged file is refused rather than read
        // with replacement characters that the next save would write back.
        QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(check(bytes));
        if (check.hasError()) return FileError("read", fileName, QStringLiteral("it starts as UTF-8 text but is not"));
    }
    const auto decode = [utf8](const QByteArray& line) { return utf8 ? QString::fromUtf8(line) : FromAnsi(line); };

    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(decode(bytes.mid(start, i - start)));
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(decode(bytes.mid(start)));
    return lines;
}

Status WriteBytesAtStartNoFollow(const QString& fileName, const QByteArray& bytes) {
    auto refuse = [&](const char* reason) { return FileError("write", fileName, QString::fromLatin1(reason)); };
    auto systemError = [&](int error) { return FileError("write", fileName, QString::fromLocal8Bit(std::strerror(error))); };

    // The look before opening gives the common refusals a clear reason; the checks on the opened
    // file below are what holds when someone swaps the file in between.
    const QFileInfo info(fileName);
    if (info.isSymLink()) return refuse("it is a symbolic link");
    if (info.exists() && info.ownerId() != ::geteuid()) return refuse("it belongs to another user");

    // O_NOFOLLOW refuses a link at the last step of the path, and O_NONBLOCK keeps a planted
    // named pipe from stalling the open; neither truncates.
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno == ELOOP ? refuse("it is a symbolic link") : systemError(errno);
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0) return systemError(errno);
    if (!S_ISREG(status.st_mode)) return refuse("not an ordinary file");
    if (status.st_uid != ::geteuid()) return refuse("it belongs to another user");
    if (status.st_nlink > 1) return refuse("it has more than one name (a hard link)");

    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + written, std::size_t(bytes.size() - written), off_t(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return systemError(n < 0 ? errno : EIO);
        written += n;
    }
    closer.fd = -1;
    if (::close(fd) != 0) return systemError(errno);
    return ok();
}

}  // namespace kelvo
