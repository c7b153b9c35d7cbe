#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

// Version data is a section the build embeds in the program file; reading it is the
// OS's job because the file format is (ELF on Linux, 32 or 64 bits, either byte order).
// Returns the contents of the section named sectionName of a program file, or nothing
// when the file has no such section. The device must be open and allow seeking.
// Throws TolvaneError (naming fileName) when the file is not a program file of this
// OS, is cut short, or its headers point outside it; a section larger than maxSize is
// refused rather than read.
std::optional<QByteArray> readProgramSection(QIODevice &device, const QString &fileName,
                                             QByteArrayView sectionName, qint64 maxSize);
