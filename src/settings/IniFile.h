#pragma once

#include <QString>

#include <optional>

// An INI file that holds only its path: every read goes to the file and every write
// changes that one key in the file at once, leaving all other lines as they were.
// Reads never fail (a missing file, key or unreadable file gives the default); a write
// the file system refuses throws TolvaneError("Unable to write to <path>").
class IniFile {
public:
    explicit IniFile(QString path);

    QString path() const;

    // The value with blanks around it removed, without one pair of enclosing quotes
    // (single or double) and cut to 2047 characters; def when the key is absent.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, "$hex" or "0xhex"; def when the key is absent or not a number.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // An empty value still writes the key. Line breaks in the value become blanks,
    // since they would start new lines (and new keys) in the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    // Whether the section lists the key, even with an empty value.
    bool ValueExists(const QString &section, const QString &key) const;

    static constexpr qsizetype MaxValueLength = 2047;

private:
    std::optional<QString> readRaw(const QString &section, const QString &key) const;

    QString m_path{};
    mutable bool m_reportedUnreadable = false;
};
