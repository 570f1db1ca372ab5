#pragma once
// Text and byte files as the controls exchange them with other programs: ANSI text in the
// Windows-1252 code page with CR LF line ends, and raw bytes written over the start of a file.

#include "result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvo {

// Windows-1252 both ways. Characters the code page lacks become '?'.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

// Writes each line followed by CR LF, replacing the file.
Status WriteTextLines(const QString& fileName, const QStringList& lines);

// Reads lines ended by CR LF, LF or CR; a last line without an end counts. Fails for a missing
// or unreadable file, or one larger than `maxBytes`.
Result<QStringList> ReadTextLines(const QString& fileName, qint64 maxBytes = 16 * 1024 * 1024);

// Writes the bytes from the start of the file without truncating it: a longer existing file
// keeps its tail. Creates the file when it does not exist.
Status WriteBytesAtStart(const QString& fileName, const QByteArray& bytes);

// WriteBytesAtStart for a file in a folder other users can write to, such as the temporary
// folder, where a planted link could send the bytes over someone's file. Refuses, without
// writing, a path that is a symbolic link, a file owned by another user, a file with more than
// one name (a hard link) and anything but an ordinary file. A file it creates is readable and
// writable by its owner only.
Status WriteBytesAtStartNoFollow(const QString& fileName, const QByteArray& bytes);

}  // namespace kelvo
