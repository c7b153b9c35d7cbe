#pragma once

#include "alert/AlertServices.h"
#include "alert/AlertUserSound.h"
#include "ui/WindowDrag.h"

#include <QDialog>

#include <memory>

class AlertFocus;
class AlertKeyGuard;
class AlertTextFit;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

// The break alert: a stay-on-top window that announces the break, starts the alert
// sound after one second and holds the user for five seconds before "Start Working"
// can be pressed. A new window is made for every alert.
class TForm4 final : public QDialog, public DragState {
    Q_OBJECT

public:
    explicit TForm4(AlertServices services, QWidget *parent = nullptr);
    ~TForm4() override;

    // Opens a new alert window on top of everything and returns at once; other
    // windows stay usable. The window frees itself once its closing path (sound
    // stopped, the engine told) has run.
    static TForm4 *showAlert(const AlertServices &services);
    // The program ends with the alert still open: its closing path runs now, as a
    // close would, and the window goes.
    void endNow();

    static constexpr int DesignWidth = 597;
    static constexpr int DesignHeight = 380;
    static constexpr int PanelHeight = 38;
    static constexpr int PostponeWidth = 130;
    static constexpr int TextPixels = 64; // the alert text's size when it fits
    static constexpr int IdeaPixels = 20; // the break idea's size when it fits
    static constexpr int IdeaHeight = 56; // room for two lines of the idea

    // Controls, named after their role on the form.
    QLabel *Label1 = nullptr;      // the alert text
    QLabel *Label3 = nullptr;      // the break idea below it, only when there is one
    QWidget *Panel1 = nullptr;     // the bottom strip
    QLabel *Label2 = nullptr;      // elapsed time of the break
    QPushButton *Button1 = nullptr; // countdown, then "Start Working"
    QPushButton *Button2 = nullptr; // "Dismiss"
    QPushButton *Button3 = nullptr; // "5 more minutes", only when offered
    QTimer *Timer1 = nullptr;      // countdown
    QTimer *Timer2 = nullptr;      // elapsed time
    QTimer *Timer3 = nullptr;      // waits for the keyboard to be quiet before taking it

    // Shows the window on top; takes the keyboard at once unless the user is typing.
    void present();
    // Whether keys typed now reach the window's buttons.
    bool takesKeys() const;

    bool isDismissed() const { return m_dismissed; }
    bool isPostponed() const { return m_postponed; }

signals:
    // Dismiss was pressed: the alert leaves the middle of the screen.
    void dismissed();

public slots:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Button1Click(); // Start Working
    void Button2Click(); // Dismiss
    void Button3Click(); // 5 more minutes

public:
    void done(int result) override;
    // Escape and the window manager's close end up here: they count only once
    // "Start Working" is available, and then do exactly what it does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void FormCreate();
    void FormShow();
    void FormClose();
    QString translated(const QString &text) const;

    AlertServices m_services;
    AlertUserSound m_sound;
    WindowDrag *m_drag = nullptr; // by the client area
    qint64 m_alertElapsed = 0;
    bool m_shown = false;
    bool m_closed = false;
    bool m_dismissed = false;
    bool m_postponed = false;
    bool m_ownsItself = false; // made by showAlert: freed once closed
    AlertKeyGuard *m_keys = nullptr; // whether keys typed now may reach the buttons
    AlertTextFit *m_fit = nullptr;   // the texts' sizes
    std::unique_ptr<AlertFocus> m_focus; // when the alert takes the keyboard
};
