/*
 * Writes the status window's size and place to the settings as they change. Writes run through
 * guarded, which catches a TolvaneError and reports the first of a run of failures.
 */
#include "status/StatusPlaceStore.h"

#include "core/TolvaneError.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QTimer>

StatusPlaceStore::StatusPlaceStore(IniFile &settings, Reporter report, QObject *parent)
    : QObject(parent), m_settings(settings), m_report(std::move(report))
{
}

void StatusPlaceStore::sizeChanged(QSize size)
{
    if (!m_saveSize)
        return;
    guarded([this, size] {
        Settings::setHeight(m_settings, size.height());
        Settings::setWidth(m_settings, size.width());
    });
}

void StatusPlaceStore::placeChanged(QPoint topLeft, bool force)
{
    // Unless forced, a move from (10, 20) to (10, 35) writes only the top.
    const bool left = m_saveLeft && (force || m_savedLeft != topLeft.x());
    const bool top = m_saveTop && (force || m_savedTop != topLeft.y());
    if (!left && !top)
        return;
    guarded([this, left, top, topLeft] {
        if (left) {
            Settings::setLeft(m_settings, topLeft.x());
            // Remembered after the write, so a failed one is tried again on the next call.
            m_savedLeft = topLeft.x();
        }
        if (top) {
            Settings::setTop(m_settings, topLeft.y());
            m_savedTop = topLeft.y();
        }
    });
}

void StatusPlaceStore::guarded(const std::function<void()> &write)
{
    try {
        write();
        m_writeFailing = false;
    } catch (const TolvaneError &error) {
        if (m_writeFailing)
            return;
        m_writeFailing = true;
        // Reported from the event loop with a copy of the message, since error is gone by then.
        if (m_report)
            QTimer::singleShot(0, this, [this, message = error.userMessage()] { m_report(message); });
    }
}
