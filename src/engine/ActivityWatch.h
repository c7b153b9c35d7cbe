#pragma once

#include <QObject>

class ActivitySource;
class BreakEngine;
class PointerSource;

// Where the tick learns whether the user was there: from the cursor, or, where the
// desktop hides it, from an activity source. A source that cannot see anything makes
// every tick count as active, so the work period still runs out and breaks come.
class ActivityWatch : public QObject {
    Q_OBJECT
public:
    // activity: null, or the source that replaces the cursor. Not owned.
    ActivityWatch(PointerSource &pointer, ActivitySource *activity, QObject *parent = nullptr);

    // Start-up: the cursor's place remembered.
    void start(BreakEngine &engine);
    // A source that sees nothing is said at once.
    void checkSeen();
    // One tick's counting; true when a break falls due.
    bool tick(BreakEngine &engine);
    // Under an open alert only the idle time is counted.
    void countIdle(BreakEngine &engine);

signals:
    // Once per run: activity cannot be seen.
    void unseen();

private:
    bool activeSinceLastTick();
    void reportUnseen();

    PointerSource &m_pointer;
    ActivitySource *m_activity = nullptr;
    bool m_unseenReported = false;
};
