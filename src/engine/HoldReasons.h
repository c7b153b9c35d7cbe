#pragma once

#include "engine/QuietSource.h"

#include <QObject>

class QuietTimes;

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
