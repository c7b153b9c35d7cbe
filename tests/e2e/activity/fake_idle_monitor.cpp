// Stands in for GNOME's idle monitor on the session bus. Watches belong to the
// connection that added them, fire only to it and die with it. The test drives it
// on stdin: "idle" fires every idle watch, "active" every user-active watch (and
// drops them: they fire once), "idletime <ms>" sets what GetIdletime answers.
// Prints "ready" once it owns the name, a line per added watch, "ok" per command.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QMap>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// owner is the caller's unique bus name. It is both the signal's destination and the key for
// dropping a connection's watches once it leaves.
struct Watch {
    QString owner;
    bool userActive = false;
};

// Flushes after each line, because stdout into a pipe is block-buffered and the test would
// otherwise wait for text still held in this process.
void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

// QDBusContext lets a slot look at the call it is serving, which is how add() learns who asked for
// the watch.
class FakeIdleMonitor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    explicit FakeIdleMonitor(QDBusConnection bus) : m_bus(bus), m_owners(QString(), bus)
    {
        m_owners.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&m_owners, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString &owner) {
            // erase() returns the next entry, so the iterator is advanced by hand just for watches
            // that stay.
            for (auto it = m_watches.begin(); it != m_watches.end();)
                it = it->owner == owner ? m_watches.erase(it) : std::next(it);
        });
    }

    // Any line is answered with "ok", even one that matches no command, and after its signals were
    // handed to the bus.
    void command(const QString &line)
    {
        if (line == QLatin1String("idle") || line == QLatin1String("active")) {
            const bool userActive = line == QLatin1String("active");
            for (auto it = m_watches.begin(); it != m_watches.end();) {
                if (it->userActive != userActive) {
                    ++it;
                    continue;
                }
                // A targeted signal goes to the owner's connection alone, so other clients do not
                // see it.
                QDBusMessage fired = QDBusMessage::createTargetedSignal(
                    it->owner, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                    QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("WatchFired"));
                fired << it.key();
                m_bus.send(fired);
                // Idle watches stay and fire again on the next "idle". The id was read above
                // because erasing ends the entry.
                it = userActive ? m_watches.erase(it) : std::next(it);
            }
        } else if (line.startsWith(QLatin1String("idletime "))) {
            // Takes everything after the first space: "idletime 5000" stores 5000, and text that
            // is no number stores 0.
            m_idletime = line.section(u' ', 1).toULongLong();
        }
        say(QStringLiteral("ok"));
    }

public slots:
    // The interval is merely echoed, 1000 giving "idle-watch 1000"; no timer runs here.
    uint AddIdleWatch(quint64 interval) { return add(false, QStringLiteral("idle-watch %1").arg(interval)); }
    uint AddUserActiveWatch() { return add(true, QStringLiteral("active-watch")); }
    // An id that is no longer there, such as a user-active watch that has fired, is ignored.
    void RemoveWatch(uint id) { m_watches.remove(id); }
    quint64 GetIdletime() { return m_idletime; }

private:
    // Has to run inside a D-Bus call, since message() is valid only then. Ids start at 1.
    uint add(bool userActive, const QString &what)
    {
        const QString owner = message().service();
        m_owners.addWatchedService(owner);
        m_watches.insert(++m_lastId, Watch{owner, userActive});
        say(what);
        return m_lastId;
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher m_owners;
    QMap<uint, Watch> m_watches;
    uint m_lastId = 0;
    quint64 m_idletime = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeIdleMonitor monitor(bus);
    // The object is registered before the name, so a client that sees the name appear can call it
    // at once.
    if (!bus.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), &monitor,
                            QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor"))) {
        std::fprintf(stderr, "fake_idle_monitor: cannot take the name on the session bus\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input or a read error ends the program; the test stops it by closing the pipe.
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        // A read may end in mid-line: "idle\nact" runs "idle" and keeps "act" for the next read.
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            monitor.command(QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    });
    say(QStringLiteral("ready"));
    return app.exec();
}

#include "fake_idle_monitor.moc"
