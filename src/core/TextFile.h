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

// Decodes each line on its own by the rule of decode(), so one line in another
// encoding does not change how the others read. A byte-order mark still decides for
// the whole text.
QStringList decodeLines(const QByteArray &bytes);

// The largest file readAll takes by default: far above any settings file or log,
// and a limit to what a device or a runaway file can make us hold in memory.
inline constexpr qint64 MaxReadBytes = 16 * 1024 * 1024;

// Reads a whole regular file (a symbolic link to one counts). A FIFO, device or folder
// is refused without blocking, and so is a file larger than maxBytes. False (and the
// reason in error) on any failure; bytes is then untouched.
bool readAll(const QString &path, QByteArray &bytes, QString *error = nullptr, qint64 maxBytes = MaxReadBytes);

// Replaces the file atomically: the bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the old file, so a crash or a full disk leaves
// either the old or the new file, never a truncated one. An existing file that is not
// writable is refused, not replaced. Returns false (and the reason) on any failure;
// the old file is then untouched.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace TextFile
