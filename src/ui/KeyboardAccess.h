#pragma once

class QMenu;
class QWidget;

// What every dialog does for keyboard users, called once its texts are in place:
// the focused control shows its frame from the start (styles otherwise wait for the
// first Tab), and each caption gets a distinct Alt+letter (see Mnemonics.h).
void prepareKeyboardAccess(QWidget *window);

// Buttons, check boxes, group boxes and labels that name a control, in creation order.
// Call again after texts change; letters given before are kept.
void assignMnemonics(QWidget *window);
void assignMnemonics(QMenu *menu);
