#pragma once

#include <QDateTime>
#include <QString>

// Tells from one stat of a file whether it may have changed since the last time a
// caller read it, so a value taken from it can be kept instead of read again.
class FileChangeWatch {
public:
    explicit FileChangeWatch(QString path);

    // True the first time and whenever the file may differ from when this last
    // returned true; the caller then reads the file again.
    bool mayHaveChanged(const QDateTime &now = QDateTime::currentDateTimeUtc());

    // A file changed less than this before it was read may change again within the
    // same time stamp (file systems keep times as coarse as two seconds); until then
    // it is read every time.
    static constexpr qint64 SettleMs = 3000;

private:
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        QDateTime statusChanged;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;

    QString m_path;
    Stamp m_read;
    bool m_haveRead = false;
    bool m_settledWhenRead = false;
};
