#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

// Returns the contents of the section named sectionName of an ELF file (32 or 64 bits,
// either byte order), or nothing when the file has no such section. The device must
// be open and allow seeking. Throws TolvaneError (naming fileName) when the file is
// not ELF, is cut short, or its headers point outside it; a section larger than
// maxSize is refused rather than read.
std::optional<QByteArray> readElfSection(QIODevice &device, const QString &fileName,
                                         QByteArrayView sectionName, qint64 maxSize);
