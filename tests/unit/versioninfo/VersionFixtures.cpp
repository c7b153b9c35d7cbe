/*
 * Builds version data and ELF files as byte arrays. versionBlob turns a fixture into a tree of
 * nodes and has VersionBlobFormat write that tree into a ByteSink. elfFile appends section data,
 * name table and zeroed section headers first, and only then fills in the header fields at fixed
 * offsets through ElfWriter. elfWithVersion joins the two by placing a finished blob in a section
 * of a small ELF file.
 */
#include "VersionFixtures.h"

#include "platform/VersionBlobFormat.h"

#include <string_view>
#include <vector>

namespace {

namespace F = VersionBlobFormat;

// The output object for putU16 and writeNode, which hand their bytes over through put.
struct ByteSink {
    QByteArray bytes;
    void put(std::uint8_t b) { bytes.append(char(b)); }
};

// The view only borrows the bytes, so the array must outlive it and stay unchanged. Passing the
// size keeps zero bytes inside the data.
std::string_view sv(const QByteArray &b)
{
    return std::string_view(b.constData(), size_t(b.size()));
}

// Overwrites numbers in an array it does not own and never makes it longer, so the bytes from at
// to at + width - 1 must already exist.
class ElfWriter {
public:
    ElfWriter(QByteArray &bytes, ByteOrder order) : m_bytes(bytes), m_big(order == ByteOrder::Big) {}

    void put(qsizetype at, quint64 value, int width)
    {
        for (int i = 0; i < width; ++i) {
            // For 0x0102 in two bytes, big-endian shifts by 8 and then 0, giving 01 02;
            // little-endian shifts by 0 and then 8, giving 02 01.
            const int shift = 8 * (m_big ? width - 1 - i : i);
            m_bytes[at + i] = char((value >> shift) & 0xFF);
        }
    }

private:
    QByteArray &m_bytes;
    bool m_big = false;
};

} // namespace

// The prefix goes before the value and not before the name, so tables with the same names but
// different prefixes can be told apart by their texts.
StringTableFixture fullTable(const QByteArray &key, const QByteArray &prefix)
{
    StringTableFixture table{key, {}};
    for (const char *name : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                             "LegalTrademarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments",
                             "PrivateBuild", "SpecialBuild"})
        table.strings.append({name, prefix + name + " text"});
    return table;
}

QByteArray versionBlob(const VersionFixture &fixture)
{
    const F::FourPart v{fixture.version.majorNumber, fixture.version.minorNumber, fixture.version.releaseNumber,
                        fixture.version.buildNumber};
    const auto fixed = F::fixedInfo(v, v);

    ByteSink translations;
    for (const auto &[language, codePage] : fixture.translations.value_or(QList<QPair<quint16, quint16>>{})) {
        F::putU16(translations, language);
        F::putU16(translations, codePage);
    }

    // Built bottom-up; each vector is complete before anything points into it.
    std::vector<std::vector<F::Node>> strings;
    for (const StringTableFixture &table : fixture.tables) {
        std::vector<F::Node> nodes;
        for (const auto &[name, text] : table.strings)
            nodes.push_back({sv(name), F::NodeType::Text, sv(text)});
        strings.push_back(std::move(nodes));
    }
    // These nodes keep the addresses of the vectors inside strings, so strings must stay untouched
    // until writeNode has run.
    std::vector<F::Node> tables;
    for (size_t i = 0; i < strings.size(); ++i)
        tables.push_back({sv(fixture.tables.at(qsizetype(i)).key), F::NodeType::Binary, {}, strings[i].data(),
                          strings[i].size()});
    const F::Node translationNode{F::translationKey, F::NodeType::Binary, sv(translations.bytes)};
    std::vector<F::Node> rootChildren{{F::stringFileInfoKey, F::NodeType::Binary, {}, tables.data(), tables.size()}};
    // An empty list still produces this branch, with a translation value of no bytes. Only a
    // fixture without a list leaves the branch out.
    if (fixture.translations)
        rootChildren.push_back({F::varFileInfoKey, F::NodeType::Binary, {}, &translationNode, 1});
    const F::Node root{F::rootKey, F::NodeType::Binary, F::view(fixed), rootChildren.data(), rootChildren.size()};

    ByteSink out;
    F::writeNode(root, out);
    return out.bytes;
}

