/*
 * Holds the settings dialog's rules apart from its widgets. Opening goes through initialValues,
 * which mixes the running program's durations and colours with what the file holds. The small
 * field helpers work on plain text and numbers and keep no state. Saving goes through save, which
 * alternates file writes with calls on SaveEffects, so a write that throws leaves the earlier
 * effects already applied.
 */
#include "settings/SettingsDialogLogic.h"

#include "settings/Settings.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>

#include <algorithm>

namespace SettingsDialog {

// Parsed as 64 bits so that 3000000000 still clamps to 999 instead of failing as an int. Text too
// long even for that fails to parse and gives 1, as does "abc"; "0" parses and clamps to 1.
int spinValue(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return MinMinutes;
    return static_cast<int>(std::clamp<qlonglong>(value, MinMinutes, MaxMinutes));
}

// Equal values are not marked: 3 and 3 gives false, 2 and 3 gives true.
bool idleWarning(int workMinutes, int idleMinutes)
{
    return workMinutes < idleMinutes;
}

QString soundFieldText(const QString &text)
{
    return text.trimmed().isEmpty() ? SettingsKeys::NoSound : text;
}

// The marker must match exactly; a folder's path gives false because isFile rejects it.
bool soundFileExists(const QString &text)
{
    return text != SettingsKeys::NoSound && QFileInfo(text).isFile();
}

Values initialValues(const IniFile &file, int workMinutes, int idleMinutes, quint32 ledOn, quint32 ledOff,
                     const QString &programFolder, const Translator &translate)
{
    Values v;
    v.ledOn = ledOn;
    v.ledOff = ledOff;
    v.workMinutes = workMinutes;
    v.idleMinutes = idleMinutes;
    v.sound = Settings::soundText(file);
    if (v.sound.trimmed().isEmpty())
        v.sound = programFolder + QStringLiteral("/break.wav");
    v.alert = Settings::alertText(file);
    // Tested without trimming, unlike the sound above, so a text of blanks alone is not replaced
    // here.
    if (v.alert.isEmpty()) {
        // The alert's own built-in text, so the dialog offers what the alert shows.
        const QString text = QStringLiteral("BREAK TIME !");
        v.alert = translate ? translate(text) : text;
    }
    v.showIdleTime = Settings::showIdleTime(file);
    v.screenSnap = Settings::screenSnap(file);
    v.trayNotifications = Settings::trayNotifications(file);
    v.postponeLimit = Settings::postponeLimit(file);
    v.holdForDoNotDisturb = Settings::holdForDoNotDisturb(file);
    v.holdForFullScreen = Settings::holdForFullScreen(file);
    v.holdForPrograms = Settings::holdForPrograms(file);
    v.headsUpSeconds = Settings::headsUpSeconds(file);
    v.breakIdeas = Settings::breakIdeas(file);
    v.alertScreen = Settings::alertScreen(file);
    v.shortBreakMinutes = Settings::shortBreakMinutes(file);
    v.shortBreakSeconds = Settings::shortBreakSeconds(file);
    return v;
}

void save(IniFile &file, const Values &values, SaveEffects &effects)
{
    Settings::setSegmentOnColor(file, values.ledOn);
    Settings::setSegmentOffColor(file, values.ledOff);
    effects.applyLedColors(values.ledOn, values.ledOff);

    Settings::setMinutes(file, values.workMinutes);
    Settings::setIdleMinutes(file, values.idleMinutes);
    Settings::setSound(file, values.sound);
    Settings::setAlertText(file, values.alert);

    // The window only grows: at 85 with 110 needed it becomes 110, at 120 it stays. Switching the
    // row off does not shrink it.
    if (values.showIdleTime && effects.statusWindowHeight() < effects.idleRowWindowHeight())
        effects.setStatusWindowHeight(effects.idleRowWindowHeight());
    Settings::setShowIdleTime(file, values.showIdleTime);

    Settings::setScreenSnap(file, values.screenSnap);
    effects.setScreenSnap(values.screenSnap);

    Settings::setTrayNotifications(file, values.trayNotifications);

    Settings::setPostponeLimit(file, values.postponeLimit);
    Settings::setHoldForDoNotDisturb(file, values.holdForDoNotDisturb);
    Settings::setHoldForFullScreen(file, values.holdForFullScreen);
    Settings::setHoldForPrograms(file, values.holdForPrograms.trimmed());
    Settings::setHeadsUpSeconds(file, values.headsUpSeconds);
    // Compared with what the file means, so a hand-written value stays until changed.
    if (values.breakIdeas != Settings::breakIdeas(file))
        Settings::setBreakIdeas(file, values.breakIdeas);
    // An unknown stored word reads as Pointer, so keeping Pointer writes nothing and the word
    // survives.
    if (values.alertScreen != Settings::alertScreen(file))
        Settings::setAlertScreen(file, values.alertScreen);
    Settings::setShortBreakMinutes(file, values.shortBreakMinutes);
    Settings::setShortBreakSeconds(file, values.shortBreakSeconds);
    // Takes no values and goes by the file, so it must follow the writes of the limits, holds and
    // short breaks.
    effects.applyQuietTimes();

    // Restarts the work period, so it waits until every write has succeeded.
    effects.applyDurations(values.workMinutes, values.idleMinutes);
    effects.refreshStatusWindow();
}

} // namespace SettingsDialog
