// The tray form's statistics: the recording beside the engine and its window.
#include "app/ui/TAppForm.h"

#include "stats/StatsRecording.h"
#include "stats/StatsWire.h"
#include "stats/TStatsForm.h"

void TAppForm::startStatistics()
{
    // Beside settings.ini; "Reset to Defaults" removes only that one.
    const QString file = m_values.DataFolder + QStringLiteral("statistics.db");
    const QString helper = m_values.ProgramFolder + u'/' + QLatin1String(StatsHelperName);
    m_stats = std::make_unique<StatsRecording>(*m_services.clock, file, helper, [this](const QString &message) {
        // Said once, in the log and on stderr; a box would stand in front of the work.
        qWarning("Tolvane: %s", qPrintable(message));
        m_log->AddLogLine(message);
    });
    m_engine->setEvents(m_stats.get());
}

void TAppForm::Statistics1Click()
{
    if (!m_statsForm) {
        TStatsForm::Services s;
        s.translate = m_language.translator();
        s.readDays = [this](QObject *context, TStatsForm::DaysReady ready) {
            if (m_stats)
                m_stats->readDays(context, std::move(ready));
        };
        s.today = [this] { return m_stats ? m_stats->recorder().today() : QDate::currentDate(); };
        m_statsForm = new TStatsForm(std::move(s));
    } else {
        m_statsForm->reload();
    }
    m_statsForm->show();
    m_statsForm->raise();
    m_statsForm->activateWindow();
}

TStatsForm *TAppForm::statisticsWindow() const
{
    return m_statsForm.data();
}
