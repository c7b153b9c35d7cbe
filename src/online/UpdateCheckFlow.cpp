#include "online/UpdateCheckFlow.h"

#include "online/TChecker.h"
#include "online/TNewVer.h"

#include <QAction>
#include <QMessageBox>

// m_store is built from m_in, so m_in has to stay declared before it; inputs has been moved from
// by then.
UpdateCheckFlow::UpdateCheckFlow(UpdateCheckInputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_store(m_in.companyName, m_in.productName)
{
    TimerChecker.setInterval(1000);
    connect(&TimerChecker, &QTimer::timeout, this, &UpdateCheckFlow::TimerCheckerTimer);
    if (m_in.menuItem)
        connect(m_in.menuItem, &QAction::triggered, this, &UpdateCheckFlow::UpdateNotifications1Click);
}

UpdateCheckFlow::~UpdateCheckFlow()
{
    // A check still under way at exit: stop waiting for its notice and let the
    // post run out its time-outs, so the thread never outlives what it writes to.
    if (m_checker) {
        m_checker->abandon();
        m_checker->wait();
        delete m_checker.data();
    }
}

void UpdateCheckFlow::TimerCheckerTimer()
{
    if (!CheckStarted) {
        CheckStarted = true;
        CheckContext context;
        context.appName = m_in.appName;
        context.appVersion = m_in.appVersion;
        context.identity = m_in.identity;
        context.store = &m_store;
        context.post = m_in.post;
        context.today = m_in.today;
        m_checker = new TChecker(std::move(context), m_findings);
        connect(m_checker.data(), &TChecker::noticeRequested, this, &UpdateCheckFlow::showNotice);
        m_checker->start();
        return;
    }
    if (!m_findings.CheckFinished.load(std::memory_order_acquire))
        return;

    TimerChecker.stop();
    if (m_findings.ReplyAccepted && m_in.menuItem) {
        m_in.menuItem->setEnabled(true);
        if (m_findings.ShowUpdateFlag == 0)
            m_in.menuItem->setChecked(false);
    }
    if (m_findings.PopupDue) {
        NewVerInputs popup;
        static_cast<DialogContext &>(popup) = m_in;
        popup.latestVersion = m_findings.LatestVersion;
        popup.downloadUrl = m_findings.DownloadURL;
        popup.appIcon = m_in.appIcon;
        popup.closeIcon = m_in.closeIcon;
        popup.ticksLeft = &m_popupTicksLeft;
        popup.workArea = m_in.workArea;
        m_popup = new TNewVer(std::move(popup));
    }
}

void UpdateCheckFlow::UpdateNotifications1Click()
{
    // Read by the next start's check; nothing changes in this run.
    m_store.write(QStringLiteral("ShowUpdate"),
                  m_in.menuItem && m_in.menuItem->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void UpdateCheckFlow::showNotice(const QString &notice)
{
    if (m_in.showNotice)
        m_in.showNotice(m_in.translate(QStringLiteral("IMPORTANT")), notice);
    // Called even when there was no function to show the box, because the check waits for it.
    if (m_checker)
        m_checker->noticeClosed();
}
