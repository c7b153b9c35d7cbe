/*
 * Checks the event log: load reads the old lines into memory, and AddLogLine appends a stamped
 * line and writes the log out as UTF-8 with CRLF line ends. A fixed clock makes the stamp
 * predictable. The tests cover the encodings and line ends an old log may have, writes that fail,
 * and a log over the size limit, which is renamed so that a new one can begin. load comes before
 * the first AddLogLine, since the rewrite is made from the lines in memory.
 */
#include "app/EventLog.h"
#include "core/TextFile.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestEventLog : public QObject {
    Q_OBJECT

    static QDateTime fixedNow() { return QDateTime(QDate(2021, 5, 6), QTime(22, 32, 18)); }

private slots:
    void firstLineOnEmptyFolder()
    {
        TempFolder dir;
        EventLog log(dir.file(QStringLiteral("Tolvane.log")), &fixedNow);
        log.load();
        // A log that does not exist yet is an empty one, not an error.
        QVERIFY(log.lines().isEmpty());
        QVERIFY(log.AddLogLine(QStringLiteral("Software started.")));
        const QByteArray bytes = dir.read(QStringLiteral("Tolvane.log"));
        QVERIFY(bytes.endsWith("> Software started.\r\n"));
        QCOMPARE(bytes.count("\r\n"), 1);
        QVERIFY(bytes.startsWith(EventLog::timestamp(fixedNow()).toUtf8()));
    }

    void existingLinesAreKept_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF" "Grüße\r\nb") << QStringList{"Grüße", "b"};
        QTest::newRow("lf and cr") << QByteArray("a\nb\rc\n") << QStringList{"a", "b", "c"};
        // The bytes E9 and 80 are not valid UTF-8 here, so the text is read as Windows-1252, where
        // they stand for é and €.
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80\r\n") << QStringList{"café €"};
        // The length is given because the text contains zero bytes, and the array would otherwise
        // end at the first of them.
        QTest::newRow("utf16 bom") << QByteArray("\xFF\xFEx\0y\0\r\0\n\0", 10) << QStringList{"xy"};
        // Only the file's first bytes can be its mark; a later line keeps it as text.
        QTest::newRow("mark inside") << QByteArray("a\r\n\xEF\xBB\xBF" "b\r\n")
                                     << QStringList{"a", QString(QChar(0xFEFF)) + u"b"_qs};
    }

    void existingLinesAreKept()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        TempFolder dir;
        dir.write(QStringLiteral("Tolvane.log"), file);
        EventLog log(dir.file(QStringLiteral("Tolvane.log")), &fixedNow);
        log.load();
        QCOMPARE(log.lines(), expected);

        // The rewrite keeps every line, adds the new one, and drops any byte-order mark.
        QVERIFY(log.AddLogLine(QStringLiteral("Break time.")));
        const QByteArray written = dir.read(QStringLiteral("Tolvane.log"));
        QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
        QByteArray want;
        // The old encoding and line ends do not survive the rewrite: a last line without an end,
        // like "b" in the BOM row, gains one too.
        for (const QString &line : expected)
            want += line.toUtf8() + "\r\n";
        QVERIFY(written.startsWith(want));
        QVERIFY(written.endsWith("> Break time.\r\n"));
    }

    void failedWriteKeepsTheOldFile()
    {
        TempFolder dir;
        dir.write(QStringLiteral("Tolvane.log"), "old\r\n");
        const QString path = dir.file(QStringLiteral("Tolvane.log"));
        QFile::setPermissions(path, QFile::ReadOwner);
        EventLog log(path, &fixedNow);
        log.load();
        QVERIFY(!log.AddLogLine(QStringLiteral("Break time.")));
        // The new line stays in memory even though it could not be written, so a later successful
        // write can still include it.
        QCOMPARE(log.lines().size(), 2);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The failed attempt must not have truncated the file on its way.
        QCOMPARE(dir.read(QStringLiteral("Tolvane.log")), QByteArray("old\r\n"));
    }

    void missingFolderIsIgnored()
    {
        EventLog log(QStringLiteral("/nonexistent-folder/Tolvane.log"), &fixedNow);
        log.load();
        // The failure shows only in the return value, so a program without a log folder can go on
        // running.
        QVERIFY(!log.AddLogLine(QStringLiteral("Software started.")));
        QCOMPARE(log.lines().size(), 1);
    }

    void logPastTheCapIsMovedAside_data()
    {
        QTest::addColumn<bool>("olderAside");
        QTest::newRow("first time") << false;
        QTest::newRow("replaces an older one") << true;
    }

    void logPastTheCapIsMovedAside()
    {
        QFETCH(bool, olderAside);
        TempFolder dir;
        const QString path = dir.file(QStringLiteral("Tolvane.log"));
        {
            // Sparse: the size counts, not the contents.
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.write("first line\r\n") > 0);
            // One byte over the limit is the smallest size that triggers the move. The enclosing
            // block closes the file, so its data and size are on disk before the log looks at it.
            QVERIFY(big.resize(TextFile::MaxReadBytes + 1));
        }
        if (olderAside)
            dir.write(QStringLiteral("Tolvane.1.log"), "older\r\n");

        EventLog log(path, &fixedNow);
        log.load();
        QVERIFY(log.AddLogLine(QStringLiteral("Software started.")));

        // Size and first line together show that the log was moved whole and not cut to the limit.
        QCOMPARE(QFileInfo(dir.file(QStringLiteral("Tolvane.1.log"))).size(), TextFile::MaxReadBytes + 1);
        QVERIFY(dir.read(QStringLiteral("Tolvane.1.log")).startsWith("first line\r\n"));
        const QStringList lines = QString::fromUtf8(dir.read(QStringLiteral("Tolvane.log"))).split(u"\r\n"_qs);
        // Two lines, each ended by CRLF, split into three parts, the last one empty. The note
        // about the move comes before the line that was added.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].endsWith(u"moved to Tolvane.1.log."_qs), qPrintable(lines[0]));
        QVERIFY(lines[1].endsWith(u"> Software started."_qs));

        // The next start appends to the new log as usual.
        EventLog again(path, &fixedNow);
        again.load();
        QCOMPARE(again.lines().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestEventLog)
#include "test_event_log.moc"
