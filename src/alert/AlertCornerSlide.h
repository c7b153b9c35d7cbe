#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

// Dismiss: the alert slides away upward, comes back at half its size in the screen's
// top right corner and stays there half transparent.
class AlertCornerSlide : public QObject {
    Q_OBJECT
public:
    // resized: called once the window has its half size, for its contents to follow.
    // workArea: where the corner is; empty, or giving an empty one: the window's screen.
    AlertCornerSlide(QWidget &window, std::function<void()> resized, std::function<QRect()> workArea = {});

    void start();

private:
    void shrinkToCorner();

    QWidget &m_window;
    std::function<void()> m_resized;
    std::function<QRect()> m_workArea;
};
