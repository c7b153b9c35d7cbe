/*
 * Puts the schedule's short breaks on screen. Each showing signal carries the seconds left to the
 * window, the closed signal hides it, and the window's skip goes back to the schedule. The window
 * is built at the first break and then reused.
 */
#include "app/ui/ShortBreakView.h"

#include "alert/ShortBreakWindow.h"
#include "engine/ShortBreakSchedule.h"
#include "settings/Settings.h"
#include "ui/WorkScreen.h"

#include <QRandomGenerator>

ShortBreakView::ShortBreakView(ShortBreakSchedule &schedule, const IniFile &settings,
                               std::function<Translator()> language, QObject *parent)
    : QObject(parent),
      m_schedule(schedule),
      m_settings(settings),
      m_language(std::move(language)),
      m_ideas([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{
    connect(&m_schedule, &ShortBreakSchedule::showing, this, &ShortBreakView::showing);
    connect(&m_schedule, &ShortBreakSchedule::closed, this, [this] {
        if (m_window)
            m_window->hide();
    });
}

ShortBreakView::~ShortBreakView() = default;

void ShortBreakView::showing(qint64 secondsLeft)
{
    if (!m_window) {
        const IniFile &settings = m_settings;
        m_window = std::make_unique<ShortBreakWindow>(ShortBreakWindow::Actions{
            .skip = [this] { m_schedule.skip(); },
            .translate = m_language ? m_language() : Translator(),
            // Where the alert would open: with "all", the pointer's monitor alone.
            .workArea = [&settings] {
                return WorkScreen::workArea(Settings::alertScreen(settings) != Settings::AlertScreen::Primary);
            },
        });
    }
    // A hidden window means a new break, so one idea stays while the seconds count down: with 20
    // left and the window hidden an idea is chosen, with 19 left and the window visible it is
    // kept. The language is asked for anew each time.
    if (!m_window->isVisible()) {
        const Translator translate = m_language ? m_language() : Translator();
        m_window->setIdea(Settings::breakIdeas(m_settings) ? translate(m_ideas.next()) : QString());
    }
    m_window->follow(secondsLeft);
}
