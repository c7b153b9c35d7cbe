#pragma once

#include <QString>
#include <functional>

// A text through the user's language: the translation, or the text itself.
using Translator = std::function<QString(const QString &)>;
