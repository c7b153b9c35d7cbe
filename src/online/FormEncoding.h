#pragma once

#include <QByteArray>
#include <QStringList>

// One "name=value" field: the name is everything before the first "=", the value
// everything after it (and may hold "=" itself). A field without "=" is a bare name.
struct FormField {
    QString name;
    QString value;
};
FormField splitField(const QString &field);

// Form-encodes the UTF-8 bytes of a text: letters, digits and "-._*" stay, a space
// becomes "+", every other byte (line breaks and non-ASCII included) becomes %XX.
QByteArray formEncodeText(const QString &text);

// The whole body: name=value pairs joined by "&", in list order.
QByteArray formEncode(const QStringList &fields);
