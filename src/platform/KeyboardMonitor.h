#pragma once

#include <QObject>

// Whether any keyboard key is held down. Mouse buttons are never keys.
// A backend that learns of key changes by events emits keyStateChanged() on every
// press and release, so the caller polls only while a key is down; a backend that
// can only be asked (needsPolling()) is polled all the time.
class KeyboardMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~KeyboardMonitor() override = default;
    virtual bool anyKeyDown() = 0;
    virtual bool needsPolling() const = 0;

signals:
    void keyStateChanged();
};
