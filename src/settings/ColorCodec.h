#pragma once

#include <QString>

#include <optional>

// Colour values as the settings file stores them: 32 bits whose bytes are, from the
// top, a kind byte, blue, green and red (0x00BBGGRR for a plain RGB colour). A kind
// byte of 0xFF marks a system colour whose index is the low byte; clNone and clDefault
// are two special values.
inline constexpr quint32 ColorNone = 0x1FFFFFFF;
inline constexpr quint32 ColorDefault = 0x20000000;

// The colour's name if it has one, else "$" and 8 upper-case hexadecimal digits.
QString colorToString(quint32 color);

// A colour name (any letter case) or an integer ("123", "-1", "$00BBGGRR", "0x...").
// Throws TolvaneError for any other text.
quint32 stringToColor(const QString &text);

struct RgbValue {
    quint8 red{0};
    quint8 green{0};
    quint8 blue{0};
    friend bool operator==(const RgbValue &, const RgbValue &) = default;
};

// The red, green and blue bytes of a plain RGB colour; nothing for system colours,
// clNone, clDefault and other values with a non-zero kind byte.
std::optional<RgbValue> colorToRgb(quint32 color);
quint32 rgbToColor(quint8 red, quint8 green, quint8 blue);

// The system-colour index (low byte) of a value with kind byte 0xFF.
std::optional<int> systemColorIndex(quint32 color);
