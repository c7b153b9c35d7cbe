#include "app/EventLog.h"
#include "core/TextFile.h"
#include "core/TolvaneError.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// Files the user's system may hand us instead of a plain settings file or log: a
// full disk, a FIFO, a device, a runaway file, a log with one broken line.

namespace {

const QString Section = QStringLiteral("Settings");

QByteArray input(const QString &name)
{
    QFile f(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/tests/data/inputs/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A disk that takes only `room` bytes of any file: writes beyond fail as on a full
// file system. The kernel enforces it, so the real write path meets the failure.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t room)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isLog");
        QTest::newRow("settings") << QStringLiteral("fullfs-settings.ini") << false;
        QTest::newRow("log") << QStringLiteral("fullfs-Tolvane.log") << true;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, isLog);
        const QByteArray before = input(name);
        QVERIFY(before.size() > 8192 && before.size() < 16384); // under QSaveFile's buffer
        TempFolder dir;
        dir.write(name, before);
        const QString path = dir.file(name);

        bool reported = false;
        {
            const FileSizeLimit disk(4096);
            if (isLog) {
                EventLog log(path);
                log.load();
                reported = !log.AddLogLine(QStringLiteral("Break time."));
            } else {
                IniFile ini(path);
                try {
                    ini.WriteString(Section, QStringLiteral("Minutes"), QStringLiteral("34"));
                } catch (const TolvaneError &error) {
                    reported = error.message() == QStringLiteral("Unable to write to ") + path;
                }
            }
        }
        QVERIFY(reported);
        QCOMPARE(dir.read(name), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name}); // no temporary left
    }

    // Each kind of non-file must neither block nor be read without limit, and must
    // still be there, untouched, afterwards.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("isLog");
        for (const bool isLog : {false, true}) {
            const char *what = isLog ? "log" : "settings";
            for (const char *kind : {"fifo", "zero device", "oversized", "folder"})
                QTest::addRow("%s as %s", kind, what) << QString::fromLatin1(kind) << isLog;
        }
    }

    void specialFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, isLog);
        TempFolder dir;
        const QString path = dir.file(isLog ? QStringLiteral("Tolvane.log") : QStringLiteral("settings.ini"));
        const QByteArray name = QFile::encodeName(path);
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == u"zero device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            // Sparse: large in size, nothing on the disk.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("[Settings]\r\nMinutes=7\r\n") > 0);
            QVERIFY(f.resize(TextFile::MaxReadBytes + 1));
        }
        const QFileInfo before(path);

        QElapsedTimer clock;
        clock.start();
        if (isLog && kind == u"oversized") {
            // A log past the reading cap is moved aside whole and a new one begins.
            EventLog log(path);
            log.load();
            QVERIFY(log.AddLogLine(QStringLiteral("Software started.")));
            QVERIFY(clock.elapsed() < 5000);
            QCOMPARE(QFileInfo(dir.file(QStringLiteral("Tolvane.1.log"))).size(), qint64(TextFile::MaxReadBytes + 1));
            QVERIFY(QFileInfo(path).size() < 4096);
            return;
        }
        if (isLog) {
            EventLog log(path);
            log.load();
            QVERIFY(log.lines().isEmpty());
            QVERIFY(!log.AddLogLine(QStringLiteral("Software started.")));
        } else {
            IniFile ini(path);
            QCOMPARE(ini.ReadInteger(Section, QStringLiteral("Minutes"), 20), 20);
            QVERIFY_THROWS_EXCEPTION(TolvaneError, ini.WriteString(Section, QStringLiteral("Minutes"),
                                                                   QStringLiteral("5")));
        }
        QVERIFY(clock.elapsed() < 5000);

        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
    }

    // A symbolic link to a regular file is an ordinary choice of the user.
    void symlinkToAFileIsRead()
    {
        TempFolder dir;
        dir.write(QStringLiteral("real.ini"), "[Settings]\r\nMinutes=7\r\n");
        const QString link = dir.file(QStringLiteral("settings.ini"));
        QVERIFY(QFile::link(dir.file(QStringLiteral("real.ini")), link));
        IniFile ini(link);
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("Minutes"), 20), 7);
    }

    // One line in the old code page must not change how the others read or are stored.
    void oneBadLineLeavesTheOthers()
    {
        const QByteArray before = input(QStringLiteral("log-invalid-utf8.log"));
        const QList<QByteArray> lines = before.split('\n');
        QVERIFY(lines.size() >= 2);
        TempFolder dir;
        dir.write(QStringLiteral("Tolvane.log"), before);
        EventLog log(dir.file(QStringLiteral("Tolvane.log")));
        log.load();
        QVERIFY(log.lines().at(0).endsWith(QStringLiteral("café € ok")));
        QVERIFY(log.lines().at(1).endsWith(QStringLiteral("one bad byte ÿ here")));
        QVERIFY(log.AddLogLine(QStringLiteral("Break time.")));
        QVERIFY(log.AddLogLine(QStringLiteral("Break time.")));
        const QByteArray after = dir.read(QStringLiteral("Tolvane.log"));
        QVERIFY(after.startsWith(QByteArray(lines.at(0) + '\n')));
    }
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
