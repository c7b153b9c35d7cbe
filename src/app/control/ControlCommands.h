#pragma once

#include "app/control/CommandLine.h"
#include "platform/RemoteControl.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class QTextStream;

// Runs a one-shot command (status, pause, resume, reset, show, test alert) against
// the running copy; prints the result or a one-line reason; gives the exit code.
// People's texts (the plain status, the reasons) are in translate's language.
int runControlCommand(const CommandLineRequest &request, ControlClient &client, QTextStream &out, QTextStream &err,
                      const QDateTime &now, const Translator &translate = {});

// --follow: one status-bar line whenever what it shows changes. The running copy
// announces changes of state and deadlines; the countdown in between is worked out
// here, once a second, so the running copy is never woken for it.
class StatusFollower : public QObject {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;
    using Print = std::function<void(const QString &line)>;

    // The lines' tooltips are in translate's language.
    StatusFollower(ControlClient &client, Now now, Print print, Translator translate = {}, QObject *parent = nullptr);

    // Subscribes and prints the first line; false (error set) when Tolvane cannot be watched.
    bool start(Sentence &error);
    // Re-reads the state after an announced change.
    void refresh();
    // The once-a-second countdown step.
    void countdownTick();
    bool countdownTimerActive() const { return m_tick.isActive(); }

signals:
    // Tolvane has gone away; the exit code to end with.
    void ended(int exitCode);

private:
    void printLine(const QString &line);
    void scheduleTick();

    ControlClient &m_client;
    Now m_now;
    Print m_print;
    Translator m_translate;
    QTimer m_tick;
    std::optional<ControlStatus> m_status;
    QString m_lastLine;
    bool m_ended = false;
};
