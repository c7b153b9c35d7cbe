#pragma once

#include "core/Translator.h"
#include "i18n/PluralRule.h"

#include <QString>
#include <QStringList>

#include <functional>

// The loaded interface language. The program keeps one engine: LoadLanguage fills it
// once during start-up, before any other thread starts; afterwards it is only read,
// from any thread, so it needs no lock.
class LanguageEngine {
public:
    // Gives the user's interface language as a Windows language identifier; asked
    // only when the choice falls to the language code table.
    using UiLanguageSource = std::function<quint16()>;

    LanguageEngine() = default;
    LanguageEngine(QString programFolder, UiLanguageSource uiLanguage);

    // Chooses and loads the language file once. storedName is the file name the user
    // chose (may be blank: then the code table chooses by the interface language).
    // Every failure leaves the program in English; a file that exists but cannot be
    // read is reported on stderr.
    // tellProblems false: a broken file is passed over in silence, for an early load
    // whose problems the run's own load tells.
    void LoadLanguage(const QString &storedName, bool tellProblems = true);

    // Adds the language files of folder to LanguageFileList.
    void FindLanguageFiles(const QString &folder);

    // The translation of an English text, or the text itself when no language is
    // loaded, the file has no entry for it or the entry is empty.
    QString Translate(const QString &text) const;

    // The translation of text where the program asks for it in context: the file's
    // entry for the text in that context, else the plain Translate(text).
    QString TranslateIn(const QString &context, const QString &text) const;

    // A text that counts n. singular and plural are its English forms ("%n time",
    // "%n times"), and %n in the result stands for n. The loaded file's form for n by
    // its plural rule; English when the file has no such form, or its rule is broken
    // or gives no form for n.
    QString TranslatePlural(const QString &singular, const QString &plural, qint64 n) const;
    // The same form with %n left in it.
    QString PluralForm(const QString &singular, const QString &plural, qint64 n) const;

    // The loaded file's plural rule (English's when it states none); nothing when its
    // rule does not parse.
    const std::optional<PluralRule> &Plural() const { return m_plural; }

    // The locale of the loaded language ("de_DE"), from the first line of the code
    // table that names its file; empty when no language is loaded or none names it.
    // Qt's own texts (standard buttons, file and colour dialogs) follow it.
    QString LocaleName() const;

    // The loaded language's writing direction, which the windows' layouts follow: its
    // locale's, from the code table, or else from the file's English name ("Hebrew",
    // "Arabic (Egypt)"). Left to right when nothing is loaded or neither is known.
    Qt::LayoutDirection TextDirection() const;

    // Translate as a callable for windows; the engine must outlive it.
    Translator translator() const;

    const QString &LanguageFolder() const { return m_languageFolder; }
    const QStringList &LanguageFileList() const { return m_languageFileList; }
    const QString &LanguagePath() const { return m_languagePath; }
    const QString &CurrentLanguageName() const { return m_currentLanguageName; }
    const QStringList &LanguageLines() const { return m_languageLines; }

private:
    QString chooseByUiLanguage() const;

    QString m_programFolder;
    UiLanguageSource m_uiLanguage;
    QString m_languageFolder;
    QStringList m_languageFileList;
    QString m_languagePath;
    QString m_currentLanguageName;
    QStringList m_languageLines;
    std::optional<PluralRule> m_plural = PluralRule();
};
