#include "settings/FileChangeWatch.h"

#include <QFileInfo>

#include <utility>

FileChangeWatch::FileChangeWatch(QString path) : m_path(std::move(path)) {}

FileChangeWatch::Stamp FileChangeWatch::stampNow() const
{
    const QFileInfo info(m_path);
    // The size first: its one stat answers whether the file exists as well, where
    // asking that first costs a call of its own (this runs every second).
    const qint64 size = info.size();
    Stamp stamp;
    stamp.exists = info.exists();
    if (!stamp.exists)
        return stamp;
    stamp.size = size;
    stamp.modified = info.lastModified();
    stamp.statusChanged = info.metadataChangeTime();
    return stamp;
}

bool FileChangeWatch::mayHaveChanged(const QDateTime &now)
{
    const Stamp stamp = stampNow();
    if (m_haveRead && m_settledWhenRead && stamp == m_read)
        return false;
    m_read = stamp;
    m_haveRead = true;
    // Any later change gets a time after this read less the time stamp's coarseness,
    // so it differs from a time that was older than that when read.
    const auto settled = [&](const QDateTime &t) { return t.isValid() && t.msecsTo(now) > SettleMs; };
    m_settledWhenRead = !stamp.exists || (settled(stamp.modified) && settled(stamp.statusChanged));
    return true;
}
