#pragma once

#include <QByteArray>
#include <QString>

namespace RegularFile {

// Reads a whole regular file (a symbolic link to one counts). A FIFO, device or folder
// is refused without blocking, and so is a file larger than maxBytes, even one that
// grows while it is read. False (and the reason in error) on any failure; bytes is
// then untouched.
bool read(const QString &path, QByteArray &bytes, QString *error, qint64 maxBytes);

// Opens a regular file (a symbolic link to one counts) for reading, refusing a FIFO,
// device or folder without blocking. The file descriptor, which the caller closes,
// or -1 (and the reason in error).
int openForReading(const QString &path, QString *error);

} // namespace RegularFile
