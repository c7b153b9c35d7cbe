/*
 * Keeps one flag in step with a session-bus service while watching is on. setWatching() has the
 * subclass connect its change signal, follows the service's name on the bus and calls read(),
 * which subclasses send through ask(). What is learned ends in set(), the one place that changes
 * the flag and emits changed().
 */
#include "platform/linux/BusFlagWatch.h"

#include "platform/UserNotice.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

BusFlagWatch::BusFlagWatch(QObject *parent, QString service, Sentence cannotTellText)
    : QuietWatch(parent), m_bus(QDBusConnection::sessionBus()), m_service(std::move(service)),
      m_cannotTell(std::move(cannotTellText))
{
}

void BusFlagWatch::setWatching(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (!on) {
        followChanges(false);
        // With the watcher gone, a service that comes back can no longer trigger read() while
        // watching is off.
        delete m_owner;
        m_owner = nullptr;
        set(false);
        return;
    }
    if (!m_bus.isConnected()) {
        cannotTell(QStringLiteral("there is no session bus"));
        return;
    }
    // Connected before the first read(), so a change made while that call is under way is not
    // missed.
    followChanges(true);
    m_owner = new QDBusServiceWatcher(m_service, m_bus,
                                      QDBusServiceWatcher::WatchForRegistration
                                          | QDBusServiceWatcher::WatchForUnregistration,
                                      this);
    connect(m_owner, &QDBusServiceWatcher::serviceRegistered, this, [this] { read(); });
    connect(m_owner, &QDBusServiceWatcher::serviceUnregistered, this, [this] { set(false); });
    read();
}

void BusFlagWatch::ask(const QDBusMessage &call, Answer answer, std::function<bool(const QDBusError &)> failed)
{
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, answer = std::move(answer), failed = std::move(failed)](QDBusPendingCallWatcher *done) {
                done->deleteLater();
                if (!m_watching)
                    return;
                const QDBusPendingReply<QDBusVariant> reply = *done;
                if (!reply.isError()) {
                    answer(reply);
                    return;
                }
                // True from failed means it has dealt with the error, for example by sending
                // another call, so the flag stays as it is.
                if (failed && failed(reply.error()))
                    return;
                cannotTell(reply.error().message());
                set(false);
            });
}

void BusFlagWatch::set(bool flag)
{
    if (flag == m_flag)
        return;
    m_flag = flag;
    emit changed();
}

void BusFlagWatch::cannotTell(const QString &why)
{
    // Never reset: later failures stay silent, even after watching is switched off and on.
    if (m_told)
        return;
    m_told = true;
    userNotice({m_cannotTell.text, {why}});
}
