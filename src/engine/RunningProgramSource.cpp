/*
 * Looks for a listed program whenever it is asked and keeps the match, so that why() can name it
 * afterwards.
 */
#include "engine/RunningProgramSource.h"

#include "platform/QuietWatch.h"

RunningProgramSource::RunningProgramSource(ProgramList *programs, QObject *parent)
    : QuietSource(parent)
    , m_programs(programs)
{
}

RunningProgramSource::RunningProgramSource(std::unique_ptr<ProgramList> programs, QObject *parent)
    : RunningProgramSource(programs.get(), parent)
{
    m_owned = std::move(programs);
}

RunningProgramSource::~RunningProgramSource() = default;

bool RunningProgramSource::isQuiet()
{
    // Drops the last match first, so an empty list gives no instead of an old yes.
    m_running.reset();
    if (!m_names.isEmpty() && m_programs)
        m_running = m_programs->firstRunning(m_names);
    return m_running.has_value();
}
