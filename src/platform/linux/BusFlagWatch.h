#pragma once

#include "platform/QuietWatch.h"
#include "platform/Sentence.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <functional>

class QDBusError;
class QDBusMessage;
class QDBusServiceWatcher;

// A yes/no that a session-bus service owns, read once and then followed through the
// service's own change signal and its coming and going. Never polled. A service that
// leaves takes its "quiet" with it; one that cannot be read answers "not quiet" and
// says so once, in the sentence given (its %1 is the reason).
class BusFlagWatch : public QuietWatch {
    Q_OBJECT
public:
    bool isQuiet() const final { return m_watching && m_flag; }
    void setWatching(bool on) final;

protected:
    BusFlagWatch(QObject *parent, QString service, Sentence cannotTellText);

    QDBusConnection &bus() { return m_bus; }
    // Connects (or disconnects) the service's change signal.
    virtual void followChanges(bool on) = 0;
    // Asks the service for the value; called at the start and whenever the service comes.
    virtual void read() = 0;

    using Answer = std::function<void(const QDBusPendingReply<QDBusVariant> &)>;
    // Sends call; answer sees its reply unless watching stopped meanwhile. A failed
    // call goes to failed when given, and otherwise counts as "cannot tell".
    void ask(const QDBusMessage &call, Answer answer, std::function<bool(const QDBusError &)> failed = {});
    void set(bool flag);
    void cannotTell(const QString &why);

private:
    QDBusConnection m_bus;
    QString m_service;
    Sentence m_cannotTell;
    QDBusServiceWatcher *m_owner = nullptr;
    bool m_watching = false;
    bool m_flag = false;
    bool m_told = false;
};
