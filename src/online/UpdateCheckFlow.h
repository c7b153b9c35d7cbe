#pragma once

#include "online/TChecker.h"
#include "online/TNewVer.h"
#include "online/UpdateCheck.h"
#include "online/UpdateStore.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QAction;

// What the tray form hands the update check: its values, its services and the menu item.
struct UpdateCheckInputs : DialogContext {
    const ClientIdentity *identity = nullptr;
    std::function<QString(const QString &path, const QStringList &fields)> post; // PostToService
    std::function<void(const QString &title, const QString &text)> showNotice;   // a modal warning box
    std::function<QString()> today; // the user's short date
    QIcon appIcon;
    QIcon closeIcon;
    QAction *menuItem = nullptr; // "Update Notifications": checkable, checked, disabled at start
    std::function<QRect()> workArea; // where the popup opens; see NewVerInputs
};

// The tray form's part of the update check: TimerChecker starts the check thread on
// its first tick, then polls the finished flag once a second; once it is set the
// timer stops for good, the menu item is enabled after an accepted reply, and the
// popup opens when it became due. Nothing of it stays awake after that.
class UpdateCheckFlow : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheckFlow(UpdateCheckInputs inputs, QObject *parent = nullptr);
    ~UpdateCheckFlow() override;

    void TimerCheckerTimer();
    // Qt has already toggled the check mark when the item is triggered.
    void UpdateNotifications1Click();

    QTimer TimerChecker;
    bool CheckStarted = false;
    const CheckFindings &findings() const { return m_findings; }
    TNewVer *popup() const { return m_popup; }
    bool checkRunning() const { return !m_checker.isNull(); }

private:
    void showNotice(const QString &notice);

    UpdateCheckInputs m_in;
    UpdateStore m_store;
    CheckFindings m_findings;
    QPointer<TChecker> m_checker;
    QPointer<TNewVer> m_popup;
    qint64 m_popupTicksLeft = 11; // not reset: it serves the one popup a run can show
};
