#include "platform/ControlStatusMap.h"
#include "platform/UserNotice.h"
#include "platform/windows/ControlPipe.h"
#include "platform/windows/PipeSecurity.h"
#include "platform/windows/PipeStream.h"
#include "platform/windows/WinText.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWinEventNotifier>

namespace {

constexpr DWORD PipeBufferBytes = 4096;

QByteArray line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject answerObject(const ControlAnswer &answer)
{
    if (answer.kind == ControlAnswer::Done)
        return {{QStringLiteral("ok"), true}};
    return {{QStringLiteral("ok"), false},
            {QStringLiteral("kind"), answer.kind == ControlAnswer::NotNow ? QStringLiteral("NotNow")
                                                                          : QStringLiteral("BadArgument")},
            {QStringLiteral("message"), answer.message}};
}

} // namespace

namespace ControlPipe {

QString pipeName(const QString &appId)
{
    // Hashed: the user's SID is long, and a pipe name need not show it.
    const QByteArray user =
        QCryptographicHash::hash(WinText::currentUserSid().toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return ControlNames::service(appId) + u'-' + QString::fromLatin1(user);
}

// Freed with deleteLater only: a handler may still hold it when it is dropped.
struct Server::Connection : QObject {
    explicit Connection(HANDLE pipe, QObject *parent) : QObject(parent), stream(pipe) {}
    PipeStream stream;
    QByteArray inbox;
    bool follower = false;
};

Server::Server(ControlHandler &handler, std::chrono::milliseconds requestTime, QObject *parent)
    : QObject(parent), m_handler(handler), m_requestTime(requestTime)
{
    m_listenOv.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_listenNotifier = new QWinEventNotifier(m_listenOv.hEvent, this);
    m_listenNotifier->setEnabled(false);
    connect(m_listenNotifier, &QWinEventNotifier::activated, this, &Server::listenerDone);
    m_announced = m_handler.status();
}

Server::~Server()
{
    closeListener();
    delete m_listenNotifier;
    CloseHandle(m_listenOv.hEvent);
    qDeleteAll(m_connections);
}

bool Server::listen(const QString &name, QString &error)
{
    PipeSecurity::Descriptor descriptor = PipeSecurity::userOnlyDescriptor(error);
    if (!descriptor)
        return false;
    m_descriptor = std::shared_ptr<void>(descriptor.release(), PipeSecurity::LocalFreeDeleter());
    m_path = PipeSecurity::pipePath(name);
    return armListener(true, error);
}

bool Server::armListener(bool first, QString &error)
{
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), m_descriptor.get(), FALSE};
    // The first instance fails when anyone already serves the name: we never join a
    // pipe somebody else made.
    const DWORD openMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    const HANDLE pipe = CreateNamedPipeW(m_path.c_str(), openMode,
                                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                         MaxConnections, PipeBufferBytes, PipeBufferBytes, 0, &attributes);
    if (pipe == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        error = code == ERROR_ACCESS_DENIED && first ? QStringLiteral("the name is taken") : WinText::errorText(code);
        return false;
    }
    m_listening = pipe;
    const HANDLE event = m_listenOv.hEvent;
    m_listenOv = OVERLAPPED{};
    m_listenOv.hEvent = event;
    ResetEvent(event);
    if (!ConnectNamedPipe(pipe, &m_listenOv)) {
        const DWORD code = GetLastError();
        if (code == ERROR_PIPE_CONNECTED) {
            SetEvent(event); // came between create and connect
        } else if (code != ERROR_IO_PENDING) {
            CloseHandle(pipe);
            m_listening = INVALID_HANDLE_VALUE;
            error = WinText::errorText(code);
            return false;
        }
    } else {
        SetEvent(event);
    }
    m_listenNotifier->setEnabled(true);
    return true;
}

void Server::closeListener()
{
    if (m_listening == INVALID_HANDLE_VALUE)
        return;
    m_listenNotifier->setEnabled(false);
    CancelIoEx(m_listening, &m_listenOv);
    DWORD n = 0;
    GetOverlappedResult(m_listening, &m_listenOv, &n, TRUE);
    CloseHandle(m_listening);
    m_listening = INVALID_HANDLE_VALUE;
}

