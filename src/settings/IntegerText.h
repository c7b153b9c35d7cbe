#pragma once

#include <QStringView>

#include <optional>

// Reads a whole text as a 32-bit integer: decimal with an optional minus sign, or
// hexadecimal after "$", "0x" or "0X". Hexadecimal gives the 32-bit pattern, so
// "$FFFFFFFF" is -1, as colour values are stored. Anything else, including blanks,
// a plus sign or a value that does not fit, gives nothing.
std::optional<qint32> parseIntegerText(QStringView text);
