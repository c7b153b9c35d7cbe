/*
 * Sets a widget's font through fittingFont and works out a button's text width.
 */
#include "settings/DialogTextFit.h"

#include "ui/Fonts.h"

#include <QPushButton>

void fitText(QWidget *widget, const QString &text, int width, int height, bool wrap)
{
    constexpr int SmallestPixels = 10;
    widget->setFont(fittingFont(widget->font(), widget->font().pixelSize(), SmallestPixels, text, QSize(width, height),
                                wrap));
}

int buttonTextWidth(const QPushButton *button)
{
    // A 120-pixel button with a 16-pixel icon size leaves 80.
    return button->width() - button->iconSize().width() - 24;
}
