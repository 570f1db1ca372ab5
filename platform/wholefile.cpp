#include "wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

Result<QByteArray> ReadFileAtMost(const QString& fileName, qint64 maxBytes) {
    maxBytes = std::max<qint64>(maxBytes, 0);
    const QFileInfo info(fileName);
    if (!info.exists()) return fail(QStringLiteral("No such file"));
    if (info.isDir()) return fail(QStringLiteral("it is a folder, not an ordinary file"));
    if (!info.isFile()) return fail(QStringLiteral("not an ordinary file"));
    const auto tooLarge = [maxBytes](const QString& size) {
        return fail(QStringLiteral("too large (%1 bytes; at most %2 are read)").arg(size).arg(maxBytes));
    };
    // The size alone refuses a huge file before a single byte of it is read.
    if (info.size() > maxBytes) return tooLarge(QString::number(info.size()));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    // At most maxBytes + 1 bytes, so a file that grew after it was measured is told from one at
    // the limit. Memory follows what the file holds, not the limit: asking for the whole limit at
    // once would reserve all of it for every small file.
    QByteArray bytes;
    while (bytes.size() <= maxBytes) {
        const qint64 chunk = std::min(maxBytes + 1 - bytes.size(), std::max<qint64>(file.bytesAvailable(), 64 * 1024));
        const QByteArray part = file.read(chunk);
        if (part.isEmpty()) break;
        bytes += part;
    }
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    if (bytes.size() > maxBytes) return tooLarge(QStringLiteral("more than %1").arg(maxBytes));
    return bytes;
}

namespace {

// A save writes to a work file beside its target, hidden and named after it, the saving process
// and a random part: ".NAME.kelvo-save-PID-XXXXXX". A save killed before its rename leaves one
// behind; the next save of the same file removes those whose process has ended.
const QLatin1String kWorkMark(".kelvo-save-");

QString WorkPrefix(const QFileInfo& target) { return QLatin1Char('.') + target.fileName() + kWorkMark; }

bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // EPERM: it runs, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// What follows the prefix in a work name: the process id (1 to 10 digits), '-', six letters or digits.
std::optional<qint64> WorkNameProcess(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10 || rest.size() != dash + 7) return std::nullopt;
    qint64 pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    for (char c : rest.substr(dash + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    return pid;
}

// The folder is read with the system's own calls: a save runs at every settings command and every
// picture written, and the folder's other files need no more than their names.
void RemoveStaleWorkFiles(const QFileInfo& target) {
    const QByteArray prefix = QFile::encodeName(WorkPrefix(target));
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    const qint64 self = QCoreApplication::applicationPid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (!name.starts_with(std::string_view(prefix.constData(), std::size_t(prefix.size())))) continue;
        const auto pid = WorkNameProcess(name.substr(std::size_t(prefix.size())));
        // Another save of this process (another thread's) or of a running one is still at work.
        if (!pid || *pid == self || ProcessRuns(*pid)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

QString SixRandomCharacters() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    for (int i = 0; i < 6; ++i) out += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
    return out;
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

Status ReplaceFile(const QString& fileName, const QByteArray& bytes) {
    const auto failed = [&](const QString& reason) { return fail(QStringLiteral("cannot write %1: %2").arg(fileName, reason)); };
    // A symbolic link is written through: the file it names is replaced, and the link stays.
    QFileInfo target(fileName);
    for (int depth = 0; depth < 128 && target.isSymLink(); ++depth) target.setFile(target.symLinkTarget());
    if (target.isSymLink()) return failed(QStringLiteral("too many symbolic links"));
    if (target.isDir()) return failed(QStringLiteral("it is a folder"));
    if (target.exists() && !target.isWritable()) return failed(QStringLiteral("the file is not writable"));
    const QByteArray finalPath = QFile::encodeName(target.absoluteFilePath());
    const QString folder = target.absolutePath();

    RemoveStaleWorkFiles(target);
    const QString prefix = QDir(folder).filePath(WorkPrefix(target)) + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    const auto newWorkName = [&] { return QFile::encodeName(prefix + SixRandomCharacters()); };
    QByteArray work;  // empty while the file has no name
    int fd = -1;
#ifdef O_TMPFILE
    // A file without a name until it is complete: a save killed while writing leaves nothing. It
    // is named through /proc, so without /proc the file is named from the start.
    if (::access("/proc/self/fd", F_OK) == 0) fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
    for (int attempt = 0; fd < 0 && attempt < 64; ++attempt) {
        work = newWorkName();
        fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failed(SystemError(errno));
    const auto abandon = [&](int error) {
        if (fd >= 0) ::close(fd);
        if (!work.isEmpty()) ::unlink(work.constData());
        return failed(SystemError(error));
    };
    // The replaced file keeps its permissions; a new one gets what the process's mask allows.
    struct stat old {};
    if (::stat(finalPath.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) return abandon(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        done += n;
    }
    // Every byte on the disk before the rename, so the target is always the old file or the new one.
    // fdatasync writes the data and what reading it back needs (its length), leaving out times.
    if (::fdatasync(fd) != 0) return abandon(errno);
    if (work.isEmpty()) {
        // The unnamed file gets its work name (a rename cannot replace from no name), then the target's.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        int linked = -1;
        for (int attempt = 0; linked != 0 && attempt < 64; ++attempt) {
            work = newWorkName();
            linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, work.constData(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno != EEXIST) break;
        }
        if (linked != 0) {
            const int error = errno;
            work.clear();
            return abandon(error);
        }
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (::rename(work.constData(), finalPath.constData()) != 0) return abandon(errno);
    return ok();
}

}  // namespace kelvo
