#include "platform/linux/ProgramListProc.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QtTest>

// A process table of our own making: the held programs are looked for among the
// user's own processes, by short name or by the file name of the first argument.
class TestProgramListProc : public QObject {
    Q_OBJECT
private slots:
    void firstRunning_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QString>("found");
        QTest::newRow("own process, short name") << QStringList{"Editor"} << "Editor";
        QTest::newRow("own process, long name from its first argument") << QStringList{"presentation-tool"}
                                                                         << "presentation-tool";
        QTest::newRow("written with its folder") << QStringList{"/usr/bin/editor"} << "/usr/bin/editor";
        QTest::newRow("another user's process") << QStringList{"game"} << "";
        QTest::newRow("first of the list that runs") << QStringList{"game", "nothing", "editor"} << "editor";
        // The order of the list decides, not the order of the process table.
        QTest::newRow("list order, by first argument") << QStringList{"presentation-tool", "editor"}
                                                       << "presentation-tool";
        QTest::newRow("list order, by short name") << QStringList{"EDITOR", "presentation-tool"} << "EDITOR";
    }
    void firstRunning()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QString, found);
        TempFolder proc;
        const auto process = [&proc](const char *pid, uint uid, const QByteArray &comm, const QByteArray &cmdline) {
            QDir(proc.path()).mkdir(QString::fromLatin1(pid));
            const QString at = QString::fromLatin1(pid) + u'/';
            proc.write(at + QStringLiteral("comm"), comm + '\n');
            proc.write(at + QStringLiteral("cmdline"), cmdline);
            proc.write(at + QStringLiteral("status"),
                       "Name:\t" + comm + "\nUid:\t" + QByteArray::number(uid) + "\t0\t0\t0\nGid:\t0\t0\t0\t0\n");
        };
        process("10", 1000, "editor", QByteArray("/usr/bin/editor\0file.txt", 24));
        process("11", 1000, "presentation-to", QByteArray("/opt/p/presentation-tool\0", 25));
        process("12", 1001, "game", QByteArray("game\0", 5));
        QDir(proc.path()).mkdir(QStringLiteral("self")); // not a process
        const auto list = createProcProgramList(proc.path(), 1000);
        QCOMPARE(list->firstRunning(wanted).value_or(QString()), found);
    }
};

QTEST_GUILESS_MAIN(TestProgramListProc)
#include "tst_programListProc.moc"
