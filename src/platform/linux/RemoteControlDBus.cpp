// The control interface on the session bus: one object, one versioned interface,
// served as a virtual object so that its names can follow the application id.
#include "platform/RemoteControl.h"
#include "platform/linux/RemoteControlDBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusUnixFileDescriptor>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <algorithm>

namespace {

const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int CallTimeoutMs = 5000;

// Qt 6.4 registers its D-Bus types lazily on the bus thread, racing the first use on
// this one (a warning about an invalid type now and then): registered up front.
void registerDBusTypes()
{
    qRegisterMetaType<QDBusVariant>();
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QDBusSignature>();
    qRegisterMetaType<QDBusUnixFileDescriptor>();
    qRegisterMetaType<QDBusArgument>();
    qRegisterMetaType<QDBusMessage>();
    qRegisterMetaType<QDBusError>();
}

ControlStatus statusFromMap(const QVariantMap &map)
{
    ControlStatus s;
    s.state = map.value(QStringLiteral("State")).toString();
    s.enabled = map.value(QStringLiteral("Enabled")).toBool();
    s.countdownRunning = map.value(QStringLiteral("CountdownRunning")).toBool();
    s.nextBreakAt = QDateTime::fromString(map.value(QStringLiteral("NextBreakAt")).toString(), Qt::ISODate);
    s.workSecondsLeft = map.value(QStringLiteral("WorkSecondsLeft")).toLongLong();
    s.workPeriodSeconds = map.value(QStringLiteral("WorkPeriodSeconds")).toLongLong();
    s.pausedUntil = QDateTime::fromString(map.value(QStringLiteral("PausedUntil")).toString(), Qt::ISODate);
    s.idleSeconds = map.value(QStringLiteral("IdleSeconds")).toLongLong();
    return s;
}

class Endpoint final : public QDBusVirtualObject, public ControlEndpoint {
public:
    Endpoint(const QString &appId, ControlHandler &handler)
        : m_service(ControlNames::service(appId))
        , m_path(ControlNames::path(appId))
        , m_interface(ControlNames::interface(appId))
        , m_handler(handler)
        , m_bus(QDBusConnection::sessionBus())
    {
    }

    ~Endpoint() override
    {
        if (!m_published)
            return;
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(m_path);
    }

    bool publish()
    {
        if (!m_bus.isConnected()) {
            qWarning("Tolvane: no session bus, so no control interface: %s", qPrintable(m_bus.lastError().message()));
            return false;
        }
        if (!m_bus.registerVirtualObject(m_path, this, QDBusConnection::SingleNode)) {
            qWarning("Tolvane: the control object %s is taken", qPrintable(m_path));
            return false;
        }
        if (!m_bus.registerService(m_service)) {
            qWarning("Tolvane: the bus name %s is taken, so no control interface", qPrintable(m_service));
            m_bus.unregisterObject(m_path);
            return false;
        }
        m_published = true;
        m_last = m_handler.status();
        return true;
    }

    void statusChanged() override
    {
        const ControlStatus now = m_handler.status();
        if (now.sameAnnounced(m_last))
            return;
        const QVariantMap before = RemoteControlDBus::toMap(m_last);
        QVariantMap changed;
        const QVariantMap after = RemoteControlDBus::toMap(now);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        }
        // A client that sees the countdown stop needs its value, though it is not
        // announced each second.
        changed.insert(QStringLiteral("WorkSecondsLeft"), after.value(QStringLiteral("WorkSecondsLeft")));
        changed.remove(QStringLiteral("IdleSeconds"));
        m_last = now;
        QDBusMessage signal = QDBusMessage::createSignal(m_path, PropertiesInterface, QStringLiteral("PropertiesChanged"));
        signal << m_interface << changed << QStringList();
        m_bus.send(signal);
    }

    QString introspect(const QString &path) const override
    {
        Q_UNUSED(path)
        return RemoteControlDBus::introspection(m_interface);
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (message.interface() == PropertiesInterface)
            return properties(message, connection);
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable")
            && message.member() == QLatin1String("Introspect")) {
            connection.send(message.createReply(RemoteControlDBus::introspectionDocument(m_interface)));
            return true;
        }
        if (!message.interface().isEmpty() && message.interface() != m_interface) {
            connection.send(message.createErrorReply(QDBusError::UnknownInterface,
                                                     QStringLiteral("No interface ") + message.interface()
                                                         + QStringLiteral(".")));
            return true;
        }
        const QString member = message.member();
        ControlAnswer answer;
        if (member == QLatin1String("Pause")) {
            const auto minutes = minutesArgument(message);
            if (!minutes) {
                answer = {ControlAnswer::BadArgument,
                          QStringLiteral("Pause takes one number: minutes from 1 to 1440, or 0 for until tomorrow.")};
            } else {
                answer = m_handler.pause(*minutes);
            }
        } else if (!message.arguments().isEmpty()) {
            answer = {ControlAnswer::BadArgument, member + QStringLiteral(" takes no arguments.")};
        } else if (member == QLatin1String("Resume")) {
            answer = m_handler.resume();
        } else if (member == QLatin1String("ResetWorkTime")) {
            answer = m_handler.resetWorkTime();
        } else if (member == QLatin1String("ShowWindow")) {
            answer = m_handler.showWindow();
        } else if (member == QLatin1String("TestAlert")) {
            answer = m_handler.testAlert();
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("No method ") + member + QStringLiteral(".")));
            return true;
        }
        reply(message, connection, answer);
        // A call may have changed what clients see; tell them now rather than at the next tick.
        statusChanged();
        return true;
    }

