#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The user's interface language as a Windows language identifier (the 16-bit value
// GetUserDefaultUILanguage gives), so that one language code table serves every OS.

// Reads one environment variable; empty when unset.
using EnvironmentLookup = std::function<QByteArray(const char *name)>;

// The language the user wants messages in, as the locale environment says it, in the
// order gettext uses:
//  - the messages locale is the first non-empty of LC_ALL, LC_MESSAGES, LANG; none
//    set means "C";
//  - when that locale is exactly "C" or "POSIX", the answer is "C" and LANGUAGE is
//    ignored ("C.UTF-8" is not "C" here, as in glibc);
//  - otherwise a non-empty LANGUAGE, a colon-separated priority list, decides: its
//    first entry with a known language wins, an entry "C" or "POSIX" stops the search
//    with "C", and a list with nothing known gives "C" (gettext then shows the
//    untranslated texts too);
//  - without LANGUAGE the messages locale itself is the answer.
QString messagesLocale(const EnvironmentLookup &getenv);

// Maps a locale name "language[_TERRITORY][.codeset][@modifier]" ("-" is accepted
// for "_") to its Windows language identifier. A language without a territory, or
// with one Windows has no identifier for, gives the language's main country.
// Unknown languages, "C", "POSIX" and empty names give 1033 (English, United States).
quint16 windowsLanguageIdForLocale(const QString &localeName);

// The locale name ("de_DE") of a Windows language identifier; empty when unknown.
QString localeNameForWindowsLanguageId(quint16 id);

// Whether windowsLanguageIdForLocale knows the locale's language.
bool isKnownLocaleLanguage(const QString &localeName);

// The current user's interface language identifier, read from the OS.
quint16 userDefaultUILanguage();
