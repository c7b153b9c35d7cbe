#include "platform/ActivityBackends.h"
#include "platform/DisplaySession.h"
#include "platform/KeyboardMonitor.h"
#include "platform/linux/X11Session.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <bitset>
#include <optional>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XI2proto.h>

namespace {

// A key held this long without a release is checked against the server's key map,
// in case its release was lost; then again at most once per RecheckInterval.
constexpr qint64 SuspectHoldMs = 5000;
constexpr qint64 RecheckIntervalMs = 1000;

// Raw key presses and releases of every program, delivered to the root window of Qt's
// display (through its event stream) or else of a connection of our own. Nothing runs
// while no key changes.
class XInputKeyboardMonitor final : public KeyboardMonitor {
public:
    // own is the connection of our own, null when display is Qt's.
    XInputKeyboardMonitor(Display *display, X11Session::DisplayHandle own, int opcode, QObject *parent)
        : KeyboardMonitor(parent), m_dpy(display), m_own(std::move(own)), m_opcode(opcode)
    {
        Display *dpy = m_dpy;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        XIEventMask mask{};
        mask.deviceid = XIAllMasterDevices;
        mask.mask_len = sizeof bits;
        mask.mask = bits;
        XISelectEvents(dpy, DefaultRootWindow(dpy), &mask, 1);
        // Keys already held when the program starts have sent their press before we listened.
        loadKeymap();
        if (!m_own) {
            m_tap = std::make_unique<X11Session::EventTap>([this](const void *event) {
                const auto *raw = static_cast<const xXIRawEvent *>(event);
                if ((raw->type & 0x7f) != GenericEvent || raw->extension != m_opcode)
                    return false;
                if (raw->evtype != XI_RawKeyPress && raw->evtype != XI_RawKeyRelease)
                    return false;
                noteKey(int(raw->detail), raw->evtype == XI_RawKeyPress);
                return true;
            });
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
        drain();
    }

    ~XInputKeyboardMonitor() override
    {
        // Our own connection takes its selection along when it closes; Qt's stays open.
        m_tap.reset();
        if (!m_own && X11Session::qtDisplay() == m_dpy) {
            unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
            XIEventMask mask{};
            mask.deviceid = XIAllMasterDevices;
            mask.mask_len = sizeof bits;
            mask.mask = bits;
            XISelectEvents(m_dpy, DefaultRootWindow(m_dpy), &mask, 1);
            XFlush(m_dpy);
        }
    }

    bool anyKeyDown() override
    {
        if (m_down.none())
            return false;
        if (m_heldSince.hasExpired(SuspectHoldMs)
            && (!m_lastRecheck.isValid() || m_lastRecheck.hasExpired(RecheckIntervalMs))) {
            loadKeymap();
            // The key map's round trip may have queued events the socket will not
            // announce again; read them after this call has returned.
            if (m_own)
                QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
        }
        return m_down.any();
    }

    bool needsPolling() const override { return false; }

private:
    void loadKeymap()
    {
        char keys[32] = {};
        XQueryKeymap(m_dpy, keys);
        std::bitset<256> down;
        for (int code = 8; code < 256; ++code)
            down.set(code, (static_cast<unsigned char>(keys[code / 8]) >> (code % 8)) & 1);
        m_lastRecheck.start();
        setDown(down);
    }

    // Every change is announced on its own: a press and its release read in one go
    // must still be seen as a keystroke.
    void drain()
    {
        Display *dpy = m_dpy;
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            XGenericEventCookie *cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(dpy, cookie))
                continue;
            if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease)
                noteKey(static_cast<const XIRawEvent *>(cookie->data)->detail, cookie->evtype == XI_RawKeyPress);
            XFreeEventData(dpy, cookie);
        }
    }

    void noteKey(int code, bool pressed)
    {
        if (code >= 0 && code < 256 && m_down.test(size_t(code)) != pressed) {
            std::bitset<256> down = m_down;
            down.flip(size_t(code));
            setDown(down);
            emit keyStateChanged();
        }
    }

    void setDown(const std::bitset<256> &down)
    {
        if (m_down.none() && down.any())
            m_heldSince.start();
        m_down = down;
    }

    Display *m_dpy = nullptr;
    X11Session::DisplayHandle m_own;
    std::unique_ptr<X11Session::EventTap> m_tap;
    int m_opcode = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::bitset<256> m_down;
    QElapsedTimer m_heldSince;
    QElapsedTimer m_lastRecheck;
};

class SilentKeyboardMonitor final : public KeyboardMonitor {
public:
    using KeyboardMonitor::KeyboardMonitor;
    bool anyKeyDown() override { return false; }
    bool needsPolling() const override { return false; }
};

// The XInput extension's opcode when the server speaks version 2.0 or later.
std::optional<int> xinput2Opcode(Display *dpy)
{
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(dpy, "XInputExtension", &opcode, &firstEvent, &firstError))
        return std::nullopt;
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(dpy, &major, &minor) != Success || major < 2)
        return std::nullopt;
    return opcode;
}

} // namespace

std::unique_ptr<KeyboardMonitor> createKeyboardMonitor(QObject *parent)
{
    // On Wayland keys count through the compositor's idle notifications.
    if (DisplaySession::current() == DisplaySession::Kind::Wayland)
        return std::make_unique<SilentKeyboardMonitor>(parent);
    Display *shared = X11Session::qtDisplay();
    X11Session::DisplayHandle own = shared ? nullptr : X11Session::open();
    Display *dpy = shared ? shared : own.get();
    if (!dpy) {
        X11Session::warnActivityUnseen("No X11 display");
        return std::make_unique<SilentKeyboardMonitor>(parent);
    }
    const auto opcode = xinput2Opcode(dpy);
    if (!opcode) {
        X11Session::warnActivityUnseen("The X server lacks XInput 2");
        return std::make_unique<SilentKeyboardMonitor>(parent);
    }
    return std::make_unique<XInputKeyboardMonitor>(dpy, std::move(own), *opcode, parent);
}
