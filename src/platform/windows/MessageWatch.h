#pragma once

// A hidden top-level window of our own and a native event filter that hands one
// kind of message sent to it to a callback. Broadcasts (power changes, the taskbar's
// restart) reach every top-level window of the process; answering only those sent
// to this window hears each of them once.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <memory>

class QWindow;

class MessageWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    using Handler = std::function<void(quintptr wParam, qintptr lParam)>;
    MessageWatch(unsigned message, Handler handler, QObject *parent = nullptr);
    ~MessageWatch() override;

    // The window the messages come to (an HWND); 0 when none could be made.
    quintptr window() const { return m_hwnd; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    unsigned m_message = 0;
    Handler m_handler;
    std::unique_ptr<QWindow> m_window;
    quintptr m_hwnd = 0;
};
