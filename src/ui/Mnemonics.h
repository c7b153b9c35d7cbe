#pragma once

#include <QString>
#include <QStringList>

// Gives each text of one window a distinct Alt+letter, without touching the language
// files: a text that already has one keeps it and its letter is not given again; the
// others take the first free word-initial letter or digit, then any free letter.
// Texts written in Chinese, Japanese or Korean get a Latin letter in brackets at the
// end ("保存(&A)"), since their own characters come from an input method and cannot be
// typed with Alt. Texts without a letter (a countdown's digit) and texts whose letters
// are all taken stay as they are.
QStringList withMnemonics(const QStringList &texts);

// The character after the text's mnemonic &, or a null QChar.
QChar mnemonicOf(const QString &text);

// The text as shown: the mnemonic & gone, "&&" as one "&".
QString withoutMnemonic(const QString &text);
