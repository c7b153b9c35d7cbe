#pragma once

#include "app/versioninfo/FixedFileVersion.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

// Version data and ELF files built in memory, so each test states exactly the file it
// reads and damaged variants are one byte change away.

struct StringTableFixture {
    QByteArray key; // "040904E4"
    QList<QPair<QByteArray, QByteArray>> strings;
};

struct VersionFixture {
    FixedFileVersion version{1, 2, 3, 4};
    // (language, code page) pairs; nothing: the data has no translation table at all
    std::optional<QList<QPair<quint16, quint16>>> translations = QList<QPair<quint16, quint16>>{{0x0409, 0x04E4}};
    QList<StringTableFixture> tables;
};

// The twelve strings, each value "<name> text", keyed like the program's table.
StringTableFixture fullTable(const QByteArray &key = "040904E4", const QByteArray &prefix = {});

QByteArray versionBlob(const VersionFixture &fixture);

struct ElfSection {
    QByteArray name;
    QByteArray data;
    quint32 type = 1; // PROGBITS
};

enum class ElfClass { Bits32, Bits64 };
enum class ByteOrder { Little, Big };

// A minimal ELF file: header, the sections' data, the section name table, the section
// headers last (where linkers put them too).
QByteArray elfFile(const QList<ElfSection> &sections, ElfClass elfClass = ElfClass::Bits64,
                   ByteOrder order = ByteOrder::Little);

// A 64-bit little-endian ELF file carrying blob in the version data section.
QByteArray elfWithVersion(const QByteArray &blob);
