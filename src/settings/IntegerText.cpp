/*
 * Picks the parser by prefix; both collect digits in 64 bits and stop at the first character that
 * is not a digit or once the value leaves the 32-bit range.
 */
#include "settings/IntegerText.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<qint32> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + quint64(d);
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is,
        // and leading zeros do no harm.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Values from 0x80000000 up turn negative: "$FF00000F" gives -16777201.
    return static_cast<qint32>(static_cast<quint32>(value));
}

std::optional<qint32> parseDecimal(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    // The negative range reaches one further, so "-2147483648" is accepted while "2147483648" is
    // not.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (const QChar c : digits) {
        // Only ASCII digits: QChar::isDigit would also take other scripts' digits.
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<qint32>(negative ? -value : value);
}

} // namespace

std::optional<qint32> parseIntegerText(QStringView text)
{
    if (text.startsWith(u'$'))
        return parseHex(text.mid(1));
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return parseHex(text.mid(2));
    return parseDecimal(text);
}
