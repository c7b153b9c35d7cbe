#pragma once

#include <QtGlobal>

// Asks the window manager to offer only moving for a top-level window: no minimise,
// maximise, resize or close from its frame or menu. Call after the native window is
// made and before it is shown; does nothing where the display server has no such hint.
void allowMoveOnly(quintptr window);

// Asks a tiling window manager to float a normal top-level window at its own size
// instead of tiling it: the window is marked a dialog first and a normal window
// second, which stacking managers treat as before. Call after the native window is
// made and before it is shown; does nothing where the display server has no such hint.
void askToFloat(quintptr window);
