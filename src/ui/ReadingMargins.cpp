/*
 * Hands start to Qt as the right margin in right-to-left layouts and as the left one otherwise.
 */
#include "ui/ReadingMargins.h"

#include <QLayout>

void setReadingMargins(QLayout *layout, Qt::LayoutDirection direction, int start, int top, int end, int bottom)
{
    if (direction == Qt::RightToLeft)
        layout->setContentsMargins(end, top, start, bottom);
    else
        layout->setContentsMargins(start, top, end, bottom);
}
