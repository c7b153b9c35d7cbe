#include "platform/TrayWatch.h"
#include "platform/windows/MessageWatch.h"

#include <windows.h>

// Explorer broadcasts TaskbarCreated when it starts again; tray icons must be added anew.
void watchTrayChanges(QObject *context, std::function<void()> changed)
{
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    if (message == 0)
        return;
    new MessageWatch(message, [changed = std::move(changed)](quintptr, qintptr) { changed(); }, context);
}
