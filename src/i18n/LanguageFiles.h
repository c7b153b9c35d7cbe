#pragma once

#include <QString>
#include <QStringList>

// Reading language files and the language code table. Language files are UTF-8
// (a leading byte-order mark is skipped) with one entry a line:
// "{English text}translation". The code table "LanguageCodes.csv" maps a Windows
// language identifier to a language file name: "1031,German.lang.txt".
//
// Every addition keeps the rule that the first line starting with "{key}" decides,
// and each one is a key that no older file uses:
// - "{context|English text}": the text where the program asks for it in that
//   context; without such an entry the plain "{English text}" one serves.
// - "{%n time[1]}": form 1 of a text counting %n, keyed by its English singular;
//   which form a count takes is the file's plural rule.
// - "{INFO:Plural Forms}nplurals=2; plural=(n != 1);" the plural rule, "{INFO:Language
//   Name}Deutsch" the language's name in itself.

// Names (without folder) of the entries of folder whose names end in "lang.txt",
// letters A-Z in any case, directories left out. Hidden files count; a symbolic
// link counts only when it resolves inside the folder. Sorted by name, so a folder
// always gives the same list and the same choice.
QStringList listLanguageFiles(const QString &folder);

// True when folder/name exists and, all symbolic links resolved, lies inside the
// folder (resolved too).
bool resolvesInsideFolder(const QString &folder, const QString &name);

// A language file's lines, decoded as UTF-8 whatever the bytes are.
// Throws TolvaneError (with the reason) when the file cannot be read.
QStringList readLanguageFile(const QString &path);

// The raw value of key's entry: the rest of the first line that starts with
// "{" + key + "}", even when empty; key itself when no line starts so.
QString LookupLanguageEntry(const QString &key, const QStringList &lines);

// The line holding key's entry (the first one decides); nullptr when there is none.
const QString *findLanguageEntry(const QString &key, const QStringList &lines);

// The value part of a line found by findLanguageEntry for key.
QString languageEntryValue(const QString &key, const QString &line);

// The file's entry keys for a text in a context, and for one plural form of a text.
QString contextKey(const QString &context, const QString &text);
QString pluralFormKey(const QString &key, int form);

// The value of key's entry, blanks and controls trimmed; empty when there is none.
QString languageFact(const QString &key, const QStringList &lines);

// Keys of the file's own facts.
inline const QString TranslatorsKey = QStringLiteral("INFO:Translated By");
inline const QString NativeNameKey = QStringLiteral("INFO:Language Name");
inline const QString PluralFormsKey = QStringLiteral("INFO:Plural Forms");

// The file name the code table at path gives for the language id code: the second
// field of the first line whose first field is code. Empty when the table cannot be
// read or has no such line.
QString codeTableFileName(const QString &path, const QString &code);

// The first language id the code table at path gives for fileName (letters A-Z in
// any case); empty when there is none.
QString codeTableCodeFor(const QString &path, const QString &fileName);

// text without blanks and control characters (U+0000 to U+0020) at both ends.
QString trimBlanksAndControls(const QString &text);

// Equality with only the letters A-Z folded to lower case; every other character,
// accented letters included, must match exactly.
bool equalsFoldingAsciiLetters(const QString &a, const QString &b);
