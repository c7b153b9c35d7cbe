#pragma once

class QWidget;

// Makes window a notification: above the other windows, off the taskbar, never the
// one the keys go to (neither when it appears nor when its buttons are clicked),
// announced to screen readers as an alert, in the tooltip's colours.
void makeNoticeWindow(QWidget &window);
