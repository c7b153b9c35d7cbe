#pragma once

#include <QStringList>

// Every built-in English text that passes through Translate, each once. Kept so that
// the shipped language files can be checked for completeness; the program does not
// read it.
const QStringList &translatableTexts();
