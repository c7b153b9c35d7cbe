/*
 * Turns a parsed command-line request into calls on the running copy. A one-shot command makes a
 * single client call, prints either the status or a reason on the error stream, and returns an
 * exit code. The follower instead stays subscribed: an announced change re-reads the status into
 * m_status, and between changes a timer reprints the countdown from that stored copy. Both routes
 * go through printLine, which drops repeats, and then through scheduleTick, which aims the next
 * tick. Once the watch reports the running copy gone, m_ended makes later refreshes and ticks do
 * nothing.
 */
#include "app/control/ControlCommands.h"

#include "app/control/StatusText.h"

#include <QTextStream>

namespace {

using Action = CommandLineRequest::Action;

// A successful call prints nothing, so scripts go by the exit code alone; the other outcomes put
// one line on the error stream.
int fromReply(const ControlClient::Reply &reply, QTextStream &err, const Translator &tr)
{
    // The sentence in the user's language; what fills it (the system's reason) as given.
    const QString message = reply.message.in(tr);
    switch (reply.outcome) {
    case ControlClient::Outcome::Done:
        return ExitCode::Done;
    case ControlClient::Outcome::NotRunning:
    case ControlClient::Outcome::NoAnswer:
        err << "tolvane: " << message << Qt::endl;
        return ExitCode::NotRunning;
    case ControlClient::Outcome::Refused:
        break;
    }
    // Understood but not possible now (an open alert): the arguments were fine, the
    // moment was not; scripts see it as a failure all the same.
    err << "tolvane: " << message << Qt::endl;
    return ExitCode::NotRunning;
}

} // namespace

int runControlCommand(const CommandLineRequest &request, ControlClient &client, QTextStream &out, QTextStream &err,
                      const QDateTime &now, const Translator &tr)
{
    using Call = ControlClient::Call;
    switch (request.action) {
    case Action::Status: {
        Sentence error;
        const auto status = client.status(error);
        if (!status) {
            err << "tolvane: " << error.in(tr) << Qt::endl;
            return ExitCode::NotRunning;
        }
        out << (request.json ? StatusText::json(*status, now) : StatusText::plain(*status, now, tr)) << Qt::endl;
        return ExitCode::Done;
    }
    case Action::Pause:
        return fromReply(client.call(Call::Pause, request.minutes), err, tr);
    case Action::Resume:
        return fromReply(client.call(Call::Resume), err, tr);
    case Action::Reset:
        return fromReply(client.call(Call::ResetWorkTime), err, tr);
    case Action::Show:
        return fromReply(client.call(Call::ShowWindow), err, tr);
    case Action::TestAlert:
        return fromReply(client.call(Call::TestAlert), err, tr);
    // The caller in main.cpp deals with these before it gets here. They are listed instead of
    // caught by a default so that a compiler can warn when a new action is left out.
    case Action::RunProgram:
    case Action::Help:
    case Action::Version:
    case Action::Follow:
        break;
    }
    err << "tolvane: not a one-shot command" << Qt::endl;
    return ExitCode::BadArguments;
}

StatusFollower::StatusFollower(ControlClient &client, Now now, Print print, Translator translate, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_now(std::move(now))
    , m_print(std::move(print))
    , m_translate(std::move(translate))
{
    // Single shot, because scheduleTick aims anew after each line; a fixed one-second interval
    // would drift away from the moments when the text changes.
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &StatusFollower::countdownTick);
}

bool StatusFollower::start(Sentence &error)
{
    // Subscribing comes before the first read, so a change that falls between the two can still be
    // announced instead of being missed.
    const bool watching = m_client.follow([this] { refresh(); },
                                          [this] {
                                              if (m_ended)
                                                  return;
                                              // Set before the line is printed and the signal
                                              // sent, so that whatever these set off finds the
                                              // follower already ended. It is never cleared: a
                                              // follower does not start again.
                                              m_ended = true;
                                              m_tick.stop();
                                              printLine(StatusText::barLineNotRunning(m_translate));
                                              emit ended(ExitCode::NotRunning);
                                          },
                                          error);
    if (!watching)
        return false;
    m_status = m_client.status(error);
    if (!m_status)
        return false;
    printLine(StatusText::barLine(*m_status, m_now(), m_translate));
    scheduleTick();
    return true;
}

void StatusFollower::refresh()
{
    if (m_ended)
        return;
    Sentence error;
    // A failed read leaves the old m_status in place, so the countdown goes on from the last known
    // deadline.
    if (auto status = m_client.status(error)) {
        m_status = std::move(status);
        printLine(StatusText::barLine(*m_status, m_now(), m_translate));
    }
    // Unreadable just now: the program is leaving, and the watch says so next.
    scheduleTick();
}

void StatusFollower::countdownTick()
{
    if (m_ended || !m_status)
        return;
    printLine(StatusText::barLine(*m_status, m_now(), m_translate));
    scheduleTick();
}

void StatusFollower::printLine(const QString &line)
{
    if (line == m_lastLine)
        return;
    m_lastLine = line;
    m_print(line);
}

void StatusFollower::scheduleTick()
{
    if (!m_status || !m_status->countdownRunning || !m_status->nextBreakAt.isValid()) {
        m_tick.stop(); // nothing counts: the next line comes with the next change
        return;
    }
    // Just after the next whole second before the break, when the text changes.
    const qint64 ms = m_now().msecsTo(m_status->nextBreakAt);
    // With 61,300 ms left the text shows 62 seconds; the timer waits 300 + 5 ms, and at 60,995 ms
    // it shows 61. The extra 5 ms carry it past the boundary, since secondsLeft rounds up. Once
    // the break is due it ticks about once a second, and printLine drops the unchanged line.
    const qint64 intoSecond = ms > 0 ? ms % 1000 : 1000;
    m_tick.start(int(intoSecond) + 5);
}
