#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <functional>

// What the about box is given by the program. Empty callables fall back to the
// real thing (system randomness, a monotonic clock, an error box).
struct AboutServices {
    QString productName;
    QString appVersion;
    QString programFolder; // holds license.txt and the icons folder
    QString serviceHost;
    QIcon appIcon;
    std::function<QString(const QString &)> translate;
    // The desktop's "open": web pages in the browser, files in their default viewer.
    std::function<void(const QUrl &)> openUrl;
    std::function<void(const QString &title, const QString &text)> showError;
    std::function<int(int bound)> random;
    std::function<quint32()> tickCount;
};
