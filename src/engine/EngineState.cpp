#include "engine/EngineState.h"

QString engineStateName(EngineState state)
{
    switch (state) {
    case EngineState::WaitingForFirstActivity:
        return QStringLiteral("Waiting for first activity");
    case EngineState::Counting:
        return QStringLiteral("Counting");
    case EngineState::IdlePastLimit:
        return QStringLiteral("Idle past the limit");
    case EngineState::AlertShown:
        return QStringLiteral("Alert shown");
    case EngineState::Disabled:
        return QStringLiteral("Disabled");
    case EngineState::TestPending:
        return QStringLiteral("Test pending");
    case EngineState::Paused:
        return QStringLiteral("Paused");
    case EngineState::Held:
        return QStringLiteral("Break held");
    }
    return QString();
}
