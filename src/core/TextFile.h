#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextFile {

// Decodes bytes a user or another system may have written: a byte-order mark decides
// (UTF-8, UTF-16 LE/BE); without one, valid UTF-8 is UTF-8 and anything else is
// taken as Windows-1252, the code page such files come from. Never fails.
QString decode(const QByteArray &bytes);

// Windows-1252 to text (bytes that code page leaves undefined map to U+0080..U+009F).
QString decodeWindows1252(const QByteArray &bytes);

// Splits text at CR LF, LF or a lone CR. A final line break adds no empty line.
QStringList splitLines(const QString &text);

// Reads a whole file; false when it cannot be opened or read.
bool readAll(const QString &path, QByteArray &bytes);

// Replaces the file atomically: the bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the old file, so a crash or a full disk leaves
// either the old or the new file, never a truncated one. An existing file that is not
// writable is refused, not replaced. Returns false (and the reason) on any failure;
// the old file is then untouched.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace TextFile
