/*
 * XORs each UTF-8 byte with the high byte of a running 16-bit key and writes the result as hex.
 * The key advances from the stored byte, which both directions know, so they walk the same key
 * sequence. Changing a constant makes text stored earlier unreadable.
 */
#include "online/ScrambleText.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>

namespace {

constexpr quint16 Seed = 0xA55A;
constexpr quint16 Multiplier = 0x3E21;
constexpr quint16 Addend = 0x1D87;

quint16 advance(quint16 key, unsigned char stored)
{
    return static_cast<quint16>((static_cast<quint32>(key) + stored) * Multiplier + Addend);
}

} // namespace

QString ScrambleText(const QString &text)
{
    QByteArray out;
    quint16 key = Seed;
    for (const char ch : text.toUtf8()) {
        // With the first key 0xA55A, "h" (0x68) becomes 0x68 ^ 0xA5 = 0xCD, written "CD".
        const auto b = static_cast<unsigned char>(static_cast<unsigned char>(ch) ^ (key >> 8));
        out.append(static_cast<char>(b));
        key = advance(key, b);
    }
    return QString::fromLatin1(out.toHex().toUpper());
}

QString UnscrambleText(const QString &scrambled)
{
    const QByteArray hex = scrambled.toLatin1(); // anything beyond Latin-1 becomes '?', not hex
    // fromHex skips invalid characters, so they must be refused beforehand.
    const bool pairs = hex.size() % 2 == 0
                       && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!pairs)
        return QString();
    QByteArray out;
    quint16 key = Seed;
    for (const char ch : QByteArray::fromHex(hex)) {
        const auto stored = static_cast<unsigned char>(ch);
        out.append(static_cast<char>(stored ^ (key >> 8)));
        key = advance(key, stored);
    }
    return QString::fromUtf8(out);
}
