#pragma once

#include "platform/RemoteControl.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class QDBusMessage;
class QDBusServiceWatcher;

// Parts of the session bus control backend that its tests look at.
namespace RemoteControlDBus {

inline const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Qt 6.4 registers its D-Bus types lazily on the bus thread, racing the first use on
// this one (a warning about an invalid type now and then): registered up front.
void registerTypes();

// The object's interfaces as introspection XML.
QString introspection(const QString &interface);
// The whole answer to Introspect, with the standard interfaces.
QString introspectionDocument(const QString &interface);

class Client final : public QObject, public ControlClient {
    Q_OBJECT
public:
    // The session bus by default; tests give a connection of their own.
    explicit Client(const QString &appId, const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~Client() override;

    Reply call(Call call, int minutes = 0) override;
    std::optional<ControlStatus> status(Sentence &error) override;
    bool follow(std::function<void()> changed, std::function<void()> gone, Sentence &error) override;

    // What a failed call's error means, and the line said for it.
    static Outcome outcomeOf(const QDBusMessage &reply);
    static Sentence errorText(const QDBusMessage &reply);

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    friend std::unique_ptr<ControlClient> (::connectControl)(const QString &appId);

    const QString m_service;
    const QString m_path;
    const QString m_interface;
    QDBusConnection m_bus;
    std::function<void()> m_changed;
    std::function<void()> m_gone;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    QString m_ownConnection; // a connection of its own, closed with the client
};

} // namespace RemoteControlDBus
