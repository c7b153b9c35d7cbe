// The tray form's dialog items and the restart they can end in.
#include "app/ui/TAppForm.h"

#include "alert/AlertSoundPlayer.h"
#include "app/ServiceHost.h"
#include "app/ui/OneDialog.h"
#include "core/TolvaneError.h"
#include "i18n/TTranslateForm.h"
#include "settings/ColorCodec.h"
#include "settings/TForm3.h"
#include "status/StoredColor.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

quint32 storedColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return rgbToColor(static_cast<quint8>(rgb.red()), static_cast<quint8>(rgb.green()),
                      static_cast<quint8>(rgb.blue()));
}

int dialogMinutes(qint64 minutes)
{
    return static_cast<int>(std::clamp<qint64>(minutes, SettingsDialog::MinMinutes, SettingsDialog::MaxMinutes));
}

} // namespace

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
    s.settings = m_settings.get();
    s.effects = this;
    s.programFolder = m_values.ProgramFolder;
    s.translate = m_language.translator();
    s.workPeriodMinutes = dialogMinutes(m_workPeriodMinutes);
    s.idleLimitMinutes = dialogMinutes(m_idleLimitMinutes);
    s.ledOn = storedColor(m_form2->My7Seg1->ColorOn());
    s.ledOff = storedColor(m_form2->My7Seg1->ColorOff());
    s.scaleDimension = [this](int x) { return m_form2->ScaleDimension(x); };
    s.playSound = [this](const QString &file) { PlaySound2(file); };
    s.closePlayer = [this] {
        if (m_mp)
            m_mp->close();
    };
    s.beep = [] { QApplication::beep(); };
    s.pickSoundFile = m_services.pickSoundFile;
    s.pickColor = m_services.pickColor;
    s.confirm = m_services.confirm;
    s.resetToDefaults = [this] { resetToDefaults(); };
    s.reportError = m_services.reportError;
    s.startAtLogin = m_services.startAtLogin;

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
    if (OneDialog::raiseOpen<TTranslateForm>(m_dialogs))
        return;
    TTranslateForm::Services s;
    s.language = &m_language;
    s.translate = m_language.translator();
    s.icon = m_icons.icon(QStringLiteral("flag"));
    s.serviceHost = ServiceHost::host();
    s.openUrl = m_services.openUrl;
    s.confirm = m_services.confirm;
    s.setLanguageFile = [this](const QString &fileName) { SetLanguageFile(fileName); };
    s.restart = [this] { restartApplication(); };
    s.reportError = m_services.reportError;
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
        // A file that is already gone is fine; one that stays would come back after the restart.
        const QString path = m_values.SettingsFileName;
        if (!QFile::remove(path) && QFileInfo::exists(path))
            throw TolvaneError(QStringLiteral("Unable to write to ") + path);
        restartApplication();
    } catch (...) {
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
    m_services.startNewInstance();
    // The new copy waits for this one's lock; no "terminated by user" line for this
    // exit, nor for an Exit chosen while the loops wind down.
    m_exiting = true;
    if (m_services.quit)
        m_services.quit();
}

void TAppForm::applyLedColors(quint32 on, quint32 off)
{
    m_form2->setLedColors(colorFromStoredValue(on, m_form2->palette()), colorFromStoredValue(off, m_form2->palette()));
}

int TAppForm::statusWindowHeight() const
{
    return m_form2->height();
}

int TAppForm::idleRowWindowHeight() const
{
    return m_form2->ScaleDimension(100);
}

void TAppForm::setStatusWindowHeight(int height)
{
    m_form2->resize(m_form2->width(), height);
}

void TAppForm::setScreenSnap(bool on)
{
    m_form2->setScreenSnap(on);
}

void TAppForm::applyDurations(int workMinutes, int idleMinutes)
{
    m_workPeriodMinutes = workMinutes;
    m_idleLimitMinutes = idleMinutes;
    m_engine->SetDurations(workMinutes, idleMinutes);
    m_engine->ResetWorkPeriod();
}

void TAppForm::refreshStatusWindow()
{
    SaatSifirla();
    m_form2->show();
}
