#include "settings/DialogTextFit.h"

#include <QFontMetrics>
#include <QPushButton>

void fitText(QWidget *widget, const QString &text, int width, int height, bool wrap)
{
    constexpr int SmallestPixels = 9;
    QFont font = widget->font();
    for (int pixels = font.pixelSize(); pixels > SmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const QRect needed = wrap ? metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text)
                                  : QRect(0, 0, metrics.horizontalAdvance(text), metrics.height());
        if (needed.width() <= width && needed.height() <= height)
            break;
    }
    widget->setFont(font);
}

int buttonTextWidth(const QPushButton *button)
{
    return button->width() - button->iconSize().width() - 24;
}

