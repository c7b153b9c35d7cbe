#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The lines of an INI file as bytes with their own line endings, so that one key can
// be changed and every other line written back exactly as it was read.
//
// Keys belong to the section whose header ("[name]") precedes them; lines before the
// first header belong to none. Section and key names match without regard to case,
// and the first line with the key, in any section of that name, is the one that counts
// for reading and for writing.
class IniDocument {
public:
    static IniDocument fromBytes(const QByteArray &bytes);

    // The text after the first '=' of the key's line, untouched; nothing if absent.
    std::optional<QString> rawValue(const QString &section, const QString &key) const;

    // Replaces the key's value in place, or adds the key at the end of its section,
    // or adds the section at the end of the file. New lines end in CR LF.
    void setValue(const QString &section, const QString &key, const QString &value);

    QByteArray toBytes() const;

private:
    // UTF-16 files are held as UTF-8 lines and encoded back as a whole. Windows1252:
    // the file was not UTF-8 as a whole; its lines are still read one by one.
    enum class Encoding { Utf8, Windows1252, Utf16Le, Utf16Be };

    struct Line {
        QByteArray bytes{};
        QByteArray ending{};
        QString text{};
    };

    std::optional<std::size_t> findKey(const QString &section, const QString &key) const;
    std::optional<std::size_t> lastLineOfSection(const QString &section) const;
    QByteArray encode(const QString &text) const;
    QByteArray joined() const;

    Encoding m_encoding{Encoding::Utf8};
    QByteArray m_utf8Bom{};
    std::vector<Line> m_lines{};
};
