// The program section reader for ELF files, the format of Linux programs.
#include "platform/ProgramSection.h"

#include "core/TolvaneError.h"

#include <QIODevice>

namespace {

// The few ELF header fields needed to find a section by name, at their offsets for
// each file class. Every value comes from the file, so none is trusted.
struct ElfLayout {
    qint64 headerSize = 0;
    qint64 shoffAt = 0;
    int addressSize = 0; // bytes of an address or offset field
    qint64 shentsizeAt = 0;
    qint64 shnumAt = 0;
    qint64 shstrndxAt = 0;
    qint64 sectionHeaderSize = 0;
    // From here on the offsets count from the start of one section header, no longer from the
    // start of the file.
    qint64 shNameAt = 0;
    qint64 shTypeAt = 0;
    qint64 shOffsetAt = 0;
    qint64 shSizeAt = 0;
    qint64 shLinkAt = 0;
};

// The values are positional and must follow the order of the fields above.
constexpr ElfLayout elf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 40, 0, 4, 16, 20, 24};
constexpr ElfLayout elf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 64, 0, 4, 24, 32, 40};

constexpr quint32 sectionTypeNoBits = 8; // occupies no space in the file (.bss)
constexpr quint64 extendedIndex = 0xFFFF; // the real value lives in section 0
// 1 MiB: limits how much memory a damaged size field can make us fill with names.
constexpr qint64 maxNameTableSize = 1 << 20;

struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint32 link = 0;
};

// Checks each read against the size taken at construction, so a wrong offset or size ends in a
// TolvaneError and never in short data. It keeps a reference, so the device must outlive it.
class ElfFile {
public:
    ElfFile(QIODevice &device, const QString &fileName)
        : m_device(device), m_fileName(fileName), m_fileSize(device.size())
    {
    }

    // Reads size bytes at offset; what names the part for the error message.
    QByteArray read(quint64 offset, quint64 size, const QString &what) const
    {
        const quint64 fileSize = quint64(m_fileSize);
        // Written without adding offset and size, which could wrap around. In a 100-byte file,
        // offset 90 with size 20 fails because 20 is more than the 10 bytes left. The first test
        // keeps the subtraction from going below zero.
        if (offset > fileSize || size > fileSize - offset)
            throw TolvaneError(QStringLiteral("%1 is truncated or damaged (%2 beyond the end of the file)")
                                   .arg(m_fileName, what));
        if (!m_device.seek(qint64(offset)))
            throw TolvaneError(QStringLiteral("Cannot read %1: %2").arg(m_fileName, m_device.errorString()));
        QByteArray bytes = m_device.read(qint64(size));
        if (quint64(bytes.size()) != size)
            throw TolvaneError(QStringLiteral("Cannot read %1: %2").arg(m_fileName, m_device.errorString()));
        return bytes;
    }

    qint64 size() const { return m_fileSize; }
    const QString &fileName() const { return m_fileName; }

private:
    QIODevice &m_device;
    QString m_fileName;
    qint64 m_fileSize = 0;
};

class FieldReader {
public:
    explicit FieldReader(bool bigEndian) : m_bigEndian(bigEndian) {}

    // Callers only pass offsets inside bytes they have checked the size of.
    quint64 get(const QByteArray &bytes, qint64 at, int width) const
    {
        Q_ASSERT(at >= 0 && at + width <= bytes.size());
        quint64 value = 0;
        // Goes from the most significant byte down. The little-endian bytes 34 12 are read at
        // index 1, then 0, giving 0x12 and then 0x1234. The cast to quint8 keeps bytes of 0x80 and
        // above from being sign-extended.
        for (int i = 0; i < width; ++i) {
            const int index = m_bigEndian ? i : width - 1 - i;
            value = (value << 8) | quint8(bytes.at(at + index));
        }
        return value;
    }

private:
    bool m_bigEndian = false;
};

// The whole header must lie inside table from at on. Name, type and link take 4 bytes in both file
// classes; offset and size are as wide as an address.
SectionHeader sectionHeader(const QByteArray &table, qint64 at, const ElfLayout &layout, const FieldReader &field)
{
    SectionHeader h;
    h.name = quint32(field.get(table, at + layout.shNameAt, 4));
    h.type = quint32(field.get(table, at + layout.shTypeAt, 4));
    h.offset = field.get(table, at + layout.shOffsetAt, layout.addressSize);
    h.size = field.get(table, at + layout.shSizeAt, layout.addressSize);
    h.link = quint32(field.get(table, at + layout.shLinkAt, 4));
    return h;
}

} // namespace

