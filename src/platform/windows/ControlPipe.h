#pragma once

// The control interface over a named pipe that only this user can open, on this
// machine only. One JSON object per line each way, at most LineLimit bytes:
//   ask:    {"call": "Status" | "Pause" | "Resume" | "ResetWorkTime" | "ShowWindow" |
//                    "TestAlert" | "Follow", "minutes": n}
//   answer: {"ok": true, "status": {...}} or {"ok": false, "kind": "NotNow" |
//            "BadArgument", "message": "..."}
//   after Follow the connection stays open and carries {"changed": true} lines.
#include "platform/RemoteControl.h"

#include <QObject>

#include <windows.h>

#include <chrono>
#include <memory>

class QWinEventNotifier;
class PipeStream;

namespace ControlPipe {

inline constexpr qint64 LineLimit = 64 * 1024;
// Clients served at once; a further one waits for a place (the pipe is busy).
inline constexpr int MaxConnections = 16;
// How long a client has to ask; a follower is kept as long as it reads.
inline constexpr std::chrono::milliseconds RequestTime{5000};

// The pipe's name for this user: no other user's copy answers under it, and the
// pipe's access list lets no other user open it.
QString pipeName(const QString &appId);

class Server final : public QObject, public ControlEndpoint {
public:
    explicit Server(ControlHandler &handler, std::chrono::milliseconds requestTime = RequestTime,
                    QObject *parent = nullptr);
    ~Server() override;
    // False (reason in error) when the name is taken or cannot be served.
    bool listen(const QString &name, QString &error);
    void statusChanged() override;

private:
    struct Connection;
    bool armListener(bool first, QString &error);
    void listenerDone();
    // A listening instance again, unless there is one or the places are taken.
    void keepListening();
    void adopt(HANDLE pipe);
    void received(Connection *connection, const QByteArray &bytes);
    QByteArray answer(const QByteArray &line, Connection *connection);
    void drop(Connection *connection);
    void closeListener();

    ControlHandler &m_handler;
    std::chrono::milliseconds m_requestTime;
    std::wstring m_path;
    std::shared_ptr<void> m_descriptor;
    HANDLE m_listening = INVALID_HANDLE_VALUE; // the instance waiting for a client
    OVERLAPPED m_listenOv{};
    QWinEventNotifier *m_listenNotifier = nullptr;
    QList<Connection *> m_connections;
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
    struct Answer;
    // One request on a connection of its own; the answer, or nothing (reply says why).
    // With keep, the connection stays open and is handed over with what came after the answer.
    std::optional<Answer> ask(const QByteArray &request, Reply &reply, HANDLE *keep = nullptr,
                              QByteArray *rest = nullptr);

    QString m_name;
    std::unique_ptr<PipeStream> m_follow;
    QByteArray m_followBuffer;
    std::function<void()> m_gone;
};

} // namespace ControlPipe
