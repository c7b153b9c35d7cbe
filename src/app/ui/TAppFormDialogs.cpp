// The tray form's dialog items and the restart they can end in.
#include "app/ui/TAppForm.h"

#include "alert/AlertSoundPlayer.h"
#include "app/ServiceHost.h"
#include "app/ui/OneDialog.h"
#include "core/TolvaneError.h"
#include "i18n/TTranslateForm.h"
#include "settings/Settings.h"
#include "settings/TForm3.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"
#include "ui/StoredColor.h"

#include <QApplication>

#include <algorithm>

namespace {

// The clamp works on 64 bits before the cast, so a count too large for an int ends at MaxMinutes
// instead of wrapping to some other number.
int dialogMinutes(qint64 minutes)
{
    return static_cast<int>(std::clamp<qint64>(minutes, SettingsDialog::MinMinutes, SettingsDialog::MaxMinutes));
}

} // namespace

// The list also holds dialogs of other kinds and entries whose dialog is gone. The cast gives null
// for both, so just the live settings dialogs come back, in the order they were appended.
QList<QDialog *> TAppForm::openSettingsDialogs() const
{
    QList<QDialog *> open;
    for (const QPointer<QDialog> &dialog : m_dialogs) {
        if (auto *form3 = qobject_cast<TForm3 *>(dialog.data()))
            open.append(form3);
    }
    return open;
}

void TAppForm::Settings1Click()
{
    TForm3::Services s;
    // Assigns the DialogContext base part of s alone; the fields that belong to the settings
    // dialog follow one by one.
    static_cast<DialogContext &>(s) = dialogContext();
    s.settings = m_settings.get();
    s.effects = m_saveEffects.get();
    s.workPeriodMinutes = dialogMinutes(m_engine->counters().WorkPeriodMinutes);
    s.idleLimitMinutes = dialogMinutes(m_engine->counters().IdleLimitMinutes);
    s.ledOn = storedValueFromColor(m_form2->My7Seg1->ColorOn());
    s.ledOff = storedValueFromColor(m_form2->My7Seg1->ColorOff());
    s.scaleDimension = [this](int x) { return m_form2->ScaleDimension(x); };
    s.playSound = [this](const QString &file) { PlaySound2(file); };
    // Whether there is a player is checked when the dialog calls this, not when the dialog is
    // opened.
    s.closePlayer = [this] {
        if (m_mp)
            m_mp->close();
    };
    s.beep = [] { QApplication::beep(); };
    s.pickSoundFile = m_services.pickSoundFile;
    s.pickColor = m_services.pickColor;
    s.resetToDefaults = [this] { resetToDefaults(); };
    s.startAtLogin = m_services.startAtLogin;

    // QPointer turns null once its dialog is destroyed; clearing those entries keeps the list from
    // growing with each opening.
    m_dialogs.removeAll(nullptr);
    auto *dialog = new TForm3(std::move(s));
    m_dialogs.append(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->update();
}

void TAppForm::Language1Click()
{
    // Returns before the services are built, so an open language dialog is not joined by a second
    // one.
    if (OneDialog::raiseOpen<TTranslateForm>(m_dialogs))
        return;
    TTranslateForm::Services s;
    static_cast<DialogContext &>(s) = dialogContext();
    s.language = &m_language;
    s.icon = m_icons.icon(QStringLiteral("flag"));
    s.setLanguageFile = [this](const QString &fileName) { SetLanguageFile(fileName); };
    s.restart = [this] { restartApplication(); };
    OneDialog::show(m_dialogs, new TTranslateForm(std::move(s)));
}

void TAppForm::resetToDefaults()
{
    // No resize or move while the program ends may bring the file back.
    const bool size = m_form2->SaveSizeEnabled(), left = m_form2->SaveLeftEnabled(), top = m_form2->SaveTopEnabled();
    m_form2->setSaveSizeEnabled(false);
    m_form2->setSaveLeftEnabled(false);
    m_form2->setSaveTopEnabled(false);
    try {
        // The saving flags are already off here, so nothing the window does between the removal
        // and the exit writes settings through them.
        Settings::removeFile(m_values.SettingsFileName);
        restartApplication();
    } catch (...) {
        // The earlier values go back, not plain true: a setting that was off stays off after a
        // failed removal or restart. The exception then goes on to the caller.
        m_form2->setSaveSizeEnabled(size);
        m_form2->setSaveLeftEnabled(left);
        m_form2->setSaveTopEnabled(top);
        throw;
    }
}

void TAppForm::restartApplication()
{
    if (!m_services.startNewInstance)
        throw TolvaneError(QStringLiteral("Unable to restart ") + m_values.ProgramFile);
    // Comes before m_exiting and quit: if the start throws, this copy keeps running and a later
    // exit is still treated as an ordinary one.
    m_services.startNewInstance();
    // The new copy waits for this one's lock; no "terminated by user" line for this
    // exit, nor for an Exit chosen while the loops wind down.
    m_exiting = true;
    if (m_services.quit)
        m_services.quit();
}
