#pragma once
// Whole files, read and written the one way every reader and writer of the project uses: reads
// with a ceiling on what they take in, writes that replace a file all at once or not at all.

#include "result.h"

#include <QByteArray>
#include <QString>

namespace kelvo {

// The whole content of an ordinary file of at most `maxBytes` bytes. A missing file, a folder, a
// device or pipe (which could block a read forever), a larger file (also one that grows past the
// limit while it is read) and a read error fail. The reason does not name the file, so the
// caller can say what it was doing with it.
Result<QByteArray> ReadFileAtMost(const QString& fileName, qint64 maxBytes);

// Replaces the file's content with `bytes`: they go to a new file beside it that is renamed over
// it only once every byte has reached the disk, so a failure part way (a full disk, a file size
// limit) leaves the old file whole and is reported. The reason names the file. The new file is
// hidden and named after the target (".NAME.kelvo-save-PID-XXXXXX"); such files left by a save
// whose process was killed are removed by the next save of the same target, and no other file.
Status ReplaceFile(const QString& fileName, const QByteArray& bytes);

}  // namespace kelvo
