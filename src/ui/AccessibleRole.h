#pragma once

#include <QAccessible>

class QWidget;

// Gives a widget the role a screen reader should present it with (an alert window,
// say) where Qt would pick a plainer one by its class. Call before the widget is
// first shown or named.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);
