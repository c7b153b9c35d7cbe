#pragma once

class PopupRepeatGuard;
class QAbstractButton;
class QMenu;

// Shows menu under button's bottom-left corner and returns at once. A
// press that only closes the menu does not open it again (see PopupRepeatGuard).
void PopupBelowButton(QAbstractButton *button, QMenu *menu, PopupRepeatGuard &guard);
