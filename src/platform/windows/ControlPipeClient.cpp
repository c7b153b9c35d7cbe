#include "platform/ControlStatusMap.h"
#include "platform/windows/ControlPipe.h"
#include "platform/windows/PipeSecurity.h"
#include "platform/windows/PipeStream.h"
#include "platform/windows/WinText.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int ConnectTimeoutMs = 2000;
constexpr int CallTimeoutMs = 5000;

const char *const callNames[] = {"Pause", "Resume", "ResetWorkTime", "ShowWindow", "TestAlert"};

QByteArray line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

DWORD remainingMs(const QDeadlineTimer &deadline)
{
    return DWORD(std::max<qint64>(0, deadline.remainingTime()));
}

// One overlapped operation of a blocking caller: waits for it up to the deadline,
// and past it cancels it and waits for the system to let go of the buffer.
class Operation {
public:
    Operation() { m_ov.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Operation() { CloseHandle(m_ov.hEvent); }
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;
    OVERLAPPED *get()
    {
        const HANDLE event = m_ov.hEvent;
        m_ov = OVERLAPPED{};
        m_ov.hEvent = event;
        return &m_ov;
    }
    // started: what ReadFile or WriteFile returned. The bytes moved, or -1.
    qint64 finish(HANDLE pipe, BOOL started, const QDeadlineTimer &deadline)
    {
        if (!m_ov.hEvent || (!started && GetLastError() != ERROR_IO_PENDING))
            return -1;
        DWORD n = 0;
        if (WaitForSingleObject(m_ov.hEvent, remainingMs(deadline)) != WAIT_OBJECT_0) {
            CancelIoEx(pipe, &m_ov);
            GetOverlappedResult(pipe, &m_ov, &n, TRUE);
            return -1;
        }
        return GetOverlappedResult(pipe, &m_ov, &n, FALSE) ? qint64(n) : -1;
    }

private:
    OVERLAPPED m_ov{};
};

} // namespace

