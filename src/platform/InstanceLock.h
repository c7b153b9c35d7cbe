#pragma once

#include <QString>
#include <chrono>
#include <memory>

// A lock that marks the one running copy of the program for this user. The OS
// releases it when the process ends, however it ends.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

// Given to a new copy started by a restart: wait for the lock instead of ending.
inline constexpr char WaitForLockArgument[] = "--wait-for-lock";
// How long such a copy waits for the old one to end.
inline constexpr std::chrono::milliseconds RestartLockWait{5000};

// Takes the lock called name; nullptr only when another copy holds it. Waits up to
// wait for the holder to let go, taking the lock the moment it does. When no lock
// can be made at all (no usable folder), says why on stderr and returns a lock that
// holds nothing, so that the program still runs.
std::unique_ptr<InstanceLock> acquireInstanceLock(const QString &name,
                                                  std::chrono::milliseconds wait = std::chrono::milliseconds{0});
