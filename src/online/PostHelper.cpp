#include "online/PostHelper.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// The posts under way, so that the exit can end their helpers: a helper is a
// QProcess of the posting thread, which only that thread may touch.
struct RunningPosts {
    std::mutex mutex;
    std::condition_variable none;
    int count = 0;
    std::atomic<bool> ending{false};
};

RunningPosts &runningPosts()
{
    static RunningPosts posts;
    return posts;
}

class PostUnderWay {
public:
    PostUnderWay()
    {
        const std::lock_guard lock(runningPosts().mutex);
        ++runningPosts().count;
    }
    ~PostUnderWay()
    {
        const std::lock_guard lock(runningPosts().mutex);
        if (--runningPosts().count == 0)
            runningPosts().none.notify_all();
    }
    PostUnderWay(const PostUnderWay &) = delete;
    PostUnderWay &operator=(const PostUnderWay &) = delete;
};

bool cancelled()
{
    return runningPosts().ending.load() || QThread::currentThread()->isInterruptionRequested();
}

} // namespace

bool endPostHelpers(std::chrono::milliseconds limit)
{
    RunningPosts &posts = runningPosts();
    posts.ending.store(true);
    std::unique_lock lock(posts.mutex);
    return posts.none.wait_for(lock, limit, [&posts] { return posts.count == 0; });
}

QString postThroughHelper(const QString &helperProgram, const PostRequest &request, std::chrono::milliseconds limit)
{
    // Only the helper beside the program: a relative name would run whatever the
    // current folder holds under that name.
    if (!QDir::isAbsolutePath(helperProgram))
        throw PostError(QStringLiteral("The post helper's place is unknown: ") + helperProgram);
    const PostUnderWay underWay;
    if (cancelled())
        throw PostError(QStringLiteral("The post was cancelled"));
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
        const bool interrupted = cancelled();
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
