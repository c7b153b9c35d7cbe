#pragma once

#include <QString>
#include <memory>

// A system-wide lock that marks the one running copy. The OS releases it when the
// process ends, however it ends.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

// Takes the lock called name; nullptr when another process holds it.
std::unique_ptr<InstanceLock> acquireInstanceLock(const QString &name);
