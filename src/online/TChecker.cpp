#include "online/TChecker.h"

TChecker::TChecker(CheckContext context, CheckFindings &findings)
    : m_context(std::move(context)), m_findings(findings)
{
    m_context.showNotice = [this](const QString &notice) {
        if (m_abandoned.load())
            return;
        emit noticeRequested(notice);
        m_noticeClosed.acquire();
    };
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TChecker::noticeClosed()
{
    m_noticeClosed.release();
}

void TChecker::abandon()
{
    m_abandoned.store(true);
    // A post under way gives up at once instead of running out its time-outs.
    requestInterruption();
    m_noticeClosed.release();
}

void TChecker::run()
{
    runUpdateCheck(m_context, m_findings);
}
