#pragma once

#include <QSslConfiguration>
#include <QString>
#include <chrono>

// Where and how the form poster talks to the web service. Production uses the
// service host with the standard ports and the system's trusted certificates;
// tests point it at a loopback service and trust their own certificate authority.
struct PostOptions {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    std::chrono::milliseconds timeout{3000}; // connect and response, each
};

struct ServiceEndpoint {
    QString host;
    quint16 httpsPort = 443;
    quint16 httpPort = 80;
    PostOptions options;

    // "https://host[:port]path" and "http://host[:port]path"; standard ports are left out.
    QString httpsUrl(const QString &path) const;
    QString httpUrl(const QString &path) const;
};
