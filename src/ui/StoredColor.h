#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colour from a stored 32-bit value with bytes 00 BB GG RR (red in the low byte).
// Values 0xFF0000nn name system colour nn and map to the nearest role of `palette`
// (an unknown index gives black); any other high byte is ignored.
QColor colorFromStoredValue(quint32 value, const QPalette &palette);

// The same against the application's palette.
QColor colorFromStoredValue(quint32 value);

// The stored value of a colour's red, green and blue.
quint32 storedValueFromColor(const QColor &color);
