#pragma once

// Who may open the control pipe, and who owns the one a client opened.
#include <QString>

#include <windows.h>

#include <memory>
#include <vector>

namespace PipeSecurity {

// "\\.\pipe\<name>".
std::wstring pipePath(const QString &name);

struct LocalFreeDeleter {
    void operator()(void *p) const { LocalFree(p); }
};
using Descriptor = std::unique_ptr<void, LocalFreeDeleter>;

// Owned by the current user, who alone is allowed in (the DACL is protected, so
// nothing is inherited). Empty, reason in error, when the user cannot be read.
Descriptor userOnlyDescriptor(QString &error);

// Whether the object behind handle is owned by the current user: a pipe created
// first by someone else under our name is not ours to talk to.
bool ownedByCurrentUser(HANDLE handle);

} // namespace PipeSecurity
