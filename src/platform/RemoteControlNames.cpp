#include "platform/RemoteControl.h"

#include <QStringList>

namespace {

// Bus names and object paths allow letters, digits and '_' in each element (names
// also '-'), and no element starts with a digit; anything else becomes '_'.
QStringList elements(const QString &appId)
{
    QStringList parts;
    for (QString part : appId.split(u'.', Qt::SkipEmptyParts)) {
        for (QChar &c : part) {
            const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
            if (!plain)
                c = u'_';
        }
        if (part.at(0).isDigit())
            part.prepend(u'_');
        parts.append(part);
    }
    if (parts.size() < 2)
        parts.prepend(QStringLiteral("Tolvane"));
    return parts;
}

} // namespace

namespace ControlNames {

QString service(const QString &appId)
{
    return elements(appId).join(u'.');
}

QString path(const QString &appId)
{
    return u'/' + elements(appId).join(u'/');
}

QString interface(const QString &appId)
{
    return service(appId) + QStringLiteral(".Control1");
}

} // namespace ControlNames
