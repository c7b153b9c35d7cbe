/*
 * Turns raw system text into the strings that identify the client: a value from os-release, a
 * system description, a locale name and a machine-specific id. The functions keep no state and
 * read nothing from the system themselves; their callers pass the text in. Input that cannot be
 * used gives a fallback, either an empty string or a fixed default.
 */
#include "platform/ClientIdentity.h"

#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QVersionNumber>

#include <algorithm>
#include <cctype>

namespace IdentityText {

namespace {

// Removes os-release's shell quoting: '...' literally, "..." and bare text with
// backslash escapes.
QString unquote(QStringView raw)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (quote.isNull() && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (!quote.isNull() && c == quote) {
            quote = QChar();
        } else if (c == u'\\' && quote != u'\'' && i + 1 < raw.size()) {
            // Taking the next character here keeps an escaped quote from ending the quoted part:
            // "A \"B\"" gives A "B". A backslash at the very end has nothing to escape and is
            // kept.
            out.append(raw[++i]);
        } else {
            out.append(c);
        }
    }
    return out;
}

// The application's own id: the message the machine id keys. Changing it changes
// every client's guid.
constexpr unsigned char ApplicationId[16] = {0x3e, 0x25, 0xe4, 0x3c, 0x23, 0x2c, 0x4b, 0xd0,
                                             0xb3, 0xff, 0x8f, 0x37, 0x9f, 0x25, 0x61, 0xe3};

} // namespace

QString osReleaseValue(QStringView osRelease, QStringView key)
{
    for (QStringView line : osRelease.split(u'\n')) {
        line = line.trimmed();
        // The equals sign must follow the key at once, so VERSION does not match VERSION_ID=12.
        // The first matching line wins.
        if (line.startsWith(key) && line.size() > key.size() && line[key.size()] == u'=')
            return unquote(line.mid(key.size() + 1)).trimmed();
    }
    return QString();
}

QString osDescription(const QString &prettyName, const QString &kernelRelease, const QString &machine)
{
    // "6.1.0-18-amd64" gives 6, 1, 0; a number missing or too large counts as 0.
    const QVersionNumber version = QVersionNumber::fromString(kernelRelease);
    // s390x and alpha are 64-bit machines whose names lack the digits; i686 matches nothing here
    // and counts as 32-bit.
    const bool wide = machine.contains(QStringLiteral("64")) || machine == QStringLiteral("s390x")
                      || machine == QStringLiteral("alpha");
    QString name = prettyName;
    // One line only: a control character from the file would break the field.
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Linux");
    return QStringLiteral("%1 (Version %2.%3, Build %4, %5)")
        .arg(name)
        .arg(version.segmentAt(0))
        .arg(version.segmentAt(1))
        .arg(version.segmentAt(2))
        .arg(wide ? QStringLiteral("64-bit Edition") : QStringLiteral("32-bit Edition"));
}

QString localeName(const QString &posixLocale)
{
    // Codeset and modifier go first, so that C.UTF-8 is recognised as C below; de_DE.UTF-8 becomes
    // de_DE and ends as de-DE.
    QString base = posixLocale.section(u'.', 0, 0).section(u'@', 0, 0);
    base.replace(u'-', u'_');
    if (base.isEmpty() || base == QStringLiteral("C") || base == QStringLiteral("POSIX"))
        return QStringLiteral("en-US");
    const QLocale locale(base);
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return QStringLiteral("en-US");
    const QString name = locale.name(); // "ll_CC"
    return name.section(u'_', 0, 0) + u'-' + name.section(u'_', 1, 1);
}

QString appSpecificMachineGuid(const QByteArray &machineIdText)
{
    const QByteArray text = machineIdText.trimmed();
    const auto isHexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // fromHex skips characters that are not hex digits, so the length and every character are
    // checked before it.
    if (text.size() != 32 || !std::all_of(text.begin(), text.end(), isHexDigit))
        return QString();
    const QByteArray key = QByteArray::fromHex(text);
    if (key.count('\0') == key.size())
        return QString();
    QByteArray id = QMessageAuthenticationCode::hash(
                        QByteArray::fromRawData(reinterpret_cast<const char *>(ApplicationId), sizeof ApplicationId),
                        key, QCryptographicHash::Sha256)
                        .left(16);
    // The masks keep the free bits and set the fixed ones: 0xA7 becomes 0x47 here, and 0xFF
    // becomes 0xBF in the next line.
    id[6] = static_cast<char>((id[6] & 0x0F) | 0x40); // version 4
    id[8] = static_cast<char>((id[8] & 0x3F) | 0x80); // RFC 4122 variant
    const QString h = QString::fromLatin1(id.toHex());
    // The 32 digits split into groups of 8, 4, 4, 4 and 12.
    return h.mid(0, 8) + u'-' + h.mid(8, 4) + u'-' + h.mid(12, 4) + u'-' + h.mid(16, 4) + u'-' + h.mid(20);
}

} // namespace IdentityText