private:
    // Any integer type will do (callers differ in what they send); a value out of
    // range reaches the handler's own check as -1.
    static std::optional<int> minutesArgument(const QDBusMessage &message)
    {
        if (message.arguments().size() != 1)
            return std::nullopt;
        const QVariant arg = message.arguments().at(0);
        switch (arg.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar: {
            bool ok = false;
            const qlonglong value = arg.toLongLong(&ok);
            return ok ? int(std::clamp<qlonglong>(value, -1, 100000)) : -1;
        }
        default:
            return std::nullopt;
        }
    }

    void reply(const QDBusMessage &message, const QDBusConnection &connection, const ControlAnswer &answer) const
    {
        switch (answer.kind) {
        case ControlAnswer::Done:
            connection.send(message.createReply());
            return;
        case ControlAnswer::NotNow:
            connection.send(message.createErrorReply(m_interface + QStringLiteral(".Error.NotNow"), answer.message));
            return;
        case ControlAnswer::BadArgument:
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, answer.message));
            return;
        }
    }

    bool properties(const QDBusMessage &message, const QDBusConnection &connection) const
    {
        const QVariantList args = message.arguments();
        const QString iface = args.value(0).toString();
        const QString member = message.member();
        if (iface != m_interface) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("No interface ") + iface + QStringLiteral(".")));
            return true;
        }
        const QVariantMap all = RemoteControlDBus::toMap(m_handler.status());
        if (member == QLatin1String("GetAll") && args.size() == 1) {
            connection.send(message.createReply(QVariant::fromValue(all)));
        } else if (member == QLatin1String("Get") && args.size() == 2) {
            const QString name = args.at(1).toString();
            if (!all.contains(name)) {
                connection.send(message.createErrorReply(QDBusError::UnknownProperty,
                                                         QStringLiteral("No property ") + name + QStringLiteral(".")));
            } else {
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(all.value(name)))));
            }
        } else if (member == QLatin1String("Set")) {
            connection.send(message.createErrorReply(QDBusError::PropertyReadOnly,
                                                     QStringLiteral("The properties are read-only.")));
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("No method ") + member + QStringLiteral(".")));
        }
        return true;
    }

    const QString m_service;
    const QString m_path;
    const QString m_interface;
    ControlHandler &m_handler;
    QDBusConnection m_bus;
    bool m_published = false;
    ControlStatus m_last;
};

} // namespace

