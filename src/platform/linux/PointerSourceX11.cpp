#include "platform/ActivityBackends.h"
#include "platform/DisplaySession.h"
#include "platform/PointerSource.h"
#include "platform/linux/X11Session.h"

#include <QByteArrayView>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>
#include <X11/Xmd.h>
#include <X11/extensions/syncproto.h>

namespace {

// Below this idle time the server may still be busy with the last input when the
// alarm is set, so the next read asks the server again instead of trusting it.
constexpr qint64 SettledIdleMs = 100;
// A program may move the cursor without any input (a warp); read it for real at
// least this often anyway.
constexpr int MaxAnswersFromCache = 60;

// Reads the pointer over Qt's display when there is one (its alarm events then come
// through Qt's event stream), else over a connection of its own. Where the server keeps an idle counter, an alarm on it
// says when any input has come since the last read: without input the cursor cannot
// have moved, so the last position is the answer and no round trip is needed while
// the user is away. Any input (buttons and keys too) only leads to a real read, so
// what counts as movement stays the position itself.
class X11PointerSource final : public PointerSource {
public:
    // own is the connection of our own, null when display is Qt's.
    X11PointerSource(Display *display, X11Session::DisplayHandle own) : m_dpy(display), m_own(std::move(own))
    {
        Display *dpy = m_dpy;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        if (!XSyncQueryExtension(dpy, &m_syncEventBase, &errorBase) || !XSyncInitialize(dpy, &major, &minor))
            return;
        int count = 0;
        XSyncSystemCounter *counters = XSyncListSystemCounters(dpy, &count);
        for (int i = 0; i < count; ++i) {
            if (QByteArrayView(counters[i].name) == "IDLETIME")
                m_idleCounter = counters[i].counter;
        }
        if (counters)
            XSyncFreeSystemCounterList(counters);
        if (m_idleCounter == 0)
            return;
        if (!m_own) {
            m_tap = std::make_unique<X11Session::EventTap>([this](const void *event) {
                const auto *notify = static_cast<const xSyncAlarmNotifyEvent *>(event);
                if ((notify->type & 0x7f) != m_syncEventBase + XSyncAlarmNotify)
                    return false;
                noteAlarm(notify->alarm, notify->state);
                return notify->alarm == m_alarm;
            });
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { drain(); });
    }

    ~X11PointerSource() override
    {
        // Our own connection takes its alarm along when it closes; Qt's stays open.
        m_tap.reset();
        if (!m_own && m_alarm != 0 && X11Session::qtDisplay() == m_dpy) {
            XSyncDestroyAlarm(m_dpy, m_alarm);
            XFlush(m_dpy);
        }
    }

    std::optional<QPoint> cursorPosition() override
    {
        if (m_idleCounter != 0) {
            drain();
            if (m_cached && !m_inputSinceRead && m_answersFromCache < MaxAnswersFromCache) {
                ++m_answersFromCache;
                return *m_cached;
            }
        }
        return readNow();
    }

private:
    std::optional<QPoint> readNow()
    {
        // The idle time first: input after it is then sure to set off the alarm.
        const std::optional<qint64> idle = idleMilliseconds();
        const std::optional<QPoint> position = queryPointer();
        m_cached = position;
        m_answersFromCache = 0;
        m_inputSinceRead = true;
        if (idle && *idle >= SettledIdleMs && armAlarm(*idle - 1))
            m_inputSinceRead = false;
        return position;
    }

    std::optional<QPoint> queryPointer()
    {
        Display *display = m_dpy;
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int winX = 0;
        int winY = 0;
        unsigned int mask = 0;
        // A false result only says the pointer is on another screen's root; its
        // coordinates there are still the ones to compare.
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
        if (root == 0)
            return std::nullopt;
        return QPoint(rootX, rootY);
    }

    std::optional<qint64> idleMilliseconds()
    {
        if (m_idleCounter == 0)
            return std::nullopt;
        XSyncValue value;
        if (!XSyncQueryCounter(m_dpy, m_idleCounter, &value))
            return std::nullopt;
        return (qint64(XSyncValueHigh32(value)) << 32) | qint64(XSyncValueLow32(value));
    }

    // One report, the next time the idle time falls to at most below (any input
    // resets it to zero); the alarm then goes inactive by itself.
    bool armAlarm(qint64 below)
    {
        Display *dpy = m_dpy;
        if (m_alarm != 0)
            XSyncDestroyAlarm(dpy, m_alarm);
        XSyncAlarmAttributes attributes{};
        attributes.trigger.counter = m_idleCounter;
        attributes.trigger.value_type = XSyncAbsolute;
        attributes.trigger.test_type = XSyncNegativeComparison;
        XSyncIntsToValue(&attributes.trigger.wait_value, static_cast<unsigned int>(below & 0xffffffff),
                         static_cast<int>(below >> 32));
        XSyncIntToValue(&attributes.delta, 0);
        attributes.events = True;
        m_alarm = XSyncCreateAlarm(dpy,
                                   XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue
                                       | XSyncCADelta | XSyncCAEvents,
                                   &attributes);
        XFlush(dpy);
        return m_alarm != 0;
    }

    // On Qt's display its event stream brings the alarms in.
    void drain()
    {
        if (!m_own)
            return;
        Display *dpy = m_dpy;
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != m_syncEventBase + XSyncAlarmNotify)
                continue;
            const auto *notify = reinterpret_cast<const XSyncAlarmNotifyEvent *>(&event);
            noteAlarm(notify->alarm, notify->state);
        }
    }

    void noteAlarm(XSyncAlarm alarm, int state)
    {
        // A replaced alarm reports its own end; only the current one's trigger counts.
        if (alarm == m_alarm && state != XSyncAlarmDestroyed)
            m_inputSinceRead = true;
    }

    Display *m_dpy = nullptr;
    X11Session::DisplayHandle m_own;
    std::unique_ptr<X11Session::EventTap> m_tap;
    int m_syncEventBase = 0;
    XSyncCounter m_idleCounter = 0;
    XSyncAlarm m_alarm = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::optional<std::optional<QPoint>> m_cached;
    bool m_inputSinceRead = true;
    int m_answersFromCache = 0;
};

class UnreadablePointerSource final : public PointerSource {
public:
    std::optional<QPoint> cursorPosition() override { return std::nullopt; }
};

} // namespace

std::unique_ptr<PointerSource> createPointerSource()
{
    // XWayland would show the cursor only over X11 windows; the compositor's idle
    // notifications serve instead.
    if (DisplaySession::current() == DisplaySession::Kind::Wayland)
        return std::make_unique<UnreadablePointerSource>();
    if (Display *shared = X11Session::qtDisplay())
        return std::make_unique<X11PointerSource>(shared, nullptr);
    if (auto display = X11Session::open()) {
        Display *dpy = display.get();
        return std::make_unique<X11PointerSource>(dpy, std::move(display));
    }
    X11Session::warnActivityUnseen("No X11 display");
    return std::make_unique<UnreadablePointerSource>();
}
