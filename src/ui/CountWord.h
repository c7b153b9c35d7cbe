#pragma once

#include "core/Translator.h"

#include <QString>

class QLabel;
class QSpinBox;

// The word after a number box in the form its number takes ("1 минута", "2 минуты",
// "5 минут"). The language's form for the box's value stands where the box is: its
// text before %n becomes the box's prefix, the text after it the label's, and both
// follow each change of the value.
void bindCountWord(QSpinBox *box, QLabel *label, const Translator &translate, const QString &singular,
                   const QString &plural);