namespace RemoteControlDBus {

QString timeText(const QDateTime &at)
{
    if (!at.isValid())
        return QString();
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

QVariantMap toMap(const ControlStatus &s)
{
    return {
        {QStringLiteral("State"), s.state},
        {QStringLiteral("Enabled"), s.enabled},
        {QStringLiteral("CountdownRunning"), s.countdownRunning},
        {QStringLiteral("NextBreakAt"), timeText(s.nextBreakAt)},
        {QStringLiteral("WorkSecondsLeft"), s.workSecondsLeft},
        {QStringLiteral("WorkPeriodSeconds"), s.workPeriodSeconds},
        {QStringLiteral("PausedUntil"), timeText(s.pausedUntil)},
        {QStringLiteral("IdleSeconds"), s.idleSeconds},
    };
}

QString introspection(const QString &interface)
{
    const QString quiet = QStringLiteral(
        "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"false\"/>");
    return QStringLiteral("  <interface name=\"%1\">\n"
                          "    <method name=\"Pause\"><arg name=\"minutes\" type=\"u\" direction=\"in\"/></method>\n"
                          "    <method name=\"Resume\"/>\n"
                          "    <method name=\"ResetWorkTime\"/>\n"
                          "    <method name=\"ShowWindow\"/>\n"
                          "    <method name=\"TestAlert\"/>\n"
                          "    <property name=\"State\" type=\"s\" access=\"read\"/>\n"
                          "    <property name=\"Enabled\" type=\"b\" access=\"read\"/>\n"
                          "    <property name=\"CountdownRunning\" type=\"b\" access=\"read\"/>\n"
                          "    <property name=\"NextBreakAt\" type=\"s\" access=\"read\"/>\n"
                          "    <property name=\"WorkSecondsLeft\" type=\"x\" access=\"read\">%2</property>\n"
                          "    <property name=\"WorkPeriodSeconds\" type=\"x\" access=\"read\"/>\n"
                          "    <property name=\"PausedUntil\" type=\"s\" access=\"read\"/>\n"
                          "    <property name=\"IdleSeconds\" type=\"x\" access=\"read\">%2</property>\n"
                          "  </interface>\n"
                          "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
                          "    <method name=\"Get\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"property_name\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"value\" type=\"v\" direction=\"out\"/></method>\n"
                          "    <method name=\"GetAll\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"properties\" type=\"a{sv}\" direction=\"out\"/></method>\n"
                          "    <method name=\"Set\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"property_name\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"value\" type=\"v\" direction=\"in\"/></method>\n"
                          "    <signal name=\"PropertiesChanged\"><arg name=\"interface_name\" type=\"s\"/>"
                          "<arg name=\"changed_properties\" type=\"a{sv}\"/>"
                          "<arg name=\"invalidated_properties\" type=\"as\"/></signal>\n"
                          "  </interface>\n")
        .arg(interface, quiet);
}

QString introspectionDocument(const QString &interface)
{
    return QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n")
        + introspection(interface)
        + QStringLiteral("  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                         "    <method name=\"Introspect\"><arg name=\"xml_data\" type=\"s\" direction=\"out\"/></method>\n"
                         "  </interface>\n"
                         "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
                         "    <method name=\"Ping\"/>\n"
                         "    <method name=\"GetMachineId\"><arg name=\"machine_uuid\" type=\"s\" direction=\"out\"/></method>\n"
                         "  </interface>\n</node>\n");
}

Client::Client(const QString &appId, const QDBusConnection &bus)
    : m_service(ControlNames::service(appId))
    , m_path(ControlNames::path(appId))
    , m_interface(ControlNames::interface(appId))
    , m_bus(bus)
{
}

Client::~Client()
{
    m_watcher.reset();
    if (!m_ownConnection.isEmpty()) {
        // Closed here, before the application object goes: a shared connection left
        // to the end of the process may still be delivering when Qt's types are gone.
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_ownConnection);
    }
}

ControlClient::Reply Client::call(Call call, int minutes)
{
    if (!m_bus.isConnected())
        return {Outcome::NotRunning, QStringLiteral("No session bus: ") + m_bus.lastError().message()};
    static const char *const names[] = {"Pause", "Resume", "ResetWorkTime", "ShowWindow", "TestAlert"};
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_service, m_path, m_interface, QString::fromLatin1(names[int(call)]));
    if (call == Call::Pause)
        message << uint(minutes);
    const QDBusMessage reply = m_bus.call(message, QDBus::BlockWithGui, CallTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {};
    return {notRunning(reply) ? Outcome::NotRunning : Outcome::Refused, errorText(reply)};
}

std::optional<ControlStatus> Client::status(QString &error)
{
    if (!m_bus.isConnected()) {
        error = QStringLiteral("No session bus: ") + m_bus.lastError().message();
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
    const QVariant first = reply.arguments().value(0);
    return statusFromMap(qdbus_cast<QVariantMap>(first));
}

bool Client::follow(std::function<void()> changed, std::function<void()> gone, QString &error)
{
    if (!m_bus.isConnected()) {
        error = QStringLiteral("No session bus: ") + m_bus.lastError().message();
        return false;
    }
    m_changed = std::move(changed);
    m_gone = std::move(gone);
    m_watcher = std::make_unique<QDBusServiceWatcher>(m_service, m_bus, QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (m_gone)
            m_gone();
    });
    if (!m_bus.connect(m_service, m_path, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                       SLOT(propertiesChanged(QString, QVariantMap, QStringList)))) {
        error = QStringLiteral("Cannot watch Tolvane: ") + m_bus.lastError().message();
        return false;
    }
    // Asked after subscribing, so that no change falls between the two.
    if (!m_bus.interface()->isServiceRegistered(m_service).value()) {
        error = QStringLiteral("Tolvane is not running.");
        return false;
    }
    return true;
}

void Client::propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    Q_UNUSED(changed)
    Q_UNUSED(invalidated)
    if (interface == m_interface && m_changed)
        m_changed();
}

bool Client::notRunning(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")
        || name == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        || name == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

QString Client::errorText(const QDBusMessage &reply)
{
    if (notRunning(reply))
        return QStringLiteral("Tolvane is not running.");
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

} // namespace RemoteControlDBus

std::unique_ptr<ControlEndpoint> publishControl(const QString &appId, ControlHandler &handler)
{
    registerDBusTypes();
    auto endpoint = std::make_unique<Endpoint>(appId, handler);
    if (!endpoint->publish())
        return nullptr;
    return endpoint;
}

std::unique_ptr<ControlClient> connectControl(const QString &appId)
{
    registerDBusTypes();
    const QString name = QStringLiteral("tolvane-control");
    auto client = std::make_unique<RemoteControlDBus::Client>(
        appId, QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
    client->m_ownConnection = name;
    return client;
}
