#include "platform/QuietWatch.h"

#include "platform/UserNotice.h"

#include <QTimer>

#include <windows.h>

#include <shellapi.h>

namespace {

// The shell tells whether notifications would disturb now, but sends no notice when
// that changes: while watched, it is asked every two seconds on a very coarse timer
// (whole seconds, like the program's tick, so the two wake together).
class NotificationStateWatch final : public QuietWatch {
public:
    using Accepts = bool (*)(QUERY_USER_NOTIFICATION_STATE);
    NotificationStateWatch(Accepts quiet, QObject *parent) : QuietWatch(parent), m_isQuietState(quiet)
    {
        m_timer.setInterval(2000);
        m_timer.setTimerType(Qt::VeryCoarseTimer);
        connect(&m_timer, &QTimer::timeout, this, &NotificationStateWatch::refresh);
    }

    bool isQuiet() const override { return m_quiet; }

    void setWatching(bool on) override
    {
        if (on == m_timer.isActive())
            return;
        if (on) {
            m_timer.start();
            refresh();
        } else {
            m_timer.stop();
            set(false);
        }
    }

private:
    void refresh()
    {
        QUERY_USER_NOTIFICATION_STATE state{};
        if (FAILED(SHQueryUserNotificationState(&state))) {
            if (!m_warned) {
                m_warned = true;
                userNotice(QStringLiteral("the shell's notification state cannot be read; quiet times are not seen"));
            }
            set(false);
            return;
        }
        set(m_isQuietState(state));
    }
    void set(bool quiet)
    {
        if (quiet == m_quiet)
            return;
        m_quiet = quiet;
        emit changed();
    }

    Accepts m_isQuietState = nullptr;
    QTimer m_timer;
    bool m_quiet = false;
    bool m_warned = false;
};

bool isQuietTime(QUERY_USER_NOTIFICATION_STATE s)
{
    return s == QUNS_QUIET_TIME;
}

// A full-screen program (busy), a full-screen game, or presentation mode.
bool isFullScreen(QUERY_USER_NOTIFICATION_STATE s)
{
    return s == QUNS_BUSY || s == QUNS_RUNNING_D3D_FULL_SCREEN || s == QUNS_PRESENTATION_MODE;
}

} // namespace

std::unique_ptr<QuietWatch> createDoNotDisturbWatch(QObject *parent)
{
    return std::make_unique<NotificationStateWatch>(&isQuietTime, parent);
}

// The shell's quiet time above is this desktop's only do-not-disturb switch.
std::unique_ptr<QuietWatch> createBannersOffWatch(QObject *)
{
    return nullptr;
}

std::unique_ptr<QuietWatch> createFullScreenWatch(QObject *parent)
{
    return std::make_unique<NotificationStateWatch>(&isFullScreen, parent);
}