QByteArray elfFile(const QList<ElfSection> &sections, ElfClass elfClass, ByteOrder order)
{
    const bool is64 = elfClass == ElfClass::Bits64;
    const int word = is64 ? 8 : 4;
    const qsizetype headerSize = is64 ? 64 : 52;
    const qsizetype sectionHeaderSize = is64 ? 64 : 40;

    // Offset 0 is the empty name that the null section refers to. With .text as the first section,
    // its name starts at 1 and the next one at 7.
    QByteArray names(1, '\0');
    QList<qsizetype> nameAt;
    for (const ElfSection &s : sections) {
        nameAt.append(names.size());
        names += s.name + '\0';
    }
    const qsizetype namesNameAt = names.size();
    names += ".shstrtab";
    names += '\0';

    QByteArray bytes(headerSize, '\0');
    QList<qsizetype> dataAt;
    for (const ElfSection &s : sections) {
        dataAt.append(bytes.size());
        if (s.type != 8) // NOBITS sections take no room in the file
            bytes += s.data;
    }
    const qsizetype namesAt = bytes.size();
    bytes += names;
    // Pads to a multiple of 8 so that the section headers start aligned; 114 bytes, for example,
    // become 120.
    while (bytes.size() % 8)
        bytes += '\0';
    const qsizetype shoff = bytes.size();
    const qsizetype count = sections.size() + 2; // null section first, name table last
    // All room is made here, before any field is written. Fields not set below stay zero, and so
    // does the whole null section header.
    bytes.append(QByteArray(count * sectionHeaderSize, '\0'));

    ElfWriter w(bytes, order);
    bytes.replace(0, 4, "\x7F" "ELF");
    bytes[4] = char(is64 ? 2 : 1);
    bytes[5] = char(order == ByteOrder::Big ? 2 : 1);
    bytes[6] = 1;
    w.put(16, 2, 2);                // executable
    w.put(18, is64 ? 62 : 3, 2);    // machine
    w.put(20, 1, 4);                // version
    // The address-sized fields before this one shift it: the offset is 40 in a 64-bit file and 32
    // in a 32-bit one. The fields below move in the same way.
    w.put(24 + 2 * word, quint64(shoff), word);
    w.put(24 + 3 * word + 4, quint64(headerSize), 2);
    w.put(24 + 3 * word + 10, quint64(sectionHeaderSize), 2);
    w.put(24 + 3 * word + 12, quint64(count), 2);
    w.put(24 + 3 * word + 14, quint64(count - 1), 2);

    const auto section = [&](qsizetype index, qsizetype name, quint32 type, qsizetype offset, qsizetype size) {
        const qsizetype at = shoff + index * sectionHeaderSize;
        w.put(at, quint64(name), 4);
        w.put(at + 4, type, 4);
        w.put(at + 8 + 2 * word, quint64(offset), word);
        w.put(at + 8 + 3 * word, quint64(size), word);
    };
    // Index 0 belongs to the null section, hence i + 1. A NOBITS section still states its size
    // here although its data was not appended.
    for (qsizetype i = 0; i < sections.size(); ++i)
        section(i + 1, nameAt[i], sections[i].type, dataAt[i], sections[i].data.size());
    // The index count - 1 must match the name table index written into the file header above, or
    // no section name can be resolved.
    section(count - 1, namesNameAt, 3 /* STRTAB */, namesAt, names.size());
    return bytes;
}

// The blob follows a .text section, so a reader has to find it by its name and not by its
// position.
QByteArray elfWithVersion(const QByteArray &blob)
{
    return elfFile({{".text", QByteArray(16, '\x90')}, {".tolvane_version", blob}});
}
