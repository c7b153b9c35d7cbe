#include "platform/ActivityBackends.h"
#include "platform/PowerEvents.h"
#include "platform/windows/MessageWatch.h"

#include <QElapsedTimer>

#include <windows.h>

namespace {

// WM_POWERBROADCAST's codes are the engine's own: suspend 4, resume 7; the resume
// that needs no user (18) means the same to the engine.
class PowerBroadcast final : public PowerEvents {
public:
    explicit PowerBroadcast(QObject *parent)
        : PowerEvents(parent),
          m_watch(WM_POWERBROADCAST, [this](quintptr code, qintptr) { onBroadcast(code); }, this)
    {
    }

private:
    void onBroadcast(quintptr code)
    {
        switch (code) {
        case PBT_APMSUSPEND:
            emit powerBroadcast(Suspending);
            break;
        case PBT_APMRESUMESUSPEND:
        case PBT_APMRESUMEAUTOMATIC:
            // Windows sends both after a wake the user starts: the engine hears one.
            if (m_lastResume.isValid() && m_lastResume.elapsed() < 5000)
                break;
            m_lastResume.start();
            emit powerBroadcast(Resumed);
            break;
        default:
            break;
        }
    }
    MessageWatch m_watch;
    QElapsedTimer m_lastResume;
};

} // namespace

std::unique_ptr<PowerEvents> createPowerEvents(QObject *parent)
{
    return std::make_unique<PowerBroadcast>(parent);
}
