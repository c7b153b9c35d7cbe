/*
 * Turns "name=value" texts into a form body: each is split at its first "=", both halves are
 * encoded, and the pairs are joined. A bare name "x" still becomes "x=".
 */
#include "online/FormEncoding.h"

FormField splitField(const QString &field)
{
    const qsizetype eq = field.indexOf(u'=');
    if (eq < 0)
        return {field, QString()};
    return {field.left(eq), field.mid(eq + 1)};
}

// Works byte by byte on the UTF-8 form: "é" is C3 A9 and becomes "%C3%A9".
QByteArray formEncodeText(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // char may be signed; unsigned keeps the hex indexes below within 0 to 15.
        const auto b = static_cast<unsigned char>(ch);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')
                           || b == '-' || b == '.' || b == '_' || b == '*';
        if (plain) {
            out.append(ch);
        } else if (b == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    return out;
}

QByteArray formEncode(const QStringList &fields)
{
    QByteArray body;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const FormField f = splitField(fields[i]);
        if (i > 0)
            body.append('&');
        body.append(formEncodeText(f.name));
        body.append('=');
        body.append(formEncodeText(f.value));
    }
    return body;
}
