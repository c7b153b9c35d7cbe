#include "app/versioninfo/VersionBlob.h"

#include "platform/VersionBlobFormat.h"
#include "core/TolvaneError.h"

namespace {

namespace F = VersionBlobFormat;

QByteArrayView asView(std::string_view s)
{
    return QByteArrayView(s.data(), qsizetype(s.size()));
}

// Goes from the highest byte down: bytes 07 01 with width 2 give 1, then 1 * 256 + 7 = 263. The
// quint8 cast keeps bytes of 0x80 and above from being sign-extended. The caller makes sure the
// bytes are there.
quint32 littleEndian(QByteArrayView bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// ASCII case is ignored. Comparing sizes first keeps a key from matching a longer one that merely
// begins with it.
bool sameKey(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

// Takes eight bytes, two for each number: 05 00 07 00 00 00 00 00 becomes 5.7.0.0.
FixedFileVersion fourPart(QByteArrayView fixed, qsizetype at)
{
    FixedFileVersion v;
    v.majorNumber = quint16(littleEndian(fixed, at, 2));
    v.minorNumber = quint16(littleEndian(fixed, at + 2, 2));
    v.releaseNumber = quint16(littleEndian(fixed, at + 4, 2));
    v.buildNumber = quint16(littleEndian(fixed, at + 6, 2));
    return v;
}

} // namespace

QString VersionTranslation::key() const
{
    // Each half is padded to four digits: language 0x409 and code page 0x4E4 give "040904E4".
    return QString::asprintf("%.4X%.4X", language, codePage);
}

VersionBlob::VersionBlob(QByteArray bytes, QString fileName)
    : m_bytes(std::move(bytes)), m_fileName(std::move(fileName))
{
    // The root may use the whole array, and its node limits each later walk.
    m_root = nodeAt(0, m_bytes.size());
    if (!sameKey(key(m_root), asView(F::rootKey)))
        damaged(QStringLiteral("it does not start with %1").arg(QLatin1StringView(F::rootKey)));
    const QByteArrayView fixed = value(m_root);
    // Must come before the reads below, which reach up to byte 20 of the fixed part (offset 12
    // plus eight bytes).
    if (fixed.size() < qsizetype(F::fixedInfoSize))
        damaged(QStringLiteral("its fixed part is %1 bytes long").arg(fixed.size()));
    const quint32 revision = littleEndian(fixed, 0, 4);
    if (revision != F::formatRevision)
        damaged(QStringLiteral("its format revision %1 is unknown").arg(revision));
    m_fileVersion = fourPart(fixed, 4);
    m_productVersion = fourPart(fixed, 12);
}

QList<VersionTranslation> VersionBlob::translations() const
{
    QList<VersionTranslation> result;
    const auto varFileInfo = child(m_root, asView(F::varFileInfoKey));
    if (!varFileInfo)
        return result;
    const auto table = child(*varFileInfo, asView(F::translationKey));
    if (!table)
        return result;
    // A trailing partial entry is ignored, as a reader of whole entries would.
    const QByteArrayView entries = value(*table);
    for (qsizetype at = 0; at + qsizetype(F::translationEntrySize) <= entries.size();
         at += qsizetype(F::translationEntrySize))
        result.append({quint16(littleEndian(entries, at, 2)), quint16(littleEndian(entries, at + 2, 2))});
    return result;
}

std::optional<QString> VersionBlob::stringValue(QStringView tableKey, QStringView name) const
{
    const auto stringFileInfo = child(m_root, asView(F::stringFileInfoKey));
    if (!stringFileInfo)
        return std::nullopt;
    // The temporary Latin-1 copy lives until the call ends, which is long enough because the
    // returned node holds offsets and not the key.
    const auto table = child(*stringFileInfo, tableKey.toLatin1());
    if (!table)
        return std::nullopt;
    const auto string = child(*table, name.toLatin1());
    if (!string)
        return std::nullopt;
    // Truncating shortens this view and leaves the stored bytes alone. Without a zero the whole
    // value is the text.
    QByteArrayView text = value(*string);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return QString::fromUtf8(text);
}

// A node is a header, its key, one zero byte, its value and then its children, with no padding. A
// key of 3 bytes and a value of 8 put the children 12 bytes after the header.
VersionBlob::NodeView VersionBlob::nodeAt(qsizetype at, qsizetype limit) const
{
    const qsizetype headerSize = qsizetype(F::nodeHeaderSize);
    // The header must fit before its length fields can be read.
    if (limit - at < headerSize)
        damaged(QStringLiteral("a node at offset %1 is cut short").arg(at));
    const QByteArrayView bytes(m_bytes);
    const qint64 length = littleEndian(bytes, at, 4);
    const qint64 valueSize = littleEndian(bytes, at + 4, 4);
    const qint64 keySize = littleEndian(bytes, at + 10, 2);
    // 64-bit sums: none of these can overflow, and each part must fit inside the node.
    const qint64 childrenAt = qint64(at) + headerSize + keySize + 1 + valueSize;
    // Children may start exactly at the node's end, which means there are none.
    if (length < headerSize || length > qint64(limit - at) || childrenAt > qint64(at) + length)
        damaged(QStringLiteral("a node at offset %1 has lengths that do not fit").arg(at));

    NodeView node;
    node.end = at + qsizetype(length);
    node.keyAt = at + headerSize;
    node.keySize = qsizetype(keySize);
    // The size check above has already placed this byte inside the node, so the two checks must
    // keep their order.
    if (bytes.at(node.keyAt + node.keySize) != '\0')
        damaged(QStringLiteral("the key of a node at offset %1 is not terminated").arg(at));
    node.valueAt = node.keyAt + node.keySize + 1;
    node.valueSize = qsizetype(valueSize);
    node.childrenAt = qsizetype(childrenAt);
    return node;
}

// The first match wins when a key occurs twice. Nodes after it are not looked at, so damage there
// goes unreported by this call.
std::optional<VersionBlob::NodeView> VersionBlob::child(const NodeView &parent, QByteArrayView wanted) const
{
    // Every node is at least a header long, so the walk always moves forward.
    for (qsizetype at = parent.childrenAt; at < parent.end;) {
        // The parent's end is the limit, so a child cannot claim bytes of its parent's neighbour.
        const NodeView node = nodeAt(at, parent.end);
        if (sameKey(key(node), wanted))
            return node;
        at = node.end;
    }
    return std::nullopt;
}

// Callers rely on this not returning: they go straight on to use the values they have just
// checked.
void VersionBlob::damaged(const QString &why) const
{
    throw TolvaneError(QStringLiteral("The version data of %1 is damaged: %2").arg(m_fileName, why));
}
