#pragma once

#include "online/UpdateCheck.h"

#include <QSemaphore>
#include <QThread>
#include <memory>

// The update check's own thread. Create it, connect noticeRequested, start it; it
// frees itself when the check is over. The notice is shown by whoever receives
// noticeRequested, on its own thread, and the check waits for noticeClosed().
class TChecker : public QThread {
    Q_OBJECT
public:
    TChecker(CheckContext context, CheckFindings &findings);

    // The notice box was closed: the check goes on.
    void noticeClosed();
    // The receiver is going away: stop waiting for a notice to close, cut a post short.
    void abandon();

signals:
    void noticeRequested(const QString &notice);

protected:
    void run() override; // Execute

private:
    CheckContext m_context;
    CheckFindings &m_findings;
    QSemaphore m_noticeClosed;
    std::atomic<bool> m_abandoned{false};
};
