#pragma once

#include <QFont>
#include <QPalette>
#include <QSize>

class QColor;
class QString;
class QWidget;

// The application's font at a pixel size.
QFont pixelFont(int pixels, bool bold = false);
// Tahoma where the system has it, else the system's general font, at a pixel size.
QFont tahoma(int pixels, bool bold = false, bool underline = false);
// The widget's own font at another pixel size (1 at the least).
void setPixelSize(QWidget *widget, int pixels);
// Colour roles of the widget's own palette.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

// Translations and the user's own texts run longer than the places made for them:
// the font from `largest` pixels down, to `smallest` at the least, at which text
// fits into room, wrapped at word ends when wrap is set.
QFont fittingFont(QFont font, int largest, int smallest, const QString &text, QSize room, bool wrap);
