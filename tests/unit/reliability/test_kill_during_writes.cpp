#include "app/EventLog.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <cstdio>

// The program can be killed (logout, out-of-memory killer, power button) at any
// instant, also while it rewrites the settings file or the event log. Whatever the
// moment, both files must hold either the old or the new content, never a cut one.
// The test re-runs its own binary as a writer that rewrites both files in a loop,
// kills it with SIGKILL at random moments and checks the files after each kill.

namespace {

const QString writerArgument = QStringLiteral("--kill-writer");
const QString iniName = QStringLiteral("settings.ini");
const QString logName = QStringLiteral("Tolvane.log");
constexpr int oldLogLines = 2000;
constexpr qsizetype alertLength = 2000;

// A long value whose every character depends on n, so that a mix of two writes or a
// cut one can never pass for a complete value.
QString alertText(int n)
{
    const QString head = QStringLiteral("alert %1 ").arg(n);
    const QString tail = QStringLiteral(" end %1").arg(n);
    QString text = head;
    const qsizetype fill = alertLength - head.size() - tail.size();
    for (qsizetype i = 0; i < fill; ++i)
        text.append(QChar(char16_t(u'a' + (n + i) % 26)));
    return text + tail;
}

const QByteArray iniBefore = "; Tolvane settings, edited by hand\r\n"
                             "[Settings]\r\n"
                             "Language=English\r\n"
                             "Alert="
                             + alertText(0).toUtf8()
                             + "\r\n"
                               "Counter=0\r\n"
                               "Sound=chime.wav\r\n"
                               "\r\n"
                               "[Window]\r\n"
                               "Left=120\r\n"
                               "Top=80\r\n";

QByteArray oldLog()
{
    QByteArray bytes;
    for (int i = 1; i <= oldLogLines; ++i)
        bytes += "06.05.2021 22:32:18> Old entry " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Writer child: continues from whatever the files hold and rewrites them until killed.
int runWriter(const QString &folder)
{
    IniFile ini(QDir(folder).filePath(iniName));
    EventLog log(QDir(folder).filePath(logName));
    log.load();
    int n = ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Counter"), -1);
    if (n < 0)
        return 2;
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    for (;;) {
        ++n;
        ini.WriteString(QStringLiteral("Settings"), QStringLiteral("Alert"), alertText(n));
        ini.WriteInteger(QStringLiteral("Settings"), QStringLiteral("Counter"), n);
        if (!log.AddLogLine(QStringLiteral("Entry %1").arg(n)))
            return 3;
    }
}

// The ini lines other than the two the writer changes, in their order and bytes.
QList<QByteArray> untouchedLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf([](const QByteArray &l) { return l.startsWith("Alert=") || l.startsWith("Counter="); });
    return lines;
}

} // namespace

class TestKillDuringWrites : public QObject {
    Q_OBJECT

