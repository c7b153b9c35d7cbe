#include "stats/StatsHelperClient.h"

#include <QDeadlineTimer>
#include <QDir>

#include <algorithm>

StatsHelperClient::StatsHelperClient(QString helperProgram, QObject *parent)
    : QObject(parent), m_program(std::move(helperProgram))
{
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        if (m_process)
            fail(m_program + QStringLiteral(" did not answer in time"), true);
    });
}

StatsHelperClient::~StatsHelperClient()
{
    if (m_process)
        endProcess();
    finish(std::chrono::milliseconds(0));
}

bool StatsHelperClient::start(const StatsRequest &request, Done done)
{
    if (m_process)
        return false;
    m_done = std::move(done);
    // Only the helper beside the program: a relative name would run whatever the
    // current folder holds under that name.
    if (!QDir::isAbsolutePath(m_program)) {
        fail(QStringLiteral("The statistics helper's place is unknown: ") + m_program, false);
        return true;
    }
    m_answer.clear();
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(m_program);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &StatsHelperClient::takeOutput);
    connect(m_process.get(), &QProcess::finished, this, &StatsHelperClient::ended);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("Unable to start ") + m_program + QStringLiteral(": ") + m_process->errorString(),
                 false);
    });
    m_answerTimer.start(m_answerLimit);
    m_process->start(QIODevice::ReadWrite);
    if (m_process) {
        m_process->write(encodeStatsRequest(request));
        m_process->closeWriteChannel();
    }
    return true;
}

void StatsHelperClient::takeOutput()
{
    if (!m_process)
        return;
    // Never more than one message and a byte is held, however much comes. Only what
    // has come is read: read(n) sets n bytes aside first, and a block that large makes
    // the allocator keep the memory of later, smaller ones for good.
    const qint64 room = MaxStatsMessageBytes + 1 - m_answer.size();
    m_answer += m_process->read(std::min(m_process->bytesAvailable(), room));
    if (m_answer.size() > MaxStatsMessageBytes)
        fail(m_program + QStringLiteral(" answered more than %1 bytes").arg(MaxStatsMessageBytes), true);
}

void StatsHelperClient::finish(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    if (m_process && !m_process->waitForFinished(static_cast<int>(deadline.remainingTime())) && m_process)
        fail(m_program + QStringLiteral(" did not answer in time"), true);
    // waitForFinished has delivered finished(), which ended() answered. Helpers
    // ended before are reaped now: none outlives the program.
    for (QProcess *gone : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        gone->disconnect(this);
        if (gone->state() != QProcess::NotRunning) {
            gone->kill();
            // SIGKILL leaves it nothing to finish, a stopped process too.
            gone->waitForFinished(1000);
        }
        delete gone;
    }
}

void StatsHelperClient::ended()
{
    if (!m_process)
        return;
    takeOutput();
    if (!m_process)
        return;
    StatsReply reply;
    if (!decodeStatsReply(m_answer, reply)) {
        fail(m_program + QStringLiteral(" ended without an answer"), true);
        return;
    }
    m_answerTimer.stop();
    m_answer.clear();
    m_process->disconnect(this);
    m_process.release()->deleteLater();
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(reply);
}

void StatsHelperClient::endProcess()
{
    QProcess *process = m_process.release();
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // Kept as a child until reaped, so that finish() can wait for it at exit.
    process->setParent(this);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void StatsHelperClient::fail(const QString &error, bool maybeSaved)
{
    m_answerTimer.stop();
    m_answer.clear();
    if (m_process)
        endProcess();
    StatsReply reply;
    reply.error = error;
    reply.helperFailed = true;
    reply.maybeSaved = maybeSaved;
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(reply);
}
