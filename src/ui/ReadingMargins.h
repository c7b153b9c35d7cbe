#pragma once

#include <Qt>

class QLayout;

// Qt keeps a layout's left and right margins as given in either direction. These are
// given as the start of a line (where reading begins) and its end, so that a
// right-to-left window mirrors them with everything else.
void setReadingMargins(QLayout *layout, Qt::LayoutDirection direction, int start, int top, int end, int bottom);
