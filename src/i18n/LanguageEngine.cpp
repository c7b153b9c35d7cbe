/*
 * Loads one language file from the program's Languages folder and answers text lookups from its
 * lines. LoadLanguage() clears the old language first and fills the members only once the new file
 * has been read, so a non-empty m_languagePath is the sign that a language is loaded. The lookups
 * test that path and otherwise give back the English text they were passed. Counted texts also
 * need a usable plural rule, while the locale and text direction are derived from the loaded
 * file's name.
 */
#include "i18n/LanguageEngine.h"

#include "core/TolvaneError.h"
#include "i18n/LanguageFiles.h"
#include "platform/UiLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtDebug>

#include <utility>

namespace {

const QString kLanguageSuffix = QStringLiteral(".lang.txt");

// The setting may only name a file directly inside the languages folder.
bool isPlainFileName(const QString &name)
{
    // Both slashes are refused on every platform, since the name is joined to the folder as it
    // stands. Links are a separate matter, checked in LoadLanguage().
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

} // namespace

LanguageEngine::LanguageEngine(QString programFolder, UiLanguageSource uiLanguage)
    : m_programFolder(std::move(programFolder)), m_uiLanguage(std::move(uiLanguage))
{
}

void LanguageEngine::LoadLanguage(const QString &storedName, bool tellProblems)
{
    m_languageFolder = QDir(m_programFolder).filePath(QStringLiteral("Languages"));
    // Cleared before the first check, so each early return below leaves the interface in English
    // and not in the language loaded before.
    m_languageFileList.clear();
    m_languagePath.clear();
    m_currentLanguageName.clear();
    m_languageLines.clear();
    m_plural = PluralRule();

    if (!QFileInfo(m_languageFolder).isDir())
        return;
    FindLanguageFiles(m_languageFolder);

    QString name = storedName;
    // Only a blank setting falls back to the system's language. A stored name whose file is gone
    // does not, and the interface stays in English.
    if (trimBlanksAndControls(name).isEmpty())
        name = chooseByUiLanguage();
    // This also ends the load when chooseByUiLanguage() found nothing and returned an empty name.
    if (!isPlainFileName(name))
        return;
    const QString path = m_languageFolder + u'/' + name;
    // A link to a file elsewhere is not one of the folder's language files.
    if (!QFileInfo(path).isFile() || !resolvesInsideFolder(m_languageFolder, name))
        return;

    QStringList lines;
    try {
        // Read into a local list, so that a throw leaves the members cleared.
        lines = readLanguageFile(path);
    } catch (const TolvaneError &error) {
        if (tellProblems)
            qWarning().noquote() << error.message() << "- the interface stays in English.";
        return;
    }
    const qsizetype suffix = name.indexOf(kLanguageSuffix, 0, Qt::CaseSensitive);
    m_currentLanguageName = suffix >= 0 ? name.left(suffix) : QString();
    m_languagePath = path;
    m_languageLines = std::move(lines);

    // A file that gives no rule keeps the default one set above. A broken rule leaves m_plural
    // empty, and PluralForm() then passes over the file's plural entries while other texts are
    // still translated.
    const QString rule = languageFact(PluralFormsKey, m_languageLines);
    if (!rule.isEmpty()) {
        QString why;
        m_plural = PluralRule::parse(rule, &why);
        if (!m_plural && tellProblems)
            qWarning().noquote() << "The plural rule of" << path << "is broken (" + why
                                        + ") - texts that count stay in English.";
    }
}

// Looks up the system's language number in LanguageCodes.csv and returns the listed file of that
// name; empty when the table, the number's source or the file is missing.
QString LanguageEngine::chooseByUiLanguage() const
{
    const QString table = m_languageFolder + QStringLiteral("/LanguageCodes.csv");
    if (!QFileInfo(table).isFile() || !m_uiLanguage)
        return {};
    const QString wanted = codeTableFileName(table, QString::number(m_uiLanguage()));
    for (const QString &file : m_languageFileList) {
        if (equalsFoldingAsciiLetters(file, wanted))
            return file;  // in the letter case of the file on disk
    }
    return {};
}

void LanguageEngine::FindLanguageFiles(const QString &folder)
{
    // Appends, so the list has to be cleared before each load, as LoadLanguage() does.
    m_languageFileList.append(listLanguageFiles(folder));
}

QString LanguageEngine::Translate(const QString &text) const
{
    if (m_languagePath.isEmpty())
        return text;
    const QString *line = findLanguageEntry(text, m_languageLines);
    if (!line)
        return text;
    const QString value = languageEntryValue(text, *line);
    // An entry with nothing filled in counts as untranslated.
    return value.isEmpty() ? text : value;
}

// Tries the entry for this context first; a missing or empty one falls through to the plain entry,
// and from there to the text itself.
QString LanguageEngine::TranslateIn(const QString &context, const QString &text) const
{
    if (m_languagePath.isEmpty())
        return text;
    const QString key = contextKey(context, text);
    if (const QString *line = findLanguageEntry(key, m_languageLines)) {
        const QString value = languageEntryValue(key, *line);
        if (!value.isEmpty())
            return value;
    }
    return Translate(text);
}

QString LanguageEngine::TranslatePlural(const QString &singular, const QString &plural, qint64 n) const
{
    return PluralForm(singular, plural, n).replace(QStringLiteral("%n"), QString::number(n));
}

QString LanguageEngine::PluralForm(const QString &singular, const QString &plural, qint64 n) const
{
    // The English choice is the fallback: 1 takes the singular, any other number, 0 included, the
    // plural.
    QString text = n == 1 ? singular : plural;
    const int form = m_languagePath.isEmpty() || !m_plural ? -1 : m_plural->formFor(n);
    if (form >= 0) {
        // The key is built from the singular even when the plural was picked above, so one text's
        // forms share a base.
        const QString key = pluralFormKey(singular, form);
        if (const QString *line = findLanguageEntry(key, m_languageLines)) {
            const QString value = languageEntryValue(key, *line);
            if (!value.isEmpty())
                text = value;
        }
    }
    return text;
}

QString LanguageEngine::LocaleName() const
{
    if (m_languagePath.isEmpty())
        return {};
    // The way back from chooseByUiLanguage(): from the file's name to its language number.
    const QString code = codeTableCodeFor(m_languageFolder + QStringLiteral("/LanguageCodes.csv"),
                                          QFileInfo(m_languagePath).fileName());
    bool ok = false;
    const uint id = code.toUInt(&ok);
    // The id has 16 bits, and the cast would cut a larger number down to another language: 66569
    // would turn into 1033.
    return ok && id <= 0xFFFF ? localeNameForWindowsLanguageId(quint16(id)) : QString();
}

Qt::LayoutDirection LanguageEngine::TextDirection() const
{
    if (m_languagePath.isEmpty())
        return Qt::LeftToRight;
    if (const QString locale = LocaleName(); !locale.isEmpty())
        return QLocale(locale).textDirection();
    // "Arabic (Egypt).lang.txt": the language's English name before any region.
    const QString name = m_currentLanguageName.section(u'(', 0, 0).trimmed();
    // Starts after C, which is no real language. A name that matches none of Qt's English language
    // names ends as left to right.
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        if (QLocale::languageToString(QLocale::Language(language)).compare(name, Qt::CaseInsensitive) == 0)
            return QLocale(QLocale::Language(language)).textDirection();
    }
    return Qt::LeftToRight;
}

Translator LanguageEngine::translator() const
{
    // Both functions hold this engine's address, so they must not be called once it is gone. They
    // look texts up at each call and so follow a later LoadLanguage().
    return Translator([this](const QString &text) { return Translate(text); },
                      [this](const QString &singular, const QString &plural, qint64 n) {
                          // Unlike TranslatePlural(), this hands over the form with its %n still
                          // in place.
                          return PluralForm(singular, plural, n);
                      });
}
