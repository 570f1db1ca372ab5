#pragma once
// Reading a file whose size has a ceiling. Internal to the platform layer.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace kelvo {

// Reads at most limit + 1 bytes, so the caller can tell a file at the limit from a larger one
// even when it grew after it was measured. Memory follows what the device holds, not the limit:
// asking the device for the whole limit at once would reserve all of it for every small file.
inline QByteArray ReadAtMost(QIODevice& device, qint64 limit) {
    QByteArray out;
    while (out.size() <= limit) {
        const qint64 chunk = std::min(limit + 1 - out.size(), std::max<qint64>(device.bytesAvailable(), 64 * 1024));
        const QByteArray part = device.read(chunk);
        if (part.isEmpty()) break;
        out += part;
    }
    return out;
}

}  // namespace kelvo
