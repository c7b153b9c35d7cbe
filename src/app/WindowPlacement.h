#pragma once

#include <QPoint>
#include <QRect>

namespace WindowPlacement {

// Where Show Window puts the status window (its frame): a window whose left edge is
// less than 100 px inside the right end of the whole desktop, or beyond it, goes to
// the right edge of the primary work area; the same for the top edge and the bottom.
// That edge is the one the default place uses too. A window pushed off to the left
// or the top stays where it is.
QPoint shownPlace(const QRect &frame, const QRect &desktop, const QRect &primaryWorkArea);

} // namespace WindowPlacement
