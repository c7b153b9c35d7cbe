#pragma once

#include "ui/DialogContext.h"
#include "ui/WindowDrag.h"

#include <QIcon>
#include <QPoint>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPropertyAnimation;
class QToolButton;

// The context's opener is the desktop's "open"; its failures are ignored.
struct NewVerInputs : DialogContext {
    QString latestVersion;
    QString downloadUrl;
    QIcon appIcon;
    QIcon closeIcon;
    qint64 *ticksLeft = nullptr;                // the run's auto-close count, 11 at start
    // The work area the popup opens in the top-right corner of; empty, or giving an
    // empty one: the primary screen.
    std::function<QRect()> workArea;
};

// The update popup: a small frameless window at the top-right corner that expands
// into view, stays on top without taking the focus, can be dragged, and collapses
// and frees itself 11 seconds after creation. Created hidden; shows itself.
class TNewVer : public QWidget, private DragState {
    Q_OBJECT
public:
    explicit TNewVer(NewVerInputs inputs);

    // Handlers, public so tests can drive them without waiting.
    void TimerStartTimer();
    void TimerCloseTimer();
    void Label2Click();
    void Button1Click();
    // The link's colour follows the pointer (event-driven rather than polled).
    void setLinkHovered(bool hovered);

    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *Panel3 = nullptr;
    QToolButton *Button1 = nullptr;
    QTimer TimerStart;
    QTimer TimerClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape closes

private:
    void FormCreate();
    void animate(bool expand);

    NewVerInputs m_in;
    QSize m_size;
    QPropertyAnimation *m_animation = nullptr;
};
