/*
 * Finds language files, reads them into lists of lines and looks entries up by scanning those
 * lines from the top, with no index behind it. One list feeds every lookup: findLanguageEntry
 * picks the line that decides and languageEntryValue cuts the value off it, while the key builders
 * shape strings for that same search. The code table is opened anew on each call and can be read
 * in both directions, code to file name or back. An unreadable language file throws, whereas an
 * unreadable table gives an empty string.
 */
#include "i18n/LanguageFiles.h"

#include "core/TextFile.h"
#include "core/TolvaneError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

char16_t foldAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

bool endsWithFoldingAsciiLetters(const QString &text, QStringView suffix)
{
    if (text.size() < suffix.size())
        return false;
    return equalsFoldingAsciiLetters(text.right(suffix.size()), suffix.toString());
}

} // namespace

QStringList listLanguageFiles(const QString &folder)
{
    QStringList names;
    // AllEntries alone leaves out hidden entries and, on Unix, links that lead nowhere; System
    // lets the latter in, and resolvesInsideFolder then drops them.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            continue;
        const QString name = info.fileName();
        if (endsWithFoldingAsciiLetters(name, u"lang.txt") && resolvesInsideFolder(folder, name))
            names.append(name);
    }
    // Directory order differs between file systems and even between runs.
    names.sort(Qt::CaseSensitive);
    return names;
}

bool resolvesInsideFolder(const QString &folder, const QString &name)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
    if (root.isEmpty() || target.isEmpty())
        return false; // missing, or a link that leads nowhere
    // The slash keeps a sibling out: without it the root "/opt/lang" would also accept
    // "/opt/language/x". A root of "/" already ends in one.
    const QString prefix = root.endsWith(u'/') ? root : QString(root + u'/');
    return target.startsWith(prefix);
}

QStringList readLanguageFile(const QString &path)
{
    QByteArray bytes;
    QString error;
    // A FIFO or device in the folder must neither block start-up nor fill memory.
    if (!TextFile::readAll(path, bytes, &error))
        throw TolvaneError(QStringLiteral("Unable to read %1: %2").arg(path, error));
    // Only UTF-8 is recognised: any other encoding simply matches no entry.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return TextFile::splitLines(QString::fromUtf8(bytes));
}

const QString *findLanguageEntry(const QString &key, const QStringList &lines)
{
    const QString prefix = u'{' + key + u'}';
    for (const QString &line : lines) {
        // The closing brace in the prefix stops the key "Save" from matching "{Save as}". The
        // pointer returned leads into lines, so it holds only while that list lives unchanged.
        if (line.startsWith(prefix, Qt::CaseSensitive))
            return &line;
    }
    return nullptr;
}

// The line must start with "{key}", which is not checked here. The 2 counts the braces: for the
// key "Yes", "{Yes}Ja" is cut at 5 and leaves "Ja".
QString languageEntryValue(const QString &key, const QString &line)
{
    // Cut after the whole "{key}" rather than at the first "}", so that a text
    // holding "}" itself still gets its own translation.
    return line.mid(key.size() + 2);
}

QString LookupLanguageEntry(const QString &key, const QStringList &lines)
{
    const QString *line = findLanguageEntry(key, lines);
    return line ? languageEntryValue(key, *line) : key;
}

QString contextKey(const QString &context, const QString &text)
{
    return context + u'|' + text;
}

// The number goes inside the braces of the entry, so a plain "{%n time}" line cannot answer for
// "%n time[1]".
QString pluralFormKey(const QString &key, int form)
{
    return key + u'[' + QString::number(form) + u']';
}

// A missing entry and a blank one look the same here; LookupLanguageEntry would return the key
// instead.
QString languageFact(const QString &key, const QStringList &lines)
{
    const QString *line = findLanguageEntry(key, lines);
    return line ? trimBlanksAndControls(languageEntryValue(key, *line)) : QString();
}

QString codeTableFileName(const QString &path, const QString &code)
{
    QByteArray bytes;
    if (!TextFile::readAll(path, bytes))
        return {};  // an unreadable table chooses nothing, like an empty one
    const QStringList lines = TextFile::splitLines(TextFile::decode(bytes));
    for (const QString &line : lines) {
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0)
            continue;
        // The code is compared as text, so "01031" does not match "1031".
        if (trimBlanksAndControls(line.left(comma)) == code)
            return trimBlanksAndControls(line.mid(comma + 1));
    }
    return {};
}

QString codeTableCodeFor(const QString &path, const QString &fileName)
{
    QByteArray bytes;
    if (!TextFile::readAll(path, bytes))
        return {};
    for (const QString &line : TextFile::splitLines(TextFile::decode(bytes))) {
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0 && equalsFoldingAsciiLetters(trimBlanksAndControls(line.mid(comma + 1)), fileName))
            return trimBlanksAndControls(line.left(comma));
    }
    return {};
}

QString trimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool equalsFoldingAsciiLetters(const QString &a, const QString &b)
{
    // Folding maps one unit to one unit, so texts of different length cannot be equal.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAsciiLetter(a.at(i).unicode()) != foldAsciiLetter(b.at(i).unicode()))
            return false;
    }
    return true;
}
