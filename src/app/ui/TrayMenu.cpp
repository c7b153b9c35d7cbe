#include "app/ui/TrayMenu.h"

#include "ui/Pictures.h"
#include "ui/KeyboardAccess.h"

#include <QBackingStore>
#include <QFile>
#include <QTimer>

QIcon TrayIcons::icon(const QString &name) const
{
    return pictureIcon(m_folder, name);
}

TrayMenu::TrayMenu(const TrayIcons &icons)
{
    UpdateNotifications1 = add("UpdateNotifications1", QStringLiteral("Update Notifications"));
    UpdateNotifications1->setCheckable(true);
    UpdateNotifications1->setChecked(true);
    UpdateNotifications1->setEnabled(false); // the update check enables it
    PopupMenu1.addSeparator()->setObjectName(QStringLiteral("UpdateNotificationsBar"));
    Enable1 = add("Enable1", QStringLiteral("Enable"));
    Enable1->setCheckable(true);
    Enable1->setChecked(true);
    PauseForMenu.setTitle(QStringLiteral("Pause for"));
    PauseFor1 = PopupMenu1.addMenu(&PauseForMenu);
    PauseFor1->setObjectName(QStringLiteral("PauseFor1"));
    Pause30Minutes1 = addPause("Pause30Minutes1", QStringLiteral("30 Minutes"), 30);
    Pause1Hour1 = addPause("Pause1Hour1", QStringLiteral("1 Hour"), 60);
    Pause2Hours1 = addPause("Pause2Hours1", QStringLiteral("2 Hours"), 120);
    PauseUntilTomorrow1 = addPause("PauseUntilTomorrow1", QStringLiteral("Until Tomorrow"), 0);
    ResetWorkTime1 = add("ResetWorkTime1", QStringLiteral("Reset Work Time"));
    ShowWindow1 = add("ShowWindow1", QStringLiteral("Show Window"));
    StayonTop1 = add("StayonTop1", QStringLiteral("Stay on Top"));
    StayonTop1->setCheckable(true);
    Testalert1 = add("Testalert1", QStringLiteral("Test Alert"));
    Settings1 = add("Settings1", QStringLiteral("Settings..."), icons.icon(QStringLiteral("settings")));
    Statistics1 = add("Statistics1", QStringLiteral("Statistics..."), icons.icon(QStringLiteral("statistics")));
    PopupMenu1.addSeparator()->setObjectName(QStringLiteral("N2"));
    Help1 = add("Help1", QStringLiteral("Online Help"), icons.icon(QStringLiteral("help")));
    Language1 = add("Language1", QStringLiteral("Language..."), icons.icon(QStringLiteral("flag")));
    SendFeedback1 = add("SendFeedback1", QStringLiteral("Send Feedback..."), icons.icon(QStringLiteral("feedback")));
    About1 = add("About1", QStringLiteral("About..."), icons.icon(QStringLiteral("about")));
    PopupMenu1.addSeparator()->setObjectName(QStringLiteral("N1"));
    Exit1 = add("Exit1", QStringLiteral("Exit"), icons.icon(QStringLiteral("exit")));
    QFont bold = Exit1->font();
    bold.setBold(true);
    Exit1->setFont(bold);
    PopupMenu1.setDefaultAction(Exit1);
    // A closed menu gives its picture back: Qt would keep a backing store as large as
    // the menu for the rest of the run, and a tray program's menu opens seldom.
    for (QMenu *menu : {&PopupMenu1, &PauseForMenu}) {
        QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
            QTimer::singleShot(0, menu, [menu] {
                if (QBackingStore *store = menu->isVisible() ? nullptr : menu->backingStore())
                    store->resize(QSize());
            });
        });
    }
}

// The menu creates and owns the action; the pointer returned is for reaching it and must not be
// deleted.
QAction *TrayMenu::add(const char *name, const QString &caption, const QIcon &icon)
{
    QAction *action = PopupMenu1.addAction(icon, caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction *TrayMenu::addPause(const char *name, const QString &caption, int minutes)
{
    QAction *action = PauseForMenu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // Stored as an int in the action's QVariant, so one handler can serve the pause choices by
    // reading the data: 120 for "2 Hours", for example.
    action->setData(minutes);
    return action;
}

void TrayMenu::translate(const Translator &translate)
{
    UpdateNotifications1->setText(translate(QStringLiteral("Update Notifications")));
    Enable1->setText(translate(QStringLiteral("Enable")));
    PauseFor1->setText(translate(QStringLiteral("Pause for")));
    Pause30Minutes1->setText(translate(QStringLiteral("30 Minutes")));
    Pause1Hour1->setText(translate(QStringLiteral("1 Hour")));
    Pause2Hours1->setText(translate(QStringLiteral("2 Hours")));
    PauseUntilTomorrow1->setText(translate(QStringLiteral("Until Tomorrow")));
    ResetWorkTime1->setText(translate(QStringLiteral("Reset Work Time")));
    ShowWindow1->setText(translate(QStringLiteral("Show Window")));
    StayonTop1->setText(translate(QStringLiteral("Stay on Top")));
    Testalert1->setText(translate(QStringLiteral("Test Alert")));
    Settings1->setText(translate(QStringLiteral("Settings...")));
    Statistics1->setText(translate(QStringLiteral("Statistics...")));
    Help1->setText(translate(QStringLiteral("Online Help")));
    Language1->setText(translate(QStringLiteral("Language...")));
    SendFeedback1->setText(translate(QStringLiteral("Send Feedback...")));
    About1->setText(translate(QStringLiteral("About")));
    Exit1->setText(translate(QStringLiteral("Exit")));
    assignMnemonics(&PopupMenu1);
}
