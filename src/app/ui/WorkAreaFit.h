#pragma once

class QWidget;

// Moves and, where it must, shrinks a shown window so that its whole frame lies in the
// work area it overlaps most.
void keepWholeInsideWorkArea(QWidget &window);
