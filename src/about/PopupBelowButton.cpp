#include "about/PopupBelowButton.h"

#include "about/PopupRepeatGuard.h"

#include <QAbstractButton>
#include <QMenu>

void PopupBelowButton(QAbstractButton *button, QMenu *menu, PopupRepeatGuard &guard)
{
    if (!guard.admit(button, menu))
        return;
    menu->exec(button->mapToGlobal(QPoint(0, button->height())));
    guard.closed(button, menu);
}
