#pragma once

#include <QString>

// The stored form of the last download address: a keyed byte walk written as
// upper-case hex. Not a secret, only not plain text in the store.
QString ScrambleText(const QString &text);

// The reverse; "" when any pair is not hexadecimal.
QString UnscrambleText(const QString &scrambled);
