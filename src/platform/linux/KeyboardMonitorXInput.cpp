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

namespace {

// A key held this long without a release is checked against the server's key map,
// in case its release was lost; then again at most once per RecheckInterval.
constexpr qint64 SuspectHoldMs = 5000;
constexpr qint64 RecheckIntervalMs = 1000;

// Raw key presses and releases of every program, delivered to the root window of a
// connection of our own. Nothing runs while no key changes.
class XInputKeyboardMonitor final : public KeyboardMonitor {
public:
    XInputKeyboardMonitor(X11Session::DisplayHandle display, int opcode, QObject *parent)
        : KeyboardMonitor(parent), m_display(std::move(display)), m_opcode(opcode)
    {
        Display *dpy = m_display.get();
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
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
        drain();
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
            QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
        }
        return m_down.any();
    }

    bool needsPolling() const override { return false; }

private:
    void loadKeymap()
    {
        char keys[32] = {};
        XQueryKeymap(m_display.get(), keys);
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
        Display *dpy = m_display.get();
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            XGenericEventCookie *cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(dpy, cookie))
                continue;
            if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
                const int code = static_cast<const XIRawEvent *>(cookie->data)->detail;
                if (code >= 0 && code < 256 && m_down.test(code) != (cookie->evtype == XI_RawKeyPress)) {
                    std::bitset<256> down = m_down;
                    down.flip(code);
                    setDown(down);
                    emit keyStateChanged();
                }
            }
            XFreeEventData(dpy, cookie);
        }
    }

    void setDown(const std::bitset<256> &down)
    {
        if (m_down.none() && down.any())
            m_heldSince.start();
        m_down = down;
    }

    X11Session::DisplayHandle m_display;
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
    auto display = X11Session::open();
    if (!display) {
        X11Session::warnActivityUnseen("No X11 display");
        return std::make_unique<SilentKeyboardMonitor>(parent);
    }
    const auto opcode = xinput2Opcode(display.get());
    if (!opcode) {
        X11Session::warnActivityUnseen("The X server lacks XInput 2");
        return std::make_unique<SilentKeyboardMonitor>(parent);
    }
    return std::make_unique<XInputKeyboardMonitor>(std::move(display), *opcode, parent);
}
