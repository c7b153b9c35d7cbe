/*
 * Builds fonts sized in pixels and changes one property of a widget's font or palette. The setters
 * copy the widget's current value, alter the copy and set it back, so its other attributes carry
 * over. The fitting function only measures text and returns a font; setting it is left to the
 * caller.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

QFont pixelFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont tahoma(int pixels, bool bold, bool underline)
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setPixelSize(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(std::max(1, pixels));
    widget->setFont(font);
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QFont fittingFont(QFont font, int largest, int smallest, const QString &text, QSize room, bool wrap)
{
    // If no size fits, the loop runs out with the font at smallest and the text still overflows.
    // With largest below smallest nothing is measured and the font keeps its own size.
    for (int pixels = largest; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const QRect needed = wrap ? metrics.boundingRect(QRect(QPoint(0, 0), room), Qt::TextWordWrap, text)
                                  : QRect(0, 0, metrics.horizontalAdvance(text), metrics.height());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    return font;
}
