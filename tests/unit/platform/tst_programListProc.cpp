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
        table(proc);
        const auto list = createProcProgramList(proc.path(), 1000);
        QCOMPARE(list->firstRunning(wanted).value_or(QString()), found);
    }

    // Asked again and again while a break is held: each answer is the table's as it is
    // now, whatever the last answer was.
    void firstRunning_followsTheTable()
    {
        TempFolder proc;
        table(proc);
        const auto list = createProcProgramList(proc.path(), 1000);
        const auto ask = [&list](const QStringList &names) { return list->firstRunning(names).value_or(QString()); };
        QCOMPARE(ask({"editor"}), QString("editor"));
        QCOMPARE(ask({"editor"}), QString("editor"));
        QVERIFY(QDir(proc.path() + QStringLiteral("/10")).removeRecursively()); // the editor ended
        QCOMPARE(ask({"editor"}), QString());
        process(proc, "14", 1001, "editor", QByteArray("editor\0", 7)); // another user's
        QCOMPARE(ask({"editor"}), QString());
        process(proc, "15", 1000, "editor", QByteArray("editor\0", 7));
        QCOMPARE(ask({"editor"}), QString("editor"));
        // The last answer is not the first name: the others are still looked at.
        QCOMPARE(ask({"presentation-tool", "editor"}), QString("presentation-tool"));
        process(proc, "15", 1000, "writer", QByteArray("writer\0", 7)); // the same process, another program
        QCOMPARE(ask({"editor"}), QString());
    }

private:
    static void process(TempFolder &proc, const char *pid, uint uid, const QByteArray &comm, const QByteArray &cmdline)
    {
        QDir(proc.path()).mkdir(QString::fromLatin1(pid));
        const QString at = QString::fromLatin1(pid) + u'/';
        proc.write(at + QStringLiteral("comm"), comm + '\n');
        proc.write(at + QStringLiteral("cmdline"), cmdline);
        proc.write(at + QStringLiteral("status"),
                   "Name:\t" + comm + "\nUid:\t" + QByteArray::number(uid) + "\t0\t0\t0\nGid:\t0\t0\t0\t0\n");
    }

    static void table(TempFolder &proc)
    {
        process(proc, "10", 1000, "editor", QByteArray("/usr/bin/editor\0file.txt", 24));
        process(proc, "11", 1000, "presentation-to", QByteArray("/opt/p/presentation-tool\0", 25));
        process(proc, "12", 1001, "game", QByteArray("game\0", 5));
        QDir(proc.path()).mkdir(QStringLiteral("self")); // not a process
    }
};

QTEST_GUILESS_MAIN(TestProgramListProc)
#include "tst_programListProc.moc"