    // Checks both files after a kill; returns the counter the settings file holds.
    // lastEntry is the number of the log's last line, carried from round to round.
    static int checkFiles(const TempFolder &dir, const QByteArray &logPrefix, int &lastEntry)
    {
        const QByteArray ini = dir.read(iniName);
        [&] { QCOMPARE(untouchedLines(ini), untouchedLines(iniBefore)); }();
        if (QTest::currentTestFailed())
            return -1;

        IniFile file(dir.file(iniName));
        const int counter = file.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Counter"), -1);
        [&] { QVERIFY2(counter >= 0, ini.left(200).constData()); }();
        if (QTest::currentTestFailed())
            return -1;
        const QString alert = file.ReadString(QStringLiteral("Settings"), QStringLiteral("Alert"), QString());
        static const QRegularExpression head(QStringLiteral("^alert (\\d+) "));
        const auto m = head.match(alert);
        const int alertN = m.hasMatch() ? m.captured(1).toInt() : -1;
        [&] {
            QVERIFY2(alertN >= 0 && alert == alertText(alertN), qPrintable(alert.left(60) + u"..." + alert.right(20)));
            // The alert is written first, so the counter is that write's or the one before.
            QVERIFY2(counter == alertN || counter == alertN - 1,
                     qPrintable(QStringLiteral("counter %1, alert %2").arg(counter).arg(alertN)));
        }();
        if (QTest::currentTestFailed())
            return -1;

        const QByteArray log = dir.read(logName);
        [&] {
            QVERIFY(log.endsWith("\r\n"));
            QVERIFY(log.startsWith(logPrefix));
            QList<QByteArray> added = log.mid(logPrefix.size()).split('\n');
            added.removeLast(); // after the final line break
            // A restarted writer continues from the counter, so a log line lost to a
            // kill leaves a gap; the numbers only have to rise.
            static const QRegularExpression entry(QStringLiteral("^[^\r]+> Entry (\\d+)\r$"));
            int last = 0;
            for (const QByteArray &line : std::as_const(added)) {
                const auto e = entry.match(QString::fromUtf8(line));
                QVERIFY2(e.hasMatch() && e.captured(1).toInt() > last, line.constData());
                last = e.captured(1).toInt();
            }
            // Each log line follows its counter write, so at most the last one is missing,
            // unless this round's writer was killed before its first log line.
            QVERIFY2(last == counter || last == counter - 1 || last == lastEntry,
                     qPrintable(QStringLiteral("log reaches %1, counter %2").arg(last).arg(counter)));
            lastEntry = last;
        }();
        return counter;
    }

private slots:
    void filesSurviveKillAtAnyMoment()
    {
        TempFolder dir;
        dir.write(iniName, iniBefore);
        const QByteArray logBefore = oldLog();
        dir.write(logName, logBefore);

        const quint32 seed = QRandomGenerator::system()->generate();
        QRandomGenerator random(seed);
        qInfo("delay seed %u", seed);

        // A kill only proves something when the writer got somewhere first. On a busy
        // machine a round's short delay can pass inside one disk flush, so keep killing
        // until enough rounds made progress, within a generous cap.
        constexpr int wantedRoundsWithProgress = 15;
        constexpr int maxRounds = 150;
        int rounds = 0;
        int counter = 0;
        int roundsWithProgress = 0;
        int lastEntry = 0;
        for (int round = 0; round < maxRounds && roundsWithProgress < wantedRoundsWithProgress; ++round) {
            ++rounds;
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), {writerArgument, dir.path()});
            QVERIFY(writer.waitForStarted(5000));
            while (!writer.canReadLine() && writer.state() == QProcess::Running)
                writer.waitForReadyRead(5000);
            // trimmed: Windows writes the line end of a text-mode stdout as CR LF.
            QCOMPARE(writer.readLine().trimmed(), QByteArray("started"));

            QThread::msleep(random.bounded(5, 61));
            // Still running proves it was killed mid-loop, not stopped by a failed write.
            QCOMPARE(writer.state(), QProcess::Running);
            writer.kill();
            QVERIFY(writer.waitForFinished(5000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            const int before = counter;
            counter = checkFiles(dir, logBefore, lastEntry);
            if (QTest::currentTestFailed()) {
                qWarning("failed after kill in round %d", round);
                return;
            }
            QVERIFY(counter >= before);
            if (counter > before)
                ++roundsWithProgress;
        }

        const QStringList leftovers =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(
                QStringLiteral("^(?!%1$|%2$)").arg(QRegularExpression::escape(iniName), QRegularExpression::escape(logName))));
        qInfo("%d writes in %d rounds, %d rounds with progress, %lld leftover temporary files %s", counter,
              rounds, roundsWithProgress, static_cast<long long>(leftovers.size()), qPrintable(leftovers.join(u' ')));
        // Without writes cut off by kills the test would prove nothing.
        QVERIFY(roundsWithProgress >= wantedRoundsWithProgress);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == writerArgument)
        return runWriter(QString::fromLocal8Bit(argv[2]));
    TestKillDuringWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_kill_during_writes.moc"
