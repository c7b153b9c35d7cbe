#pragma once

// The control interface over a local socket (a named pipe on Windows) that only
// this user can open. One JSON object per line each way, at most LineLimit bytes:
//   ask:    {"call": "Status" | "Pause" | "Resume" | "ResetWorkTime" | "ShowWindow" |
//                    "TestAlert" | "Follow", "minutes": n}
//   answer: {"ok": true, "status": {...}} or {"ok": false, "kind": "NotNow" |
//            "BadArgument", "message": "..."}
//   after Follow the connection stays open and carries {"changed": true} lines.
#include "platform/RemoteControl.h"

#include <QJsonObject>
#include <QObject>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace RemoteControlLocal {

inline constexpr qint64 LineLimit = 64 * 1024;

// The socket's name for this user: no other user's copy answers under it, and the
// server's access list lets no other user open it.
QString socketName(const QString &appId);

class Server final : public QObject, public ControlEndpoint {
public:
    Server(ControlHandler &handler, QObject *parent = nullptr);
    ~Server() override;
    // False (reason in error) when the name is taken or cannot be served.
    bool listen(const QString &name, QString &error);
    void statusChanged() override;

private:
    void accept();
    void serve(QLocalSocket *socket);
    QByteArray answer(const QByteArray &line, QLocalSocket *socket);

    ControlHandler &m_handler;
    std::unique_ptr<QLocalServer> m_server;
    QList<QLocalSocket *> m_followers;
    ControlStatus m_announced;
};

class Client final : public QObject, public ControlClient {
public:
    explicit Client(const QString &name, QObject *parent = nullptr);
    ~Client() override;
    Reply call(Call call, int minutes = 0) override;
    std::optional<ControlStatus> status(Sentence &error) override;
    bool follow(std::function<void()> changed, std::function<void()> gone, Sentence &error) override;

private:
    // One request on a connection of its own; the answer object, or nothing (reply says why).
    std::optional<QJsonObject> ask(const QJsonObject &request, Reply &reply, QLocalSocket *keep = nullptr);

    QString m_name;
    std::unique_ptr<QLocalSocket> m_follow;
    QByteArray m_followBuffer;
};

} // namespace RemoteControlLocal