namespace ControlPipe {

struct Client::Answer {
    QJsonObject object;
};

Client::Client(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

Client::~Client() = default;

namespace {

// The pipe, or INVALID_HANDLE_VALUE with reply saying why.
HANDLE openPipe(const std::wstring &path, ControlClient::Reply &reply)
{
    using Outcome = ControlClient::Outcome;
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    for (;;) {
        // Identification only: the program may learn who asks, never act as the asker.
        const HANDLE pipe = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            if (PipeSecurity::ownedByCurrentUser(pipe))
                return pipe;
            CloseHandle(pipe);
            reply = {Outcome::Refused, QStringLiteral("The control pipe is not this user's: not asked.")};
            return INVALID_HANDLE_VALUE;
        }
        const DWORD code = GetLastError();
        if (code == ERROR_PIPE_BUSY && !deadline.hasExpired()) {
            WaitNamedPipeW(path.c_str(), std::max<DWORD>(1, remainingMs(deadline)));
            continue;
        }
        if (code == ERROR_FILE_NOT_FOUND)
            reply = {Outcome::NotRunning, QStringLiteral("Tolvane is not running.")};
        else if (code == ERROR_PIPE_BUSY)
            reply = {Outcome::NoAnswer, Sentence(QStringLiteral("Tolvane did not answer within %1 seconds."),
                                                {QString::number(ConnectTimeoutMs / 1000)})};
        else
            reply = {Outcome::NoAnswer, WinText::errorText(code)};
        return INVALID_HANDLE_VALUE;
    }
}

// Writes request and reads one line within the deadline; the bytes after it go to rest.
std::optional<QByteArray> exchange(HANDLE pipe, const QByteArray &request, QByteArray &rest)
{
    const QDeadlineTimer deadline(CallTimeoutMs);
    Operation op;
    if (op.finish(pipe, WriteFile(pipe, request.constData(), DWORD(request.size()), nullptr, op.get()), deadline)
        != request.size())
        return std::nullopt;
    QByteArray buffer;
    char chunk[4096];
    for (;;) {
        if (const qsizetype end = buffer.indexOf('\n'); end >= 0) {
            rest = buffer.mid(end + 1);
            buffer.truncate(end);
            return buffer;
        }
        if (buffer.size() > ControlPipe::LineLimit)
            return std::nullopt;
        const qint64 n = op.finish(pipe, ReadFile(pipe, chunk, sizeof chunk, nullptr, op.get()), deadline);
        if (n <= 0)
            return std::nullopt;
        buffer.append(chunk, qsizetype(n));
    }
}

} // namespace

std::optional<Client::Answer> Client::ask(const QByteArray &request, Reply &reply, HANDLE *keep, QByteArray *rest)
{
    WinHandle pipe(openPipe(PipeSecurity::pipePath(m_name), reply));
    if (!pipe.valid())
        return std::nullopt;
    QByteArray after;
    const std::optional<QByteArray> answer = exchange(pipe.get(), request, after);
    if (!answer) {
        reply = {Outcome::NoAnswer, Sentence(QStringLiteral("Tolvane did not answer within %1 seconds."),
                                            {QString::number(CallTimeoutMs / 1000)})};
        return std::nullopt;
    }
    const QJsonObject object = QJsonDocument::fromJson(*answer).object();
    if (!object.value(QStringLiteral("ok")).toBool()) {
        const QString message = object.value(QStringLiteral("message")).toString();
        reply = {Outcome::Refused, message.isEmpty() ? QStringLiteral("Tolvane refused the call.") : message};
        return std::nullopt;
    }
    reply = {};
    if (keep) {
        *keep = pipe.release();
        *rest = after;
    }
    return Answer{object};
}

ControlClient::Reply Client::call(Call call, int minutes)
{
    QJsonObject request{{QStringLiteral("call"), QString::fromLatin1(callNames[int(call)])}};
    if (call == Call::Pause)
        request.insert(QStringLiteral("minutes"), minutes);
    Reply reply;
    ask(line(request), reply);
    return reply;
}

std::optional<ControlStatus> Client::status(Sentence &error)
{
    Reply reply;
    const auto answer = ask(line({{QStringLiteral("call"), QStringLiteral("Status")}}), reply);
    if (!answer) {
        error = reply.message;
        return std::nullopt;
    }
    return controlStatusFromMap(answer->object.value(QStringLiteral("status")).toObject().toVariantMap());
}

bool Client::follow(std::function<void()> changed, std::function<void()> gone, Sentence &error)
{
    Reply reply;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    QByteArray rest;
    if (!ask(line({{QStringLiteral("call"), QStringLiteral("Follow")}}), reply, &pipe, &rest)) {
        error = reply.message;
        return false;
    }
    m_follow = std::make_unique<PipeStream>(pipe);
    m_followBuffer.clear();
    auto take = [this, changed](const QByteArray &bytes) {
        m_followBuffer += bytes;
        qsizetype end = -1;
        while ((end = m_followBuffer.indexOf('\n')) >= 0) {
            m_followBuffer.remove(0, end + 1);
            changed();
        }
        // A line past the limit is not a notice: the stream is cut off.
        if (m_followBuffer.size() > LineLimit && m_follow->isOpen()) {
            m_follow->close();
            m_followBuffer.clear();
            if (m_gone)
                m_gone();
        }
    };
    m_gone = std::move(gone);
    m_follow->received = take;
    m_follow->closed = [this] {
        if (m_gone)
            m_gone();
    };
    if (!m_follow->start()) {
        error = QStringLiteral("Tolvane stopped answering.");
        return false;
    }
    // Notices that came with the answer.
    if (!rest.isEmpty())
        QMetaObject::invokeMethod(this, [take, rest] { take(rest); }, Qt::QueuedConnection);
    return true;
}

} // namespace ControlPipe

std::unique_ptr<ControlClient> connectControl(const QString &appId)
{
    return std::make_unique<ControlPipe::Client>(ControlPipe::pipeName(appId));
}
