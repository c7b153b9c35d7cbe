#pragma once

#include <QString>

class QPushButton;
class QWidget;

// Translations run longer than the English texts the places were made for: the
// font shrinks until the text fits its place, wrapped where the control wraps.
void fitText(QWidget *widget, const QString &text, int width, int height, bool wrap);

// Room a push button leaves for its text beside its picture.
int buttonTextWidth(const QPushButton *button);
