// tolvane-stats: adds the program's figures to the statistics file and reads it
// back, so that the database libraries load into this short-lived process and never
// into the program that sits in the tray all day.
#include "stats/StatsStore.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return 2;
    // Until the end of the input: a large request comes through the pipe in pieces.
    QByteArray bytes;
    while (bytes.size() <= MaxStatsMessageBytes) {
        const QByteArray chunk = in.read(MaxStatsMessageBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break; // the end of the input, or a read error: either way no more comes
        bytes += chunk;
    }
    StatsRequest request;
    StatsReply reply;
    if (!decodeStatsRequest(bytes, request))
        reply.error = QStringLiteral("The statistics request was not understood.");
    else
        reply = StatsStore::run(request);
    out.write(encodeStatsReply(reply));
    out.write("\n");
    out.flush();
    return reply.saved ? 0 : 1;
}
