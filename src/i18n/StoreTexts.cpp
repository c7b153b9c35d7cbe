/*
 * Adds translated lines to a desktop entry and to metainfo XML, treating both as plain lines of
 * text instead of parsing the formats. Input lines are copied through in order, and after one that
 * holds a known English text comes a line for every language whose cleaned text is neither empty
 * nor the same as the English. The English found must equal the constants here, or drifted throws
 * and the caller gets no partial result. Texts are cleaned and escaped for their format, while
 * language tags are written as given.
 */
#include "i18n/StoreTexts.h"

#include "core/TolvaneError.h"

#include <QStringList>

namespace StoreTexts {

// These texts are compared character by character with the files, so a change here needs the same
// change there, down to the last ";" of the keywords.
QString genericName() { return QStringLiteral("Break Reminder"); }
QString comment() { return QStringLiteral("Reminds you to rest your eyes and hands at regular intervals"); }
QString keywords() { return QStringLiteral("break;rest;pause;timer;health;"); }
QString summary() { return QStringLiteral("Reminds you to take regular breaks from the computer"); }

namespace {

// A translation is one line of a language file, so it holds no line break; control
// characters would still break the entry's line, and a desktop entry reads "\" as
// the start of an escape.
QString plainLine(const QString &text)
{
    QString line;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            line += c;
    // Trimming comes last because dropping a control character can leave a blank at an end. Tabs
    // are dropped, not replaced: "a\tb" becomes "ab".
    return line.trimmed();
}

QString desktopValue(const QString &text) { return plainLine(text).replace(u'\\', QStringLiteral("\\\\")); }

// Keywords as the entry wants them: each one once, blanks trimmed, every one ended by ";".
QString desktopList(const QString &text)
{
    QStringList words;
    for (const QString &word : desktopValue(text).split(u';'))
        if (const QString w = word.trimmed(); !w.isEmpty() && !words.contains(w))
            words << w;
    // An empty list gives an empty string, not a lone ";", so the caller skips it. "pause;
    // rest;pause" becomes "pause;rest;".
    return words.isEmpty() ? QString() : words.join(u';') + u';';
}

QString xmlText(const QString &text) { return plainLine(text).toHtmlEscaped(); }

[[noreturn]] void drifted(const QString &what, const QString &found)
{
    throw TolvaneError(QStringLiteral("%1 is \"%2\", not the text the languages translate"), {what, found});
}

} // namespace

QString tagFor(const QString &fileName, const QString &localeName)
{
    const QString language = localeName.section(u'_', 0, 0);
    if (language.isEmpty())
        return {};
    // Cuts an encoding or modifier off, so "de_DE.UTF-8" has the territory "DE".
    const QString territory = localeName.section(u'_', 1).section(u'.', 0, 0).section(u'@', 0, 0);
    const bool variant = fileName.contains(u'(');
    // A "(" in the file name marks a variant that needs its territory: "Portuguese
    // (Brazil).lang.txt" with "pt_BR" gives "pt_BR", while "German.lang.txt" with "de_DE" gives
    // "de".
    return variant && !territory.isEmpty() ? language + u'_' + territory : language;
}

QString translateDesktopEntry(const QString &entry, const QList<Language> &languages)
{
    struct Field {
        QString key;
        QString english;
        QString Language::*text;
        bool list;
    };
    const QList<Field> fields = {
        {QStringLiteral("GenericName"), genericName(), &Language::genericName, false},
        {QStringLiteral("Comment"), comment(), &Language::comment, false},
        {QStringLiteral("Keywords"), keywords(), &Language::keywords, true},
    };
    QStringList out;
    const QStringList lines = entry.split(u'\n');
    for (const QString &line : lines) {
        out << line;
        for (const Field &field : fields) {
            // The "=" in the prefix leaves lines such as "Comment[de]=" alone.
            if (!line.startsWith(field.key + u'='))
                continue;
            if (const QString value = line.mid(field.key.size() + 1); value != field.english)
                drifted(field.key, value);
            for (const Language &language : languages) {
                const QString text = language.*field.text;
                const QString value = field.list ? desktopList(text) : desktopValue(text);
                if (!value.isEmpty() && value != field.english)
                    out << field.key + u'[' + language.tag + QStringLiteral("]=") + value;
            }
        }
    }
    return out.join(u'\n');
}

QString translateMetainfo(const QString &xml, const QList<Language> &languages)
{
    const QString open = QStringLiteral("<summary>");
    const QString close = QStringLiteral("</summary>");
    QStringList out;
    for (const QString &line : xml.split(u'\n')) {
        out << line;
        const qsizetype start = line.indexOf(open);
        if (start < 0)
            continue;
        const qsizetype end = line.indexOf(close, start);
        const QString english = line.mid(start + open.size(), end - start - open.size());
        // The file holds XML, so the constant is escaped before comparing. The closing tag must
        // stand on the same line.
        if (end < 0 || english != summary().toHtmlEscaped())
            drifted(QStringLiteral("The summary"), english);
        const QString indent = line.left(start);
        for (const Language &language : languages) {
            // Software centres show the summary as a caption: no full stop at its end.
            QString text = xmlText(language.summary);
            // Done before the comparison, so the English text with an added full stop still counts
            // as untranslated.
            while (text.endsWith(u'.'))
                text.chop(1);
            if (!text.isEmpty() && text != english)
                out << indent + QStringLiteral("<summary xml:lang=\"") + language.tag + QStringLiteral("\">") + text
                           + close;
        }
    }
    return out.join(u'\n');
}

} // namespace StoreTexts
