#include "online/PostHelper.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <algorithm>

QString postThroughHelper(const QString &helperProgram, const PostRequest &request, std::chrono::milliseconds limit)
{
    // Only the helper beside the program: a relative name would run whatever the
    // current folder holds under that name.
    if (!QDir::isAbsolutePath(helperProgram))
        throw PostError(QStringLiteral("The post helper's place is unknown: ") + helperProgram);
    QProcess helper;
    helper.setProgram(helperProgram);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QIODevice::ReadWrite);
    if (!helper.waitForStarted(static_cast<int>(limit.count())))
        throw PostError(QStringLiteral("Unable to start ") + helperProgram + QStringLiteral(": ") + helper.errorString());

    helper.write(encodePostRequest(request));
    helper.closeWriteChannel();
    const QDeadlineTimer deadline(limit);
    // The answer is read as it comes and never held beyond its largest size.
    QByteArray answer;
    bool tooLarge = false;
    while (helper.state() != QProcess::NotRunning) {
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        tooLarge = answer.size() > MaxPostAnswerBytes;
        if (interrupted || tooLarge || deadline.hasExpired()) {
            helper.kill();
            helper.waitForFinished();
            if (tooLarge)
                break;
            throw PostError(interrupted ? QStringLiteral("The post was cancelled")
                                        : helperProgram + QStringLiteral(" did not answer in time"));
        }
        // Short slices, so a request to stop is seen soon; only while a post runs.
        // Each wake reads at most what the pipe holds.
        helper.waitForReadyRead(static_cast<int>(std::min<qint64>(100, deadline.remainingTime())));
        answer += helper.readAllStandardOutput();
    }
    answer += helper.readAllStandardOutput();
    if (tooLarge || answer.size() > MaxPostAnswerBytes)
        throw PostError(helperProgram + QStringLiteral(" answered more than %1 bytes").arg(MaxPostAnswerBytes));
    const auto outcome = helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0
                             ? decodePostOutcome(answer)
                             : std::nullopt;
    if (!outcome)
        throw PostError(helperProgram + QStringLiteral(" ended without an answer"));
    if (!outcome->ok)
        throw PostError(outcome->error);
    return outcome->reply;
}
