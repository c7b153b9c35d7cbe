#pragma once

#include <QString>
#include <QStringList>

// Splits a reply into lines at CR, LF or CR LF; a break at the very end adds no line.
QStringList splitReplyLines(const QString &reply);

// The value of a line "<name>value</name>" (name lower-cased, nothing trimmed), or "".
QString TagValue(const QString &line, const QString &name);
