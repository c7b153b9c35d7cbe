#pragma once

class QWidget;

// A ring in the palette's highlight colour around whichever control of the window
// has the keyboard focus, drawn over the control's edge. Styles show focus in their
// own way or not at all (a default button looks the same focused or not; labels and
// read-only text show nothing), and custom colours can hide it.
void showFocusRing(QWidget *window);