void Server::listenerDone()
{
    DWORD n = 0;
    const bool connected = GetOverlappedResult(m_listening, &m_listenOv, &n, FALSE)
                        || GetLastError() == ERROR_PIPE_CONNECTED;
    if (!connected && GetLastError() == ERROR_IO_INCOMPLETE)
        return;
    m_listenNotifier->setEnabled(false);
    const HANDLE pipe = std::exchange(m_listening, INVALID_HANDLE_VALUE);
    if (connected)
        adopt(pipe);
    else
        CloseHandle(pipe); // the client left before it was taken
    keepListening();
}

void Server::keepListening()
{
    if (m_listening != INVALID_HANDLE_VALUE || m_connections.size() >= MaxConnections || m_path.empty())
        return;
    QString error;
    if (!armListener(false, error))
        qWarning("Tolvane: the control interface stopped listening: %s", qPrintable(error));
}

void Server::adopt(HANDLE pipe)
{
    auto *connection = new Connection(pipe, this);
    connection->stream.received = [this, connection](const QByteArray &bytes) { received(connection, bytes); };
    connection->stream.closed = [this, connection] { drop(connection); };
    m_connections.append(connection);
    // A client that connects and says nothing is dropped, not kept forever.
    QTimer::singleShot(m_requestTime, connection, [this, connection] {
        if (!connection->follower)
            drop(connection);
    });
    if (!connection->stream.start())
        drop(connection);
}

void Server::received(Connection *connection, const QByteArray &bytes)
{
    connection->inbox += bytes;
    qsizetype end = -1;
    while (connection->stream.isOpen() && (end = connection->inbox.indexOf('\n')) >= 0) {
        const QByteArray request = connection->inbox.left(end).trimmed();
        connection->inbox.remove(0, end + 1);
        connection->stream.write(answer(request, connection));
    }
    if (connection->inbox.size() > LineLimit)
        drop(connection);
}

QByteArray Server::answer(const QByteArray &request, Connection *connection)
{
    const QJsonObject object = QJsonDocument::fromJson(request).object();
    const QString call = object.value(QStringLiteral("call")).toString();
    if (call == QLatin1String("Status")) {
        return line({{QStringLiteral("ok"), true},
                     {QStringLiteral("status"), QJsonObject::fromVariantMap(controlStatusToMap(m_handler.status()))}});
    }
    if (call == QLatin1String("Follow")) {
        connection->follower = true;
        return line({{QStringLiteral("ok"), true}});
    }
    ControlAnswer result{ControlAnswer::BadArgument, QStringLiteral("Unknown call.")};
    if (call == QLatin1String("Pause")) {
        const QJsonValue minutes = object.value(QStringLiteral("minutes"));
        const double m = minutes.toDouble(-1);
        if (!minutes.isDouble() || m != double(int(m)) || m < 0 || m > 1440)
            result = {ControlAnswer::BadArgument,
                      QStringLiteral("Pause takes one number: minutes from 1 to 1440, or 0 for until tomorrow.")};
        else
            result = m_handler.pause(int(m));
    } else if (call == QLatin1String("Resume")) {
        result = m_handler.resume();
    } else if (call == QLatin1String("ResetWorkTime")) {
        result = m_handler.resetWorkTime();
    } else if (call == QLatin1String("ShowWindow")) {
        result = m_handler.showWindow();
    } else if (call == QLatin1String("TestAlert")) {
        result = m_handler.testAlert();
    }
    return line(answerObject(result));
}

void Server::drop(Connection *connection)
{
    if (!m_connections.removeOne(connection))
        return;
    connection->stream.close();
    connection->deleteLater();
    keepListening();
}

void Server::statusChanged()
{
    const ControlStatus now = m_handler.status();
    if (now.sameAnnounced(m_announced))
        return;
    m_announced = now;
    const QByteArray notice = line({{QStringLiteral("changed"), true}});
    for (Connection *connection : QList<Connection *>(m_connections)) {
        if (!connection->follower)
            continue;
        // A follower that stopped reading is let go before its backlog grows.
        if (connection->stream.unsent() > LineLimit)
            drop(connection);
        else
            connection->stream.write(notice);
    }
}

} // namespace ControlPipe

std::unique_ptr<ControlEndpoint> publishControl(const QString &appId, ControlHandler &handler)
{
    auto server = std::make_unique<ControlPipe::Server>(handler);
    QString error;
    if (!server->listen(ControlPipe::pipeName(appId), error)) {
        userNotice({QStringLiteral("the control interface is not available: %1"), {error}});
        return nullptr;
    }
    return server;
}
