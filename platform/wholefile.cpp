#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

Status ReplaceFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    const auto failed = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("cannot write %1: %2").arg(fileName, reason));
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    // The explicit flush matters: Qt 6.4's commit renames the new file into place even when its
    // own final flush fails, which would put a cut-short file where the old one was.
    if (file.write(bytes) != bytes.size() || !file.flush()) return failed();
    if (!file.commit()) return fail(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    return ok();
}

}  // namespace kelvo
