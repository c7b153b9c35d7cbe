/*
 * Presents one desktop watch as a quiet source, forwarding its change signal and counting its
 * answer only while the user wants it.
 */
#include "engine/QuietWatchSource.h"

#include "platform/QuietWatch.h"

QuietWatchSource::QuietWatchSource(QuietWatch *watch, QObject *parent)
    : QuietSource(parent)
    , m_watch(watch)
{
    if (m_watch)
        connect(m_watch, &QuietWatch::changed, this, &QuietSource::changed);
}

QuietWatchSource::QuietWatchSource(std::unique_ptr<QuietWatch> watch, QObject *parent)
    : QuietWatchSource(watch.get(), parent)
{
    m_owned = std::move(watch);
}

// Defined here because the header only declares QuietWatch, and deleting m_owned needs the whole
// type.
QuietWatchSource::~QuietWatchSource() = default;

void QuietWatchSource::setChoices(const QuietChoices &choices)
{
    m_wanted = wanted(choices);
    if (m_watch)
        m_watch->setWatching(m_wanted);
}

bool QuietWatchSource::isQuiet()
{
    return m_wanted && m_watch && m_watch->isQuiet();
}
