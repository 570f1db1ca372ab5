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

}  // namespace kelvo
