// The control interface on the session bus: one object, one versioned interface,
// served as a virtual object so that its names can follow the application id.
#include "platform/RemoteControl.h"
#include "platform/UserNotice.h"
#include "platform/linux/RemoteControlDBus.h"
#include "platform/ControlStatusMap.h"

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

using RemoteControlDBus::PropertiesInterface;

// Serves one ControlHandler on the session bus. Calls arrive in handleMessage, which passes them
// to the handler and answers at once. Property reads build a fresh map from the handler's status,
// and statusChanged signals what differs from m_last. Nothing is visible to clients until publish
// succeeds.
class Endpoint final : public QDBusVirtualObject, public ControlEndpoint {
public:
    // Derives the names and takes the session bus connection, but registers nothing yet. The
    // handler is kept by reference, so it must outlive the endpoint.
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
        // An endpoint whose publish failed holds neither the name nor the path. Unregistering
        // anyway could remove an object that something else in this process has at the same path.
        if (!m_published)
            return;
        // The name goes first, so clients that watch it see the service leave before its object
        // stops answering.
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(m_path);
    }

    // Claims the path, then the name. If either is refused, the user gets a notice, nothing stays
    // registered and m_published remains false.
    bool publish()
    {
        if (!m_bus.isConnected()) {
            userNotice({QStringLiteral("no session bus, so no control interface: %1"), {m_bus.lastError().message()}});
            return false;
        }
        // The object is in place before the name is claimed, so a client that waits for the name
        // finds an object behind it. SingleNode covers this exact path and none below it.
        if (!m_bus.registerVirtualObject(m_path, this, QDBusConnection::SingleNode)) {
            userNotice({QStringLiteral("the control object %1 is taken"), {m_path}});
            return false;
        }
        if (!m_bus.registerService(m_service)) {
            userNotice({QStringLiteral("the bus name %1 is taken, so no control interface"), {m_service}});
            // Takes back the first step here, because the destructor does nothing for an endpoint
            // that was not published.
            m_bus.unregisterObject(m_path);
            return false;
        }
        m_published = true;
        // Baseline for the first signal. With a default status left here, the first statusChanged
        // could announce differences that never took place.
        m_last = m_handler.status();
        return true;
    }

    void statusChanged() override
    {
        const ControlStatus now = m_handler.status();
        // m_last is not updated on this way out. It keeps the status clients were last told about,
        // so later comparisons still start from there.
        if (now.sameAnnounced(m_last))
            return;
        const QVariantMap before = controlStatusToMap(m_last);
        QVariantMap changed;
        const QVariantMap after = controlStatusToMap(now);
        // A key missing from the old map gives an invalid QVariant and so counts as changed. If
        // only WorkPeriodSeconds goes from 3000 to 1500, this loop collects that one key.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        }
        // A client that sees the countdown stop needs its value, though it is not
        // announced each second.
        changed.insert(QStringLiteral("WorkSecondsLeft"), after.value(QStringLiteral("WorkSecondsLeft")));
        // Idle time is dropped even when it differs, in line with its annotation in the
        // introspection XML. Clients read it with Get or GetAll.
        changed.remove(QStringLiteral("IdleSeconds"));
        m_last = now;
        QDBusMessage signal = QDBusMessage::createSignal(m_path, PropertiesInterface, QStringLiteral("PropertiesChanged"));
        // The arguments are those of the standard signal: interface name, changed values,
        // invalidated names. The last list is empty because the new values themselves are sent.
        signal << m_interface << changed << QStringList();
        m_bus.send(signal);
    }

    QString introspect(const QString &path) const override
    {
        // The object serves a single path, so the path makes no difference. An Introspect call
        // that names its interface is answered by handleMessage with the full document instead.
        Q_UNUSED(path)
        return RemoteControlDBus::introspection(m_interface);
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // False hands the message back to Qt as not handled. Past this point each path sends a
        // reply or an error and returns true.
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (message.interface() == PropertiesInterface)
            return properties(message, connection);
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable")
            && message.member() == QLatin1String("Introspect")) {
            connection.send(message.createReply(RemoteControlDBus::introspectionDocument(m_interface)));
            return true;
        }
        // D-Bus lets a caller leave out the interface, so an empty one is taken as the control
        // interface. A wrong one is an error even if the member name would match.
        if (!message.interface().isEmpty() && message.interface() != m_interface) {
            connection.send(message.createErrorReply(QDBusError::UnknownInterface,
                                                     QStringLiteral("No interface ") + message.interface()
                                                         + QStringLiteral(".")));
            return true;
        }
        const QString member = message.member();
        ControlAnswer answer;
        // Pause is the one control method with an argument, so it must come before the general
        // test for arguments. A string "30" is refused here, while the number 30 goes on to the
        // handler.
        if (member == QLatin1String("Pause")) {
            const auto minutes = minutesArgument(message);
            if (!minutes) {
                answer = {ControlAnswer::BadArgument,
                          QStringLiteral("Pause takes one number: minutes from 1 to 1440, or 0 for until tomorrow.")};
            } else {
                answer = m_handler.pause(*minutes);
            }
        } else if (!message.arguments().isEmpty()) {
            // The methods below take nothing, so one test here serves them all and their branches
            // need not look at the arguments.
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
            // No handler method ran, so this returns without the status check that follows a real
            // call.
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("No method ") + member + QStringLiteral(".")));
            return true;
        }
        // The caller's answer is sent first, and a signal caused by the call follows it.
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
        // Two results stand for a bad argument: no value for a wrong count or type, which
        // handleMessage answers itself, and -1 for an integer the handler is to refuse.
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
            // Clamping is done in 64 bits, before the cast, or a huge number could wrap into the
            // valid range: 4294967326 cut to 32 bits is 30, but here it becomes 100000. In the
            // same way -7 becomes -1, and 30 stays 30.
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
            // This error has its own name under the control interface, so a client can tell a
            // refusal for the moment from a malformed call without reading the message text.
            connection.send(message.createErrorReply(m_interface + QStringLiteral(".Error.NotNow"), answer.message));
            return;
        case ControlAnswer::BadArgument:
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, answer.message));
            return;
        }
    }

    // Answers the standard Properties calls for the control interface. Each branch sends exactly
    // one message, so the result is true throughout.
    bool properties(const QDBusMessage &message, const QDBusConnection &connection) const
    {
        const QVariantList args = message.arguments();
        // With no arguments, value(0) gives an invalid QVariant and so an empty name for the test
        // below, where at(0) would read past the end of the list.
        const QString iface = args.value(0).toString();
        const QString member = message.member();
        if (iface != m_interface) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("No interface ") + iface + QStringLiteral(".")));
            return true;
        }
        // Asked of the handler at the time of the call, not taken from m_last, which may be older
        // because small steps are not announced.
        const QVariantMap all = controlStatusToMap(m_handler.status());
        if (member == QLatin1String("GetAll") && args.size() == 1) {
            connection.send(message.createReply(QVariant::fromValue(all)));
        } else if (member == QLatin1String("Get") && args.size() == 2) {
            const QString name = args.at(1).toString();
            if (!all.contains(name)) {
                connection.send(message.createErrorReply(QDBusError::UnknownProperty,
                                                         QStringLiteral("No property ") + name + QStringLiteral(".")));
            } else {
                // Get is declared to return type v, so the value is wrapped in a QDBusVariant.
                // Unwrapped, a string property would go out as a plain s.
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(all.value(name)))));
            }
        } else if (member == QLatin1String("Set")) {
            // Refused whatever the property name or the number of arguments.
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
    // A handle to the shared session connection: destroying it does not close the bus for other
    // users in the process.
    QDBusConnection m_bus;
    bool m_published = false;
    ControlStatus m_last;
};

} // namespace

