#pragma once

#include <QtGlobal>

#include <functional>

class AlertKeyGuard;
class QWidget;

// When the alert takes the keyboard: at once unless the user is typing, else once
// the keyboard is quiet or the user clicks the alert. Until then the window is shown
// without the keyboard and refuses the focus.
class AlertFocus {
public:
    // closed: the alert has ended (then it takes nothing). allowMoveOnly: the frame's
    // hints, written anew whenever the focus flag changes them; may be empty.
    AlertFocus(QWidget &window, AlertKeyGuard &keys, std::function<bool()> closed,
               std::function<void(quintptr window)> allowMoveOnly);

    // Shows the window on top; takes the keyboard at once unless the user is typing.
    void present();
    // One of the quiet checks: the keyboard is taken once the typing has stopped.
    void quietCheck();
    void takeKeyboard();

private:
    void setAcceptsFocus(bool accepts);

    QWidget &m_window;
    AlertKeyGuard &m_keys;
    std::function<bool()> m_closed;
    std::function<void(quintptr window)> m_allowMoveOnly;
};
