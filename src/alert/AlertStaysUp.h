#pragma once

#include <QObject>

#include <functional>

class QWidget;

// A minimised alert leaves the user with a stopped engine and no way back to it:
// while the alert is open, a minimise is undone at once.
class AlertStaysUp : public QObject {
    Q_OBJECT
public:
    // closed: the alert has ended (then it may go); takesKeys: it may have the keyboard back.
    AlertStaysUp(QWidget &window, std::function<bool()> closed, std::function<bool()> takesKeys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreFromMinimized();

    QWidget &m_window;
    std::function<bool()> m_closed;
    std::function<bool()> m_takesKeys;
};
