#pragma once

#include <QByteArray>
#include <QString>

namespace RegularFile {

// Reads a whole regular file (a symbolic link to one counts). A FIFO, device or folder
// is refused without blocking, and so is a file larger than maxBytes, even one that
// grows while it is read. False (and the reason in error) on any failure; bytes is
// then untouched.
bool read(const QString &path, QByteArray &bytes, QString *error, qint64 maxBytes);

} // namespace RegularFile
