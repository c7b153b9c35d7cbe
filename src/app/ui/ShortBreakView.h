#pragma once

#include "alert/BreakIdeas.h"
#include "core/Translator.h"

#include <QObject>

#include <functional>
#include <memory>

class IniFile;
class ShortBreakSchedule;
class ShortBreakWindow;

// The short break window's wiring: made for the first short break (the program with
// short breaks off never makes it), opened and counted down by the schedule, on the
// monitor the alert would open on, with a break idea when the settings want them.
class ShortBreakView : public QObject {
    Q_OBJECT
public:
    // language: the translation as it stands when the window is made. Everything
    // referenced outlives this.
    ShortBreakView(ShortBreakSchedule &schedule, const IniFile &settings, std::function<Translator()> language,
                   QObject *parent = nullptr);
    ~ShortBreakView() override;

    // Once a short break has shown.
    ShortBreakWindow *window() const { return m_window.get(); }

private:
    void showing(qint64 secondsLeft);

    ShortBreakSchedule &m_schedule;
    const IniFile &m_settings;
    std::function<Translator()> m_language;
    BreakIdeaPicker m_ideas;
    std::unique_ptr<ShortBreakWindow> m_window;
};
