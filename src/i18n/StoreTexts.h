#pragma once

#include <QList>
#include <QString>

// The texts that describe the program outside it: its desktop entry (menus, launchers)
// and its software-centre listing. Each shipped language adds its own lines to them
// when the package is built.

namespace StoreTexts {

// The English texts, the keys of their language-file entries.
QString genericName();
QString comment();
QString keywords(); // separated and ended by ";", as the desktop entry lists them
QString summary();

// One language's translations; an empty text has none.
struct Language {
    QString tag; // the locale as desktop entries and AppStream write it: "de", "pt_BR"
    QString genericName;
    QString comment;
    QString keywords;
    QString summary;
};

// The tag for a language file: its locale's language ("de_DE" gives "de"), with the
// territory kept when the file names a variant ("Portuguese (Brazil)" gives "pt_BR").
// Empty when the locale is unknown.
QString tagFor(const QString &fileName, const QString &localeName);

// The desktop entry with each language's Name-like lines after the English one. An
// English line whose value is not the text above is an error (the texts drifted
// apart): throws TolvaneError.
QString translateDesktopEntry(const QString &entry, const QList<Language> &languages);

// The AppStream metainfo with each language's summary after the English one; the same
// check as above.
QString translateMetainfo(const QString &xml, const QList<Language> &languages);

} // namespace StoreTexts
