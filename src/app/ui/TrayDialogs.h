#pragma once

#include "app/ProcessValues.h"
#include "app/ui/AppServices.h"
#include "ui/DialogContext.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class BreakControl;
class IniFile;
class LanguageEngine;
class QAction;
class QDialog;
class StatsRecording;
class UpdateCheckFlow;
class TForm2;
class TrayIcons;
namespace SettingsDialog {
class SaveEffects;
}

// The tray menu's dialogs, each handed the one dialog context: settings (several
// may be open at once), language, about, feedback and statistics; and Reset to Defaults.
class TrayDialogs {
public:
    // What the dialogs act on; everything referenced outlives this.
    struct Parts {
        const AppServices &services;
        const ProcessValues &values;
        const TrayIcons &icons;
        IniFile &settings;
        TForm2 &window;
        const BreakControl &engine;
        SettingsDialog::SaveEffects &saveEffects;
        const LanguageEngine &language;
        StatsRecording &statistics;
        // The settings dialog's Play (throws TolvaneError when it cannot) and its stop.
        std::function<void(const QString &file)> playSound;
        std::function<void()> closePlayer;
        std::function<void(const QString &fileName)> setLanguageFile;
        // Starts the new copy and ends this one; throws TolvaneError when it cannot.
        std::function<void()> restart;
    };

    explicit TrayDialogs(Parts parts);
    // Dialogs still open call back into the parts: they go first.
    ~TrayDialogs();

    void Settings1Click();
    void Language1Click();
    void About1Click();
    void SendFeedback1Click();
    // One statistics window; a second click brings it forward with fresh figures.
    void Statistics1Click();
    // The settings dialog's reset: the settings file goes, then the restart.
    void resetToDefaults();
    // Settings dialogs still open, oldest first.
    QList<QDialog *> openSettingsDialogs() const;
    // The update check from now on; its popup is handed the same context.
    void startUpdateCheck(QAction *menuItem);

private:
    // What every dialog is handed: the start-up values, the language, the opener.
    DialogContext context() const;

    Parts m_parts;
    std::unique_ptr<UpdateCheckFlow> m_updateCheck;
    QList<QPointer<QDialog>> m_dialogs;
};
