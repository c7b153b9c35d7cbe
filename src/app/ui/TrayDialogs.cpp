/*
 * Builds the dialogs behind the tray menu and keeps track of the open ones in one list of guarded
 * pointers. A click handler copies the shared context() into the dialog's own services struct,
 * adds what that dialog alone needs, and shows it. Settings makes a new dialog on each click,
 * while the other handlers first look in the list for an open one of their type. The update check
 * gets the same context but is held apart from the list, and the reset works on the status window
 * and the settings file without a dialog.
 */
#include "app/ui/TrayDialogs.h"

#include "about/TAboutBox.h"
#include "app/ServiceHost.h"
#include "engine/BreakControl.h"
#include "app/ui/OneDialog.h"
#include "app/ui/TrayMenu.h"
#include "i18n/TTranslateForm.h"
#include "i18n/LanguageEngine.h"
#include "online/TFeedbackForm.h"
#include "online/UpdateCheckFlow.h"
#include "settings/Settings.h"
#include "settings/TForm3.h"
#include "stats/StatsRecording.h"
#include "stats/TStatsForm.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"
#include "ui/StoredColor.h"
#include "ui/WorkScreen.h"

#include <QApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>

namespace {

// Clamps while the value still has 64 bits, so the cast cannot cut off high bits: 4294967301 (2^32
// + 5) narrowed first would become 5, but here it becomes MaxMinutes.
int dialogMinutes(qint64 minutes)
{
    return static_cast<int>(std::clamp<qint64>(minutes, SettingsDialog::MinMinutes, SettingsDialog::MaxMinutes));
}

} // namespace

TrayDialogs::TrayDialogs(Parts parts) : m_parts(std::move(parts)) {}

TrayDialogs::~TrayDialogs()
{
    // The members are still alive while this body runs, so a dialog calling back as it goes finds
    // m_parts intact. An entry whose dialog has already gone reads as null, and deleting null does
    // nothing.
    for (const QPointer<QDialog> &dialog : std::as_const(m_dialogs))
        delete dialog.data();
}

DialogContext TrayDialogs::context() const
{
    DialogContext context;
    context.companyName = m_parts.values.CompanyName;
    context.productName = m_parts.values.ProductName;
    context.appName = m_parts.values.AppName;
    context.appVersion = m_parts.values.AppVersion;
    context.programFolder = m_parts.values.ProgramFolder;
    context.serviceHost = ServiceHost::host();
    // Fetched anew for each context, so a dialog opened after the language was loaded gets that
    // language.
    context.translate = m_parts.language.translator();
    context.openUrl = m_parts.services.openUrl;
    context.confirm = m_parts.services.confirm;
    context.reportError = m_parts.services.reportError;
    return context;
}

void TrayDialogs::startUpdateCheck(QAction *menuItem)
{
    const AppServices &services = m_parts.services;
    UpdateCheckInputs in;
    // Assigning through the base reference fills only the DialogContext part; the fields that
    // follow belong to the derived struct. The click handlers below do the same.
    static_cast<DialogContext &>(in) = context();
    in.identity = services.identity;
    in.post = services.postToService;
    in.showNotice = services.showNotice;
    // Worked out at each call, so a run that passes midnight gets the new date.
    in.today = [] { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); };
    in.appIcon = m_parts.icons.icon(QStringLiteral("tolvane"));
    in.closeIcon = m_parts.icons.icon(QStringLiteral("close"));
    in.menuItem = menuItem;
    IniFile &settings = m_parts.settings;
    // Called after this function has returned: the capture refers to the IniFile itself, not to
    // the local name. The screen choice is read again each time.
    in.workArea = [&settings] {
        return WorkScreen::workArea(Settings::alertScreen(settings) != Settings::AlertScreen::Primary);
    };
    m_updateCheck = std::make_unique<UpdateCheckFlow>(std::move(in));
    m_updateCheck->TimerChecker.start();
}

QList<QDialog *> TrayDialogs::openSettingsDialogs() const
{
    QList<QDialog *> open;
    for (const QPointer<QDialog> &dialog : m_dialogs) {
        // The cast gives null both for a dialog that has gone and for one of another type, so
        // neither is listed.
        if (auto *form3 = qobject_cast<TForm3 *>(dialog.data()))
            open.append(form3);
    }
    return open;
}

