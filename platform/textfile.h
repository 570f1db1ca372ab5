#pragma once
// Text and byte files as the controls exchange them with other programs: ANSI text in the
// Windows-1252 code page with CR LF line ends, and raw bytes written over the start of a file.

#include "result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvo {

// Windows-1252 both ways. Characters the code page lacks become '?'.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
// Windows-1252, or nothing when the text holds a character the code page lacks.
std::optional<QByteArray> ToAnsiExactly(const QString& text);

// Writes each line followed by CR LF, replacing the file as a whole (a failed write leaves the
// old file). The text is Windows-1252 whenever every line can be written in it, so such files
// are exactly what other programs reading the code page expect. A line with a character the code
// page lacks would lose it, so then the whole file is written in UTF-8 after a byte-order mark
// instead, which ReadTextLines recognises.
Status WriteTextLines(const QString& fileName, const QStringList& lines);

// Reads lines ended by CR LF, LF or CR; a last line without an end counts. The text is
// Windows-1252, or UTF-8 when it starts with the UTF-8 byte-order mark (which is not part of the
// first line). Fails for a missing or unreadable file, one larger than `maxBytes`, and one that
// starts with the mark but is not UTF-8.
Result<QStringList> ReadTextLines(const QString& fileName, qint64 maxBytes = 16 * 1024 * 1024);

// Writes the bytes from the start of the file without truncating it: a longer existing file
// keeps its tail. Creates the file when it does not exist. Safe in a folder other users can write
// to, such as the temporary folder, where a planted link could send the bytes over someone's
// file: refuses, without writing, a path that is a symbolic link, a file owned by another user, a
// file with more than one name (a hard link) and anything but an ordinary file. A file it creates
// is readable and writable by its owner only.
Status WriteBytesAtStartNoFollow(const QString& fileName, const QByteArray& bytes);

}  // namespace kelvo
