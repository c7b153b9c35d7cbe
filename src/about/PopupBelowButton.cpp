#include "about/PopupBelowButton.h"

#include "about/PopupRepeatGuard.h"

#include <QAbstractButton>
#include <QMenu>

void PopupBelowButton(QAbstractButton *button, QMenu *menu, PopupRepeatGuard &guard)
{
    if (!guard.admit(button, menu))
        return;
    // Shown, not waited for: no nested event loop may hold up the alert.
    QObject::connect(
        menu, &QMenu::aboutToHide, button, [button, menu, &guard] { guard.closed(button, menu); },
        Qt::SingleShotConnection);
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}
