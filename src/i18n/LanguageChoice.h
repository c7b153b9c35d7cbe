#pragma once

#include <QString>
#include <QStringList>

// The rules of the language dialog that need no window.
namespace LanguageChoice {

// The built-in language, always in the list; choosing it loads no file.
inline const QString English = QStringLiteral("English");
// Shown as the translator of the built-in English texts.
inline const QString MakerName = QStringLiteral("Quarnix");

// The language a file name stands for: the part before its first ".lang.txt" (letter
// case counts); empty when the name has none.
QString languageName(const QString &fileName);

// The list's items: "English" and the language of each file, sorted by name
// without regard to letter case; equal names all stay.
QStringList languageItems(const QStringList &fileNames);

// The item shown selected at opening: the first one equal to the loaded language's
// name, or "English" when no language is loaded or none matches.
int initialItem(const QStringList &items, const QString &currentLanguageName, bool languageLoaded);

// The name the list shows for an item: the language's name in itself from its file,
// else the item as it is.
QString shownName(const QString &item, const QString &languageFolder);

// The order the list shows: by the shown names, without regard to letter case or
// accents ("Čeština" among the C), equal names in their order of items.
QList<int> shownOrder(const QStringList &shownNames);

// The translators of an item as stored: the maker for "English", else the
// "INFO:Translated By" entry of the item's file (the key itself when the file has
// none); empty when the file cannot be read.
QString translatorNames(const QString &item, const QString &languageFolder);

// One line per comma-separated name, blanks trimmed; empty pieces stay as empty
// lines, and no names give no lines.
QStringList translatorLines(const QString &names);

} // namespace LanguageChoice
