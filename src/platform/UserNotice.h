#pragma once

#include "platform/Sentence.h"

#include <functional>

// One line on stderr that the user may read when the program runs from a terminal:
// "Tolvane: " and the sentence, in the language set below (English until then).
void userNotice(const Sentence &sentence);

// The language of every later notice. Set at start-up, before any other thread runs,
// and only read afterwards; the function must live as long as notices may come.
void setUserNoticeLanguage(std::function<QString(const QString &)> translate);
