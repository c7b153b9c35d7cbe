#include "platform/windows/RemoteControlLocal.h"
#include "platform/ControlStatusMap.h"
#include "platform/UserNotice.h"
#include "platform/windows/WinText.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

constexpr int ConnectTimeoutMs = 2000;
constexpr int CallTimeoutMs = 5000;

const char *const callNames[] = {"Pause", "Resume", "ResetWorkTime", "ShowWindow", "TestAlert"};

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

// Reads one line within the deadline; nothing when the peer went, was silent, or
// sent more than the limit without a line end.
std::optional<QByteArray> readLine(QLocalSocket &socket, QByteArray &buffer, const QDeadlineTimer &deadline)
{
    for (;;) {
        buffer += socket.readAll();
        if (const qsizetype end = buffer.indexOf('\n'); end >= 0) {
            QByteArray one = buffer.left(end);
            buffer.remove(0, end + 1);
            return one;
        }
        if (buffer.size() > RemoteControlLocal::LineLimit || deadline.hasExpired()
            || socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

} // namespace

namespace RemoteControlLocal {

QString socketName(const QString &appId)
{
    // Hashed: the user's SID is long, and a pipe name need not show it.
    const QByteArray user =
        QCryptographicHash::hash(WinText::currentUserSid().toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return ControlNames::service(appId) + u'-' + QString::fromLatin1(user);
}

Server::Server(ControlHandler &handler, QObject *parent)
    : QObject(parent), m_handler(handler), m_server(std::make_unique<QLocalServer>())
{
    // Only this user may connect (the pipe's access list names the user alone).
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &Server::accept);
    m_announced = m_handler.status();
}

Server::~Server()
{
    m_server->close();
}

bool Server::listen(const QString &name, QString &error)
{
    if (m_server->listen(name))
        return true;
    error = m_server->errorString();
    return false;
}

void Server::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            m_followers.removeAll(socket);
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { serve(socket); });
        // A client that connects and says nothing is dropped, not kept forever.
        QTimer::singleShot(CallTimeoutMs, socket, [this, socket] {
            if (!m_followers.contains(socket))
                socket->disconnectFromServer();
        });
    }
}

void Server::serve(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine(LineLimit + 1);
        if (!request.endsWith('\n')) {
            socket->abort();
            return;
        }
        const QByteArray reply = answer(request.trimmed(), socket);
        if (!reply.isEmpty())
            socket->write(reply);
    }
    if (socket->bytesAvailable() > LineLimit)
        socket->abort();
}

QByteArray Server::answer(const QByteArray &request, QLocalSocket *socket)
{
    QJsonParseError parseError{};
    const QJsonObject object = QJsonDocument::fromJson(request, &parseError).object();
    const QString call = object.value(QStringLiteral("call")).toString();
    if (call == QLatin1String("Status")) {
        return line({{QStringLiteral("ok"), true},
                     {QStringLiteral("status"), QJsonObject::fromVariantMap(controlStatusToMap(m_handler.status()))}});
    }
    if (call == QLatin1String("Follow")) {
        if (!m_followers.contains(socket))
            m_followers.append(socket);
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

void Server::statusChanged()
{
    const ControlStatus now = m_handler.status();
    if (now.sameAnnounced(m_announced))
        return;
    m_announced = now;
    const QByteArray notice = line({{QStringLiteral("changed"), true}});
    for (QLocalSocket *socket : std::as_const(m_followers))
        socket->write(notice);
}

Client::Client(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

Client::~Client() = default;

std::optional<QJsonObject> Client::ask(const QJsonObject &request, Reply &reply, QLocalSocket *keep)
{
    QLocalSocket own;
    QLocalSocket &socket = keep ? *keep : own;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs)) {
        const bool absent = socket.error() == QLocalSocket::ServerNotFoundError
                         || socket.error() == QLocalSocket::ConnectionRefusedError;
        reply = {absent ? Outcome::NotRunning : Outcome::NoAnswer,
                 absent ? QStringLiteral("Tolvane is not running.") : socket.errorString()};
        return std::nullopt;
    }
    socket.write(line(request));
    QByteArray buffer;
    const QDeadlineTimer deadline(CallTimeoutMs);
    const std::optional<QByteArray> answer = readLine(socket, buffer, deadline);
    if (!answer) {
        reply = {Outcome::NoAnswer, Sentence(QStringLiteral("Tolvane did not answer within %1 seconds."),
                                            {QString::number(CallTimeoutMs / 1000)})};
        return std::nullopt;
    }
    if (keep)
        m_followBuffer = buffer;
    const QJsonObject object = QJsonDocument::fromJson(*answer).object();
    if (!object.value(QStringLiteral("ok")).toBool()) {
        const QString message = object.value(QStringLiteral("message")).toString();
        reply = {Outcome::Refused, message.isEmpty() ? QStringLiteral("Tolvane refused the call.") : message};
        return std::nullopt;
    }
    reply = {};
    return object;
}

ControlClient::Reply Client::call(Call call, int minutes)
{
    QJsonObject request{{QStringLiteral("call"), QString::fromLatin1(callNames[int(call)])}};
    if (call == Call::Pause)
        request.insert(QStringLiteral("minutes"), minutes);
    Reply reply;
    ask(request, reply);
    return reply;
}

std::optional<ControlStatus> Client::status(Sentence &error)
{
    Reply reply;
    const auto object = ask({{QStringLiteral("call"), QStringLiteral("Status")}}, reply);
    if (!object) {
        error = reply.message;
        return std::nullopt;
    }
    return controlStatusFromMap(object->value(QStringLiteral("status")).toObject().toVariantMap());
}

bool Client::follow(std::function<void()> changed, std::function<void()> gone, Sentence &error)
{
    m_follow = std::make_unique<QLocalSocket>();
    Reply reply;
    if (!ask({{QStringLiteral("call"), QStringLiteral("Follow")}}, reply, m_follow.get())) {
        error = reply.message;
        m_follow.reset();
        return false;
    }
    QLocalSocket *socket = m_follow.get();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, changed] {
        m_followBuffer += socket->readAll();
        qsizetype end = -1;
        while ((end = m_followBuffer.indexOf('\n')) >= 0) {
            m_followBuffer.remove(0, end + 1);
            changed();
        }
        if (m_followBuffer.size() > LineLimit)
            socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, [gone] { gone(); });
    // Lines that came with the answer.
    if (m_followBuffer.contains('\n'))
        QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
    return true;
}

} // namespace RemoteControlLocal

std::unique_ptr<ControlEndpoint> publishControl(const QString &appId, ControlHandler &handler)
{
    auto server = std::make_unique<RemoteControlLocal::Server>(handler);
    QString error;
    if (!server->listen(RemoteControlLocal::socketName(appId), error)) {
        userNotice({QStringLiteral("the control interface is not available: %1"), {error}});
        return nullptr;
    }
    return server;
}

std::unique_ptr<ControlClient> connectControl(const QString &appId)
{
    return std::make_unique<RemoteControlLocal::Client>(RemoteControlLocal::socketName(appId));
}
