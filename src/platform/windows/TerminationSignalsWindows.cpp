#include "platform/TerminationSignals.h"
#include "platform/windows/MessageWatch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

namespace {

std::function<void()> *g_handler = nullptr;

// Runs on a thread of its own that the system starts: hand over to the event loop.
BOOL WINAPI onConsoleEvent(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        if (auto *app = QCoreApplication::instance(); app && g_handler)
            QMetaObject::invokeMethod(app, [] { (*g_handler)(); }, Qt::QueuedConnection);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Windows has no SIGTERM: a console's Ctrl+C, Ctrl+Break and close, and for a
// program with windows the end of the session, are the requests to end it gets.
void onTerminationSignals(std::function<void()> handler)
{
    if (g_handler)
        return;
    g_handler = new std::function<void()>(std::move(handler));
    SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
    // The system ends the process as soon as WM_ENDSESSION is answered: the handler
    // runs before that, not on the event loop.
    if (auto *app = QCoreApplication::instance()) {
        new MessageWatch(
            WM_ENDSESSION,
            [](quintptr endsSession, qintptr) {
                if (endsSession && g_handler)
                    (*g_handler)();
            },
            app);
    }
}

void quitOnTerminationSignals()
{
    onTerminationSignals([] { QCoreApplication::quit(); });
}
