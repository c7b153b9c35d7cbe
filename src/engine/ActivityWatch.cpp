#include "engine/ActivityWatch.h"

#include "engine/BreakEngine.h"
#include "platform/ActivitySource.h"
#include "platform/PointerSource.h"

ActivityWatch::ActivityWatch(PointerSource &pointer, ActivitySource *activity, QObject *parent)
    : QObject(parent), m_pointer(pointer), m_activity(activity)
{
    if (m_activity)
        connect(m_activity, &ActivitySource::lost, this, &ActivityWatch::reportUnseen);
}

void ActivityWatch::start(BreakEngine &engine)
{
    engine.storeCursor(m_pointer.cursorPosition());
}

void ActivityWatch::checkSeen()
{
    if (m_activity && !m_activity->canSeeActivity())
        reportUnseen();
}

bool ActivityWatch::tick(BreakEngine &engine)
{
    return m_activity ? engine.tickActivity(activeSinceLastTick()) : engine.tick(m_pointer.cursorPosition());
}

void ActivityWatch::countIdle(BreakEngine &engine)
{
    if (m_activity)
        engine.countIdleActivity(activeSinceLastTick());
    else
        engine.countIdle(m_pointer.cursorPosition());
}

bool ActivityWatch::activeSinceLastTick()
{
    if (m_activity->canSeeActivity())
        return m_activity->takeActivity();
    // Nobody can be seen: take the user as always there rather than hold the
    // countdown at full for ever.
    reportUnseen();
    return true;
}

void ActivityWatch::reportUnseen()
{
    if (m_unseenReported)
        return;
    m_unseenReported = true;
    emit unseen();
}
