#include "online/PostHelper.h"

#include <QProcess>

QString PostThroughHelper(const QString &helperProgram, const PostRequest &request, std::chrono::milliseconds limit)
{
    QProcess helper;
    helper.setProgram(helperProgram);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QIODevice::ReadWrite);
    if (!helper.waitForStarted(static_cast<int>(limit.count())))
        throw PostError(QStringLiteral("Unable to start ") + helperProgram + QStringLiteral(": ") + helper.errorString());

    helper.write(EncodePostRequest(request));
    helper.closeWriteChannel();
    if (!helper.waitForFinished(static_cast<int>(limit.count()))) {
        helper.kill();
        helper.waitForFinished();
        throw PostError(helperProgram + QStringLiteral(" did not answer in time"));
    }
    const auto outcome = helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0
                             ? DecodePostOutcome(helper.readAllStandardOutput())
                             : std::nullopt;
    if (!outcome)
        throw PostError(helperProgram + QStringLiteral(" ended without an answer"));
    if (!outcome->ok)
        throw PostError(outcome->error);
    return outcome->reply;
}
