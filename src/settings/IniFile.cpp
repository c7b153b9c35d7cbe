#include "settings/IniFile.h"

#include "core/TextFile.h"
#include "core/TolvaneError.h"
#include "platform/UserNotice.h"
#include "settings/IniDocument.h"
#include "settings/IntegerText.h"

#include <QFileInfo>

#include <utility>

namespace {

bool isMissing(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}


QString cleanValue(const QString &raw)
{
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && (raw.at(begin) == u' ' || raw.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (raw.at(end - 1) == u' ' || raw.at(end - 1) == u'\t'))
        --end;
    if (end - begin >= 2) {
        const QChar first = raw.at(begin);
        if ((first == u'"' || first == u'\'') && raw.at(end - 1) == first) {
            ++begin;
            --end;
        }
    }
    return raw.mid(begin, std::min(end - begin, IniFile::MaxValueLength));
}

// Names come from the program, never from the user; one that would break the file's
// structure is a programming error and must not reach the disk.
void checkName(const QString &section, const QString &key)
{
    const auto hasLineBreak = [](const QString &name) { return name.contains(u'\r') || name.contains(u'\n'); };
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || s.contains(u']') || hasLineBreak(s) || k.isEmpty()
        || k.contains(u'=') || k.startsWith(u'[') || hasLineBreak(k))
        throw TolvaneError(QStringLiteral("Invalid settings name [%1] %2").arg(section, key));
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::path() const
{
    return m_path;
}

std::optional<QString> IniFile::readRaw(const QString &section, const QString &key) const
{
    QByteArray bytes;
    QString error;
    if (!TextFile::readAll(m_path, bytes, &error)) {
        // Reads then give defaults; say why once, since every key read comes here.
        if (!m_reportedUnreadable && !isMissing(m_path)) {
            m_reportedUnreadable = true;
            userNotice({QStringLiteral("the settings file %1 cannot be read (%2); defaults are used."), {m_path, error}});
        }
        return std::nullopt;
    }
    return IniDocument::fromBytes(bytes).rawValue(section, key);
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const auto raw = readRaw(section, key);
    return raw ? cleanValue(*raw) : def;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    return parseIntegerText(ReadString(section, key, QString())).value_or(def);
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return readRaw(section, key).has_value();
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    checkName(section, key);
    const TolvaneError unableToWrite(QStringLiteral("Unable to write to %1"), {m_path});

    QByteArray bytes;
    // An existing file that cannot be read must not be replaced by one holding only this key.
    if (!isMissing(m_path) && !TextFile::readAll(m_path, bytes))
        throw TolvaneError(unableToWrite);

    // Each line break, CR LF as one, becomes a single space.
    QString singleLine = value;
    singleLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    singleLine.replace(u'\r', u' ');
    singleLine.replace(u'\n', u' ');

    IniDocument doc = IniDocument::fromBytes(bytes);
    doc.setValue(section, key, singleLine);
    const QByteArray updated = doc.toBytes();
    // A value that is already stored costs no rewrite: every start writes the window's
    // size and place, and each rewrite waits for the disk before the window shows.
    // A read-only file still refuses, as any other write.
    if (updated == bytes && QFileInfo(m_path).isWritable())
        return;
    if (!TextFile::writeAtomically(m_path, updated))
        throw TolvaneError(unableToWrite);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}
