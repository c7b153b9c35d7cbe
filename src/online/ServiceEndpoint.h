#pragma once

#include <QString>

// Where the web service is: its host and the ports of its two schemes. Production
// uses the service host with the standard ports; tests point it at a loopback service.
struct ServiceEndpoint {
    QString host;
    quint16 httpsPort = 443;
    quint16 httpPort = 80;

    // "https://host[:port]path" and "http://host[:port]path"; standard ports are left out.
    QString httpsUrl(const QString &path) const;
    QString httpUrl(const QString &path) const;
};
