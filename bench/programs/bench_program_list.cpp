// How long one look through the process table takes: the held state asks once a
// second while a break waits. Prints the mean and the worst of many rounds, for a
// name that runs nowhere (the whole table is read) and for one that runs.
//
//   build/bench/bench_program_list [rounds [name...]]     (rounds: default 500)
#include "platform/QuietWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const auto list = createProgramList();
    const auto measure = [&](const char *what, const QStringList &names) {
        qint64 total = 0;
        qint64 worst = 0;
        bool found = false;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            found = list->firstRunning(names).has_value();
            const qint64 ns = timer.nsecsElapsed();
            total += ns;
            worst = std::max(worst, ns);
        }
        std::printf("%-28s found=%d  mean %.3f ms  worst %.3f ms  (%d rounds)\n", what, found ? 1 : 0,
                    total / 1e6 / rounds, worst / 1e6, rounds);
    };
    measure("name running nowhere", {QStringLiteral("no-such-program-here")});
    // Our parent runs as this user: its short name is one that runs.
    QFile status(QStringLiteral("/proc/self/status"));
    QByteArray parent;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:"))
                parent = line.mid(5).trimmed();
        }
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(parent)));
    const QString parentName = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
    measure("the parent's short name", {parentName});
    QStringList given;
    for (int i = 2; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    if (!given.isEmpty())
        measure("the names given", given);
    return 0;
}