namespace RemoteControlDBus {

// Qt 6.4 registers its D-Bus types lazily on the bus thread, racing the first use on
// this one (a warning about an invalid type now and then): registered up front.
void registerTypes()
{
    // Registering a type again is harmless, so this function may run more than once.
    qRegisterMetaType<QDBusVariant>();
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QDBusSignature>();
    qRegisterMetaType<QDBusUnixFileDescriptor>();
    qRegisterMetaType<QDBusArgument>();
    qRegisterMetaType<QDBusMessage>();
    qRegisterMetaType<QDBusError>();
}

QString introspection(const QString &interface)
{
    // Tells clients not to wait for a signal when these values move, but to read them when needed.
    const QString quiet = QStringLiteral(
        "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"false\"/>");
    // Nothing ties this text to the code: a method added in handleMessage or a key added to the
    // status map must be entered here by hand. Type u is an unsigned 32-bit number and x a signed
    // 64-bit one. The single arg call fills %2 in both places.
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

// The text from introspection already includes the Properties interface, so only Introspectable
// and Peer are added around it; naming Properties here too would list it twice.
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

} // namespace RemoteControlDBus

// Returns an endpoint that is live on the bus, or null. Destroying it withdraws the interface, so
// the caller must hold it for as long as clients should reach the handler.
std::unique_ptr<ControlEndpoint> publishControl(const QString &appId, ControlHandler &handler)
{
    // Must come before the Endpoint, whose constructor already asks for the session bus.
    RemoteControlDBus::registerTypes();
    auto endpoint = std::make_unique<Endpoint>(appId, handler);
    // publish has told the user the reason by now, so the caller only needs the null.
    if (!endpoint->publish())
        return nullptr;
    return endpoint;
}
