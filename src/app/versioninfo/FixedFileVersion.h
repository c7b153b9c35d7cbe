#pragma once

#include <QString>
#include <QtGlobal>

// The four numbers of a program file's version, most significant first (5.7.0.0).
struct FixedFileVersion {
    quint16 majorNumber = 0;
    quint16 minorNumber = 0;
    quint16 releaseNumber = 0;
    quint16 buildNumber = 0;

    // "5.7": what the program shows and sends as its version.
    QString majorMinor() const { return QString::asprintf("%d.%d", majorNumber, minorNumber); }
    QString text() const
    {
        return QString::asprintf("%d.%d.%d.%d", majorNumber, minorNumber, releaseNumber, buildNumber);
    }

    friend bool operator==(const FixedFileVersion &, const FixedFileVersion &) = default;
};