// Returns the content of the first section with this name. nullopt means the file has no such
// section, an empty array that the section is empty or has no bytes in the file. Files that are
// not ELF, are damaged, or hold a section larger than maxSize raise TolvaneError. The device must
// be seekable, and its position changes.
std::optional<QByteArray> readProgramSection(QIODevice &device, const QString &fileName, QByteArrayView sectionName,
                                             qint64 maxSize)
{
    const ElfFile file(device, fileName);
    const QString notElf = QStringLiteral("%1 is not an ELF file").arg(fileName);

    // Tested before reading, so that a tiny file is reported as not ELF rather than as truncated.
    if (file.size() < 16)
        throw TolvaneError(notElf);
    const QByteArray ident = file.read(0, 16, QStringLiteral("ELF header"));
    if (!ident.startsWith("\x7F" "ELF"))
        throw TolvaneError(notElf);

    const char fileClass = ident.at(4);
    const char byteOrder = ident.at(5);
    if ((fileClass != 1 && fileClass != 2) || (byteOrder != 1 && byteOrder != 2))
        throw TolvaneError(QStringLiteral("%1 is an ELF file of an unknown kind (class %2, byte order %3)")
                               .arg(fileName)
                               .arg(int(fileClass))
                               .arg(int(byteOrder)));
    // Class 2 means 64-bit and byte order 2 big-endian. All decoding below rests on these two
    // choices.
    const ElfLayout &layout = fileClass == 2 ? elf64 : elf32;
    const FieldReader field(byteOrder == 2);

    // Only now is the header's full length known, 52 or 64 bytes, so it is read again from the
    // start.
    const QByteArray header = file.read(0, quint64(layout.headerSize), QStringLiteral("ELF header"));
    const quint64 shoff = field.get(header, layout.shoffAt, layout.addressSize);
    const quint64 shentsize = field.get(header, layout.shentsizeAt, 2);
    quint64 shnum = field.get(header, layout.shnumAt, 2);
    quint64 shstrndx = field.get(header, layout.shstrndxAt, 2);

    if (shoff == 0)
        return std::nullopt; // no section headers at all
    // Larger entries are fine, as the code below steps by the file's own shentsize. Smaller ones
    // would let field reads run past an entry, and zero would break the division further down.
    if (shentsize < quint64(layout.sectionHeaderSize))
        throw TolvaneError(QStringLiteral("%1 is damaged: its section headers are %2 bytes, too small")
                               .arg(fileName)
                               .arg(shentsize));

    // Files with very many sections keep the count and the name table index in section 0.
    if (shnum == 0 || shstrndx == extendedIndex) {
        // Only the first header is read here, since the size of the whole table is not known yet.
        const QByteArray first = file.read(shoff, shentsize, QStringLiteral("section headers"));
        const SectionHeader zero = sectionHeader(first, 0, layout, field);
        if (shnum == 0)
            shnum = zero.size;
        if (shstrndx == extendedIndex)
            shstrndx = zero.link;
    }
    if (shnum == 0)
        return std::nullopt;
    // Checked before multiplying, so a huge count cannot overflow the size.
    if (shnum > quint64(file.size()) / shentsize)
        throw TolvaneError(QStringLiteral("%1 is truncated or damaged (section headers beyond the end of the file)")
                               .arg(fileName));
    // The product is at most the file size after the check above: 100 headers of 64 bytes need
    // 6400. Whether they also fit behind shoff is checked by read.
    const QByteArray table = file.read(shoff, shnum * shentsize, QStringLiteral("section headers"));
    // Has to come before the name table's header is decoded, because that offset is computed from
    // shstrndx.
    if (shstrndx >= shnum)
        throw TolvaneError(QStringLiteral("%1 is damaged: it names no valid section name table").arg(fileName));

    const SectionHeader namesHeader = sectionHeader(table, qint64(shstrndx * shentsize), layout, field);
    if (namesHeader.type == sectionTypeNoBits || namesHeader.size > quint64(maxNameTableSize))
        throw TolvaneError(QStringLiteral("%1 is damaged: its section name table is unusable").arg(fileName));
    const QByteArray names = file.read(namesHeader.offset, namesHeader.size, QStringLiteral("section name table"));

    for (quint64 i = 0; i < shnum; ++i) {
        const SectionHeader h = sectionHeader(table, qint64(i * shentsize), layout, field);
        // An entry whose name lies outside the table is skipped, so one bad header does not hide
        // the section sought.
        if (h.name >= quint64(names.size()))
            continue;
        // A name runs to the next zero byte, or to the table's end if none follows. In a table of
        // a zero byte, ".text", zero, ".data", zero, the offset 7 gives end 12 and the 5
        // characters ".data".
        const qsizetype end = names.indexOf('\0', qsizetype(h.name));
        const QByteArrayView name(names.constData() + h.name, (end < 0 ? names.size() : end) - qsizetype(h.name));
        if (name != sectionName)
            continue;
        // Such a header still carries a size, but its offset points at no content, so nothing may
        // be read for it.
        if (h.type == sectionTypeNoBits)
            return QByteArray();
        // Checked before reading, so an oversized section is never loaded; exactly maxSize bytes
        // still pass.
        if (h.size > quint64(maxSize))
            throw TolvaneError(QStringLiteral("%1: its section %2 is too large (%3 bytes)")
                                   .arg(fileName, QString::fromLatin1(sectionName))
                                   .arg(h.size));
        return file.read(h.offset, h.size, QStringLiteral("section %1").arg(QString::fromLatin1(sectionName)));
    }
    return std::nullopt;
}
