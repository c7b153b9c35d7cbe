#pragma once

#include "core/Translator.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <functional>

// The tray icon's pictures, by name, from the icons folder beside the program.
class TrayIcons {
public:
    explicit TrayIcons(QString folder) : m_folder(std::move(folder)) {}
    QIcon icon(const QString &name) const;

private:
    QString m_folder;
};

// The tray menu, top to bottom, with each item's state at start. The actions carry
// the items' names as object names; the tray form connects them to its handlers.
class TrayMenu {
public:
    explicit TrayMenu(const TrayIcons &icons);

    // Captions through the loaded language; "About" deliberately without dots.
    void translate(const Translator &translate);

    QMenu PopupMenu1;
    QAction *UpdateNotifications1 = nullptr;
    QAction *Enable1 = nullptr;
    // "Pause for" and its choices; each choice carries its minutes as data (0: until tomorrow).
    QMenu PauseForMenu;
    QAction *PauseFor1 = nullptr;
    QAction *Pause30Minutes1 = nullptr;
    QAction *Pause1Hour1 = nullptr;
    QAction *Pause2Hours1 = nullptr;
    QAction *PauseUntilTomorrow1 = nullptr;
    QAction *ResetWorkTime1 = nullptr;
    QAction *ShowWindow1 = nullptr;
    QAction *StayonTop1 = nullptr;
    QAction *Testalert1 = nullptr;
    QAction *Settings1 = nullptr;
    QAction *Statistics1 = nullptr;
    QAction *Help1 = nullptr;
    QAction *Language1 = nullptr;
    QAction *SendFeedback1 = nullptr;
    QAction *About1 = nullptr;
    QAction *Exit1 = nullptr;

private:
    QAction *add(const char *name, const QString &caption, const QIcon &icon = {});
    QAction *addPause(const char *name, const QString &caption, int minutes);
};
