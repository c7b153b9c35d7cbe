#pragma once

class QDialog;

// Enter or Return on a focused push or tool button presses that button; anywhere else
// (check boxes too) it goes to the dialog's default button as before. Buttons that are not "auto default" and tool
// buttons would otherwise hand the key on to the default button.
void pressFocusedButtonOnEnter(QDialog *dialog);
