#include "online/ScrambleText.h"

#include <QByteArray>

namespace {

constexpr quint16 Seed = 0xA55A;
constexpr quint16 Multiplier = 0x3E21;
constexpr quint16 Addend = 0x1D87;

quint16 advance(quint16 key, unsigned char stored)
{
    return static_cast<quint16>((static_cast<quint32>(key) + stored) * Multiplier + Addend);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString ScrambleText(const QString &text)
{
    QByteArray out;
    quint16 key = Seed;
    for (const char ch : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(static_cast<unsigned char>(ch) ^ (key >> 8));
        out.append(static_cast<char>(b));
        key = advance(key, b);
    }
    return QString::fromLatin1(out.toHex().toUpper());
}

QString UnscrambleText(const QString &scrambled)
{
    if (scrambled.size() % 2 != 0)
        return QString();
    QByteArray out;
    quint16 key = Seed;
    for (qsizetype i = 0; i < scrambled.size(); i += 2) {
        const int high = hexDigit(scrambled[i]);
        const int low = hexDigit(scrambled[i + 1]);
        if (high < 0 || low < 0)
            return QString();
        const auto stored = static_cast<unsigned char>(high * 16 + low);
        out.append(static_cast<char>(stored ^ (key >> 8)));
        key = advance(key, stored);
    }
    return QString::fromUtf8(out);
}
