#pragma once

#include "engine/QuietSource.h"

#include <QObject>

class BreakEngine;
class QuietTimes;
struct EngineCounters;

// Why a break waits: asked of the desktop's quiet signs, and kept as last told.
class HoldReasons : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Where the quiet signs come from; null: breaks are never held. Not owned.
    void setQuietTimes(QuietTimes *quiet);
    // What holds a break now; a sign that fails never keeps a break back.
    HoldReason ask() const;
    const HoldReason &current() const { return m_current; }
    void set(const HoldReason &reason);
    // A held break: still held while a sign asks for it (the reason kept up to date);
    // else released in the engine, the reason cleared, and true: the alert may show.
    bool releaseIfQuietOver(BreakEngine &engine);
    // A hold whose break was taken meanwhile (the period started anew) is forgotten; true if so.
    bool forgetIfTaken(const EngineCounters &counters);

signals:
    // The reason kept changed.
    void changed();
    // A quiet sign changed. Queued: a source's notice must not open the alert from
    // inside the source's own handler.
    void quietChanged();

private:
    QuietTimes *m_quiet = nullptr;
    HoldReason m_current;
};