void TrayDialogs::Settings1Click()
{
    const AppServices &services = m_parts.services;
    TForm2 &window = m_parts.window;
    TForm3::Services s;
    static_cast<DialogContext &>(s) = context();
    s.settings = &m_parts.settings;
    s.effects = &m_parts.saveEffects;
    // One snapshot serves both minute values, so they belong to the same moment.
    const BreakSnapshot breaks = m_parts.engine.snapshot();
    s.workPeriodMinutes = dialogMinutes(breaks.workPeriodMinutes);
    s.idleLimitMinutes = dialogMinutes(breaks.idleLimitMinutes);
    s.ledOn = storedValueFromColor(window.My7Seg1->ColorOn());
    s.ledOff = storedValueFromColor(window.My7Seg1->ColorOff());
    s.scaleDimension = [&window](int x) { return window.ScaleDimension(x); };
    s.playSound = m_parts.playSound;
    s.closePlayer = m_parts.closePlayer;
    s.beep = [] { QApplication::beep(); };
    s.pickSoundFile = services.pickSoundFile;
    s.pickColor = services.pickColor;
    s.resetToDefaults = [this] { resetToDefaults(); };
    s.startAtLogin = services.startAtLogin;

    // Drops the entries of dialogs already destroyed and keeps the order of the rest: A, null, B
    // becomes A, B, and the new dialog goes last.
    m_dialogs.removeAll(nullptr);
    auto *dialog = new TForm3(std::move(s));
    m_dialogs.append(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->update();
}

void TrayDialogs::Language1Click()
{
    if (OneDialog::raiseOpen<TTranslateForm>(m_dialogs))
        return;
    TTranslateForm::Services s;
    static_cast<DialogContext &>(s) = context();
    s.language = &m_parts.language;
    s.icon = m_parts.icons.icon(QStringLiteral("flag"));
    s.setLanguageFile = m_parts.setLanguageFile;
    s.restart = m_parts.restart;
    OneDialog::show(m_dialogs, new TTranslateForm(std::move(s)));
}

void TrayDialogs::About1Click()
{
    if (OneDialog::raiseOpen<TAboutBox>(m_dialogs))
        return;
    AboutServices about;
    static_cast<DialogContext &>(about) = context();
    about.appIcon = m_parts.icons.icon(QStringLiteral("tolvane"));
    OneDialog::show(m_dialogs, new TAboutBox(std::move(about)));
}

void TrayDialogs::SendFeedback1Click()
{
    if (OneDialog::raiseOpen<TFeedbackForm>(m_dialogs))
        return;
    FeedbackServices feedback;
    static_cast<DialogContext &>(feedback) = context();
    feedback.post = m_parts.services.startServicePost;
    OneDialog::show(m_dialogs, new TFeedbackForm(std::move(feedback)));
}

void TrayDialogs::Statistics1Click()
{
    // Searches by hand because an open window must reload its figures before it comes forward.
    for (const QPointer<QDialog> &dialog : std::as_const(m_dialogs)) {
        if (auto *open = qobject_cast<TStatsForm *>(dialog.data())) {
            open->reload();
            OneDialog::bringForward(open);
            return;
        }
    }
    StatsRecording &stats = m_parts.statistics;
    TStatsForm::Services s;
    static_cast<DialogContext &>(s) = context();
    s.daysAtHand = [&stats] { return stats.daysAtHand(); };
    s.readDays = [&stats](QObject *owner, TStatsForm::DaysReady ready) { stats.readDays(owner, std::move(ready)); };
    s.today = [&stats] { return stats.recorder().today(); };
    OneDialog::show(m_dialogs, new TStatsForm(std::move(s)));
}

void TrayDialogs::resetToDefaults()
{
    // No resize or move while the program ends may bring the file back.
    TForm2 &window = m_parts.window;
    // Kept so that a failed reset can put back each switch as it was, not simply turn all three
    // on.
    const bool size = window.SaveSizeEnabled(), left = window.SaveLeftEnabled(), top = window.SaveTopEnabled();
    window.setSaveSizeEnabled(false);
    window.setSaveLeftEnabled(false);
    window.setSaveTopEnabled(false);
    try {
        Settings::removeFile(m_parts.values.SettingsFileName);
        if (m_parts.restart)
            m_parts.restart();
    } catch (...) {
        // Reached when the removal or the restart throws: the program runs on, so saving resumes,
        // and the error goes on to the caller.
        window.setSaveSizeEnabled(size);
        window.setSaveLeftEnabled(left);
        window.setSaveTopEnabled(top);
        throw;
    }
}
