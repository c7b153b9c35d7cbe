// The client side of the control interface: the command line's calls and its
// following of the running program's state.
#include "platform/linux/RemoteControlDBus.h"
#include "platform/ControlStatusMap.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

// Calls and state reads go out as blocking D-Bus messages, and a failure is classified by the
// error name in the reply. Following needs no polling: one subscription reports property changes
// and a watcher reports that the service name has lost its owner, both through callbacks kept in
// the client. A caller is told only that something changed and reads the state again for the
// values. The factory at the end gives the client a named bus connection, which the client closes
// when it is destroyed.
constexpr int CallTimeoutMs = 5000;

} // namespace

namespace RemoteControlDBus {

// Service, path and interface all derive from appId, so a client reaches only a program that
// registered under the same id.
Client::Client(const QString &appId, const QDBusConnection &bus)
    : m_service(ControlNames::service(appId))
    , m_path(ControlNames::path(appId))
    , m_interface(ControlNames::interface(appId))
    , m_bus(bus)
{
}

Client::~Client()
{
    // The watcher keeps its own copy of the connection, so it has to go before the connection is
    // closed.
    m_watcher.reset();
    if (!m_ownConnection.isEmpty()) {
        // Closed here, before the application object goes: a shared connection left
        // to the end of the process may still be delivering when Qt's types are gone.
        m_bus = QDBusConnection(QString());
        // Runs only for a connection named in m_ownConnection; one passed in by the caller stays
        // open.
        QDBusConnection::disconnectFromBus(m_ownConnection);
    }
}

ControlClient::Reply Client::call(Call call, int minutes)
{
    if (!m_bus.isConnected())
        return {Outcome::NotRunning, Sentence(QStringLiteral("No session bus: %1"), {m_bus.lastError().message()})};
    // Indexed by the numeric value of Call, so the order here must match the enum's.
    static const char *const names[] = {"Pause", "Resume", "ResetWorkTime", "ShowWindow", "TestAlert"};
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_service, m_path, m_interface, QString::fromLatin1(names[int(call)]));
    if (call == Call::Pause)
        message << uint(minutes);
    // BlockWithGui keeps the event loop running during the wait, so slots and the follow callbacks
    // can run before this returns.
    const QDBusMessage reply = m_bus.call(message, QDBus::BlockWithGui, CallTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {};
    return {outcomeOf(reply), errorText(reply)};
}

std::optional<ControlStatus> Client::status(Sentence &error)
{
    if (!m_bus.isConnected()) {
        error = Sentence(QStringLiteral("No session bus: %1"), {m_bus.lastError().message()});
        return std::nullopt;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(m_service, m_path, PropertiesInterface,
                                                          QStringLiteral("GetAll"));
    message << m_interface;
    const QDBusMessage reply = m_bus.call(message, QDBus::BlockWithGui, CallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        error = errorText(reply);
        return std::nullopt;
    }
    // A reply without arguments gives an invalid QVariant here, which the cast turns into an empty
    // map.
    const QVariant first = reply.arguments().value(0);
    return controlStatusFromMap(qdbus_cast<QVariantMap>(first));
}

bool Client::follow(std::function<void()> changed, std::function<void()> gone, Sentence &error)
{
    if (!m_bus.isConnected()) {
        error = Sentence(QStringLiteral("No session bus: %1"), {m_bus.lastError().message()});
        return false;
    }
    // Stored before subscribing, so the first signal already finds its callback.
    m_changed = std::move(changed);
    m_gone = std::move(gone);
    m_watcher = std::make_unique<QDBusServiceWatcher>(m_service, m_bus, QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (m_gone)
            m_gone();
    });
    if (!m_bus.connect(m_service, m_path, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                       SLOT(propertiesChanged(QString, QVariantMap, QStringList)))) {
        error = Sentence(QStringLiteral("Cannot watch Tolvane: %1"), {m_bus.lastError().message()});
        return false;
    }
    // Asked after subscribing, so that no change falls between the two.
    if (!m_bus.interface()->isServiceRegistered(m_service).value()) {
        error = QStringLiteral("Tolvane is not running.");
        return false;
    }
    return true;
}

// The signal covers every interface on the path, hence the check of the name.
void Client::propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    Q_UNUSED(changed)
    Q_UNUSED(invalidated)
    if (interface == m_interface && m_changed)
        m_changed();
}

ControlClient::Outcome Client::outcomeOf(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")
        || name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return Outcome::NotRunning;
    // The name has an owner that let the time limit pass: busy or stopped, not gone.
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        || name == QLatin1String("org.freedesktop.DBus.Error.Timeout")
        || name == QLatin1String("org.freedesktop.DBus.Error.TimedOut"))
        return Outcome::NoAnswer;
    // Any other error name means that something did answer, with an error of its own.
    return Outcome::Refused;
}

Sentence Client::errorText(const QDBusMessage &reply)
{
    switch (outcomeOf(reply)) {
    case Outcome::NotRunning:
        return QStringLiteral("Tolvane is not running.");
    case Outcome::NoAnswer:
        // 5000 ms is shown as 5 seconds.
        return Sentence(QStringLiteral("Tolvane did not answer within %1 seconds."), {QString::number(CallTimeoutMs / 1000)});
    // outcomeOf never returns Done; it is listed to keep the switch complete.
    case Outcome::Done:
    case Outcome::Refused:
        break;
    }
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

} // namespace RemoteControlDBus

std::unique_ptr<ControlClient> connectControl(const QString &appId)
{
    RemoteControlDBus::registerTypes();
    // Qt hands out the same connection for the same name, so two clients alive in one process
    // would share it and the first one destroyed would close it for both.
    const QString name = QStringLiteral("tolvane-control");
    auto client = std::make_unique<RemoteControlDBus::Client>(
        appId, QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
    // Makes the destructor responsible for closing the connection.
    client->m_ownConnection = name;
    return client;
}
