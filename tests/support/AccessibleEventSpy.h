#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>

// Records every accessibility event the program sends, in place of the desktop's bridge,
// for as long as it lives. One at a time. Qt passes events on only while its bridge to
// the desktop is active, which the offscreen platform never is: see bridgeActive().
class AccessibleEventSpy {
public:
    struct Event {
        QPointer<QObject> object;
        QAccessible::Event type;
    };

    AccessibleEventSpy()
    {
        instance() = this;
        QAccessible::installUpdateHandler(&AccessibleEventSpy::record);
    }
    ~AccessibleEventSpy()
    {
        QAccessible::installUpdateHandler(nullptr);
        instance() = nullptr;
    }
    AccessibleEventSpy(const AccessibleEventSpy &) = delete;
    AccessibleEventSpy &operator=(const AccessibleEventSpy &) = delete;

    static bool bridgeActive() { return QAccessible::isActive(); }

    // The events sent for object or anything inside it.
    QList<QAccessible::Event> within(const QObject *object) const
    {
        QList<QAccessible::Event> found;
        for (const Event &e : events) {
            for (const QObject *o = e.object.data(); o; o = o->parent()) {
                if (o == object) {
                    found.append(e.type);
                    break;
                }
            }
        }
        return found;
    }

    QList<Event> events;

private:
    static AccessibleEventSpy *&instance()
    {
        static AccessibleEventSpy *spy = nullptr;
        return spy;
    }
    static void record(QAccessibleEvent *event)
    {
        if (AccessibleEventSpy *spy = instance())
            spy->events.append({event->object(), event->type()});
    }
};
