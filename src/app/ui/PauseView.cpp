/*
 * Keeps a timed pause in step between the engine, the tray menu, the window caption and the
 * settings file. The engine holds the current end of the pause: a menu choice or a stored pause
 * only asks it to pause, and its signals then bring the caption and the stored value up to date.
 * The caption is rebuilt from the engine's snapshot at each change, so no copy of the pause is
 * kept here.
 */
#include "app/ui/PauseView.h"

#include "engine/BreakControl.h"
#include "engine/PauseTimes.h"
#include "engine/QuietTimes.h"
#include "app/ui/TrayMenu.h"
#include "core/TolvaneError.h"
#include "platform/Clock.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"

#include <QWidget>

namespace {

const QString AppTitle = QStringLiteral("Tolvane");

} // namespace

PauseView::PauseView(BreakControl &engine, const Clock &clock, TrayMenu &menu,
                     QWidget &statusWindow, IniFile &settings, Translator translate, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_clock(clock)
    , m_menu(menu)
    , m_statusWindow(statusWindow)
    , m_settings(settings)
    , m_translate(std::move(translate))
{
    // The minutes travel as each action's data. The loop covers only the actions in the menu now,
    // so the menu must be filled before this object is made.
    for (QAction *choice : m_menu.PauseForMenu.actions())
        connect(choice, &QAction::triggered, this, [this, choice] { pauseFor(choice->data().toInt()); });
    connect(&m_engine, &BreakControl::pausedUntilChanged, this, &PauseView::pausedUntilChanged);
    // The alert is on screen: a pause would have nothing to pause.
    connect(&m_engine, &BreakControl::stateChanged, this, [this](EngineState state) {
        m_menu.PauseFor1->setEnabled(state != EngineState::AlertShown);
        showPause();
    });
    connect(&m_engine, &BreakControl::holdChanged, this, &PauseView::showPause);
}

void PauseView::restore()
{
    const QDateTime now = PauseTimes::fromTimePoint(m_clock.now());
    // A usable end goes back to the engine. Otherwise the raw string is checked, so that an absent
    // or empty key causes no write at start-up.
    if (const auto until = PauseTimes::restorable(Settings::pausedUntil(m_settings), now))
        m_engine.pauseUntil(PauseTimes::toTimePoint(*until));
    else if (!m_settings.ReadString(SettingsKeys::Section, SettingsKeys::PausedUntil, QString()).isEmpty())
        pausedUntilChanged(); // over or unusable: the key is cleared
}

bool PauseView::pauseFor(int minutes)
{
    const QDateTime now = PauseTimes::fromTimePoint(m_clock.now());
    return m_engine.pauseUntil(PauseTimes::toTimePoint(PauseTimes::end(now, minutes)));
}

QString PauseView::pausedText() const
{
    const auto until = m_engine.snapshot().pausedUntil;
    if (!until)
        return QString();
    // A translation without %1 would lose the time, so the English pattern takes its place; the
    // same happens with the empty pattern used when there is no translator.
    const QString pattern = m_translate ? m_translate(QStringLiteral("Paused until %1")) : QString();
    return (pattern.contains(QStringLiteral("%1")) ? pattern : QStringLiteral("Paused until %1"))
        .arg(PauseTimes::timeText(PauseTimes::fromTimePoint(*until)));
}

QString PauseView::quietText() const
{
    if (const QString paused = pausedText(); !paused.isEmpty())
        return paused;
    if (const BreakSnapshot breaks = m_engine.snapshot(); breaks.state == EngineState::Held)
        return holdText(breaks.hold, m_translate);
    return QString();
}

void PauseView::pausedUntilChanged()
{
    // The caption comes first, so it is up to date even when storing the end fails.
    showPause();
    const auto until = m_engine.snapshot().pausedUntil;
    try {
        Settings::setPausedUntil(m_settings, until ? std::optional(PauseTimes::fromTimePoint(*until)) : std::nullopt);
    } catch (const TolvaneError &error) {
        // The pause holds for this run; only a restart would forget it.
        qWarning("Tolvane: %s", qPrintable(error.message()));
    }
}

void PauseView::showPause()
{
    const QString text = quietText();
    m_statusWindow.setWindowTitle(text.isEmpty() ? AppTitle : text);
}
