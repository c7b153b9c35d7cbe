#pragma once

#include "core/Translator.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The short break: a small window that asks the user to look away, counting down the
// idle seconds still needed, with an idea below and "Skip". Smaller than the alert,
// centred in the work area of the monitor it opens on, above the other windows; it
// never takes the keyboard from the window the user types in, so keys typed as it
// appears cannot press Skip. A screen reader hears it as a notification. It follows
// the short break schedule and has no timer of its own.
class ShortBreakWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 460; // the alert is 597 wide
    static constexpr int TextPixels = 20;
    static constexpr int IdeaPixels = 15;

    struct Actions {
        std::function<void()> skip;
        Translator translate;
        // The work area it opens in; none: the primary monitor's.
        std::function<QRect()> workArea;
    };

    explicit ShortBreakWindow(Actions actions, QWidget *parent = nullptr);

    // The idea below the text for the next opening; empty: none.
    void setIdea(const QString &idea);
    // Shown with the idle seconds still needed; the first call opens it.
    void follow(qint64 secondsLeft);

    QLabel *Label1 = nullptr;       // "Look into the distance for 20 seconds"
    QLabel *Label2 = nullptr;       // the idea
    QPushButton *Button1 = nullptr; // "Skip"

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString text(qint64 seconds) const;
    // Tall enough for every count from `longest` down, so it never jumps while it counts.
    void fitText(qint64 longest, int width);
    QRect workArea() const;

    Actions m_actions;
};
