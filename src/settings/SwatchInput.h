#pragma once

class QEvent;
class QFrame;

// A colour swatch is opened by a left click, or by Space or Enter while it has the
// focus; a thicker border shows the focus. Returns whether event asks to open it.
bool swatchActivated(QFrame *swatch, QEvent *event);
