// The post helper: reads one request on standard input, posts it (HTTPS first,
// then plain HTTP) and writes how it went on standard output.
#include "online/FormPoster.h"
#include "online/PostHelperMessages.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    QByteArray bytes;
    while (bytes.size() <= MaxPostRequestBytes) {
        const QByteArray chunk = input.read(MaxPostRequestBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break; // the end of the input, or a read error: either way no more comes
        bytes += chunk;
    }
    const auto request = bytes.size() > MaxPostRequestBytes ? std::nullopt : decodePostRequest(bytes);
    if (!request) {
        std::fputs("tolvane-post: the request on standard input is not well formed\n", stderr);
        return 2;
    }

    PostOutcome outcome;
    try {
        outcome.reply = PostToService(request->endpoint, request->path, request->fields);
        outcome.ok = true;
    } catch (const PostError &e) {
        outcome.error = e.message();
    }

    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 2;
    const QByteArray answer = encodePostOutcome(outcome);
    return output.write(answer) == answer.size() && output.flush() ? 0 : 2;
}
