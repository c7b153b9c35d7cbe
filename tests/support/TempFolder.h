#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// A temporary folder with small helpers to put files in it and read them back.
// A fixture that cannot be made stops the test program at once with the reason:
// a test running on a half-written fixture would report the wrong fault.
class TempFolder {
public:
    TempFolder()
    {
        if (!m_dir.isValid())
            qFatal("TempFolder: cannot create a temporary folder: %s", qPrintable(m_dir.errorString()));
    }

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
            qFatal("TempFolder: cannot write %s: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
    }

    // The file's bytes; empty when it does not exist (tests check for files never written).
    QByteArray read(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
