#pragma once

#include <QString>
#include <QUrl>

// Where the update popup's link goes: the announced address when it is an http or
// https URL with a host, since it comes from the network and must not open a local
// file or start another handler; otherwise the maker's home page, "http://" + host.
QUrl downloadLinkTarget(const QString &downloadUrl, const QString &serviceHost);
