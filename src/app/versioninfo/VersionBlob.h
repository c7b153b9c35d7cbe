#pragma once

#include "app/versioninfo/FixedFileVersion.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct VersionTranslation {
    quint16 language = 0;
    quint16 codePage = 0;

    // The string table's key: language then code page, eight upper-case hex digits ("040904E4").
    QString key() const;
};

// Version data as laid out by VersionBlobFormat.h, read with every length checked
// against the bytes that are there. Malformed data throws TolvaneError naming fileName.
class VersionBlob {
public:
    // Checks the root node and its fixed part.
    VersionBlob(QByteArray bytes, QString fileName);

    FixedFileVersion fileVersion() const { return m_fileVersion; }
    FixedFileVersion productVersion() const { return m_productVersion; }

    // The translation table in file order; empty when the data has none.
    QList<VersionTranslation> translations() const;

    // The text of string name in the table tableKey, up to its terminating zero;
    // nothing when the table or the string is not there.
    std::optional<QString> stringValue(QStringView tableKey, QStringView name) const;

private:
    struct NodeView {
        qsizetype end = 0;
        qsizetype keyAt = 0;
        qsizetype keySize = 0;
        qsizetype valueAt = 0;
        qsizetype valueSize = 0;
        qsizetype childrenAt = 0;
    };

    NodeView nodeAt(qsizetype at, qsizetype limit) const;
    std::optional<NodeView> child(const NodeView &parent, QByteArrayView key) const;
    QByteArrayView key(const NodeView &node) const { return QByteArrayView(m_bytes).sliced(node.keyAt, node.keySize); }
    QByteArrayView value(const NodeView &node) const
    {
        return QByteArrayView(m_bytes).sliced(node.valueAt, node.valueSize);
    }
    [[noreturn]] void damaged(const QString &why) const;

    QByteArray m_bytes;
    QString m_fileName;
    NodeView m_root;
    FixedFileVersion m_fileVersion;
    FixedFileVersion m_productVersion;
};
