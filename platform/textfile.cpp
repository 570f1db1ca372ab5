#include "textfile.h"

#include "boundedread.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

Status WriteTextLines(const QString& fileName, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += ToAnsi(line);
        bytes += "\r\n";
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return FileError("write", fileName, file.errorString());
    // Qt 6.4's commit renames even when the final flush fails, so the flush is checked first and a
    // failure abandons the new file, leaving the old one whole.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileError("write", fileName, reason);
    }
    if (!file.commit()) return FileError("write", fileName, file.errorString());
    return ok();
}

Result<QStringList> ReadTextLines(const QString& fileName, qint64 maxBytes) {
    maxBytes = std::max<qint64>(maxBytes, 0);
    const QFileInfo info(fileName);
    if (!info.exists()) return FileError("open", fileName, QStringLiteral("No such file"));
    if (!info.isFile()) return FileError("open", fileName, QStringLiteral("not an ordinary file"));
    if (info.size() > maxBytes) {
        return fail(QStringLiteral("%1 is too large (%2 bytes; at most %3 are read)").arg(fileName).arg(info.size()).arg(maxBytes));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return FileError("open", fileName, file.errorString());
    const QByteArray bytes = ReadAtMost(file, maxBytes);
    if (file.error() != QFileDevice::NoError) return FileError("read", fileName, file.errorString());
    if (bytes.size() > maxBytes) return fail(QStringLiteral("%1 is too large (more than %2 bytes)").arg(fileName).arg(maxBytes));

    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(FromAnsi(bytes.mid(start, i - start)));
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(FromAnsi(bytes.mid(start)));
    return lines;
}

Status WriteBytesAtStart(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // ReadWrite without Truncate creates a missing file and leaves an existing one's length
    // alone, so only the first bytes.size() bytes change.
    if (!file.open(QIODevice::ReadWrite)) return FileError("open", fileName, file.errorString());
    if (!file.seek(0)) return FileError("write", fileName, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) return FileError("write", fileName, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) return FileError("write", fileName, file.errorString());
    return ok();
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
