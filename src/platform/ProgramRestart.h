#pragma once

#include <QString>

// Starts programFile again as a detached process, with an argument list (no shell),
// telling it to wait for the single-instance lock that this copy still holds.
// False with the reason in error when the process cannot be started.
bool startWaitingInstance(const QString &programFile, QString &error);
