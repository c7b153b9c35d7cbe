#include "settings/FileChangeWatch.h"
#include "settings/IniFile.h"
#include "settings/ShowIdleTimeReader.h"
#include "support/TempFolder.h"

#include <QtTest>

class TestFileChangeWatch : public QObject {
    Q_OBJECT

private slots:
    // Seen from well after the last write, so the file's times are settled.
    void changesAfterSettlingAreSeen()
    {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("settings.ini"));
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\nA=1\r\n"));
        FileChangeWatch watch(path);
        const auto later = [] { return QDateTime::currentDateTimeUtc().addSecs(60); };
        QVERIFY(watch.mayHaveChanged(later()));
        QVERIFY(!watch.mayHaveChanged(later()));

        // The same size and modification time put back: the status change time still tells.
#ifndef Q_OS_WIN // Qt gives Windows files no status change time: there this change is not seen.
        const QDateTime modified = QFileInfo(path).lastModified();
        QTest::qWait(50); // past the file system's time stamp resolution
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\nA=2\r\n"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        QVERIFY(watch.mayHaveChanged(later()));
        QVERIFY(!watch.mayHaveChanged(later()));
#endif

        QVERIFY(QFile::remove(path));
        QVERIFY(watch.mayHaveChanged(later()));
        QVERIFY(!watch.mayHaveChanged(later()));
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\n"));
        QVERIFY(watch.mayHaveChanged(later()));
    }

    // A file written just now may change again within its time stamp's resolution.
    void freshFileIsReadEveryTime()
    {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("settings.ini"));
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\n"));
        FileChangeWatch watch(path);
        QVERIFY(watch.mayHaveChanged());
        QVERIFY(watch.mayHaveChanged());
    }

    // Another program switches the idle row on and off between two questions.
    void showIdleTimeFollowsOtherWriters()
    {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("settings.ini"));
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\n"));
        const IniFile file(path);
        ShowIdleTimeReader read(file);
        QVERIFY(!read());
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\nShowIdleTime=ON\r\n"));
        QVERIFY(read());
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\nShowIdleTime=  \r\n"));
        QVERIFY(!read());
        folder.write(QStringLiteral("settings.ini"), QByteArrayLiteral("[Settings]\r\nShowIdleTime=ox\r\n"));
        QVERIFY(read());
    }
};

QTEST_GUILESS_MAIN(TestFileChangeWatch)
#include "tst_fileChangeWatch.moc"
