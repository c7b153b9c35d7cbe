#pragma once

#include "core/Translator.h"

#include <QRect>
#include <QWidget>

#include <functional>

struct BreakSnapshot;
class QLabel;
class QPushButton;

// The small notice shortly before a break: the time left, "Break now" and, while the
// alert may still be put off, "5 more minutes". It never takes the keyboard from the
// window the user types in and sits in a corner of the monitor the alert opens on,
// clear of the middle; a screen reader hears it as a notification when it appears.
// It follows the engine's snapshot at each tick and has no timer of its own.
class HeadsUpNotice : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> breakNow{};
        std::function<void()> postpone{};
        Translator translate{};
        // The work area the notice opens in, as the alert's; empty: the pointer's monitor.
        std::function<QRect()> workArea{};
    };

    explicit HeadsUpNotice(Actions actions, QWidget *parent = nullptr);

    // Shown with the seconds left while the snapshot counts towards a break within the
    // heads-up; hidden otherwise.
    void follow(const BreakSnapshot &breaks);

    QLabel *Label1 = nullptr;       // "Break in 0:25"
    QPushButton *Button1 = nullptr; // "Break now"
    QPushButton *Button2 = nullptr; // "5 more minutes"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeInWorkArea();

    Actions m_actions;
};
