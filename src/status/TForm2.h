#pragma once

#include "core/Translator.h"
#include "status/StatusPlaceStore.h"
#include "status/StatusWindowPlacement.h"
#include "status/TaskbarFallback.h"
#include "ui/HandlerGuard.h"
#include "ui/WindowDrag.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class FloatingRequest;
class IniFile;
class QLabel;
class QTimer;
class StayOnTopKeeper;
class TERD7SegmentLabel;
class WindowStacking;

// The time-left window: a small tool window with the "Next Rest" row and, when the
// idle row is switched on, the "Idle Time" row, each a caption beside an LED label.
// It is dragged by any part of itself, opens the tray menu on a right click, snaps
// to the work area's edges when asked, remembers its size and place in the
// settings file and can keep itself on top. Closing it only hides it.
//
// Sizes and places are Qt's device-independent pixels: Qt already scales a window
// by the screen's device pixel ratio, so ScaleDimension only scales by what is left
// over, the screen's logical resolution against the designed 96 pixels per inch
// (1 wherever Qt does the scaling itself, 1.5 at 144 dpi with Qt's scaling off).
// The stored Height and Width are the size Qt gives the widget: the window manager's
// frame varies by theme, and reading it back at start-up would make the window grow
// by one frame at every start.
//
// The window holds its parts and wires them; each job lives in its own class: its
// place and size in StatusWindowPlacement and StatusPlaceStore, the rows' layout in
// StatusRows, staying on top in StayOnTopKeeper, floating on tiling desktops in
// FloatingRequest, a taskbar entry without a tray in TaskbarFallback.
class TForm2 : public QWidget, public DragState {
    Q_OBJECT
public:
    // What the window asks of the program around it. Every member may be empty.
    struct Callbacks {
        std::function<void(const QPoint &globalPos)> openTrayMenu;
        std::function<void(const QString &title, const QString &text)> showBalloon;
        // Without a tray icon, closing minimises the window and it keeps a taskbar
        // entry, so the program stays reachable. Empty counts as a tray being there.
        std::function<bool()> trayAvailable;
        // Failed settings writes of the window's own handlers, once per run of failures.
        ErrorReporter reportError;
        // Runs at the end of the window's creation (the engine sets its countdown here).
        std::function<void()> formCreated;
        // Stacking order and keep-above (the program passes the display server's own);
        // nullptr: none, the window neither reads nor sets it.
        WindowStacking *stacking = nullptr;
        // Asks the window manager to float the native window at its own size (the
        // program passes the display server's own).
        std::function<void(quintptr window)> askToFloat;
    };

    TForm2(IniFile &settings, QString appName, Callbacks callbacks, QWidget *parent = nullptr);
    ~TForm2() override;

    // x designed at 96 pixels per inch, scaled to this window's screen.
    int ScaleDimension(int x) const;
    int pixelsPerInch() const { return m_pixelsPerInch; }

    // Captions through the language, then their natural widths are measured.
    void translateCaptions(const Translator &translate);
    // Start-up's restore in its fixed order: snapping, stay on top (clickStayOnTop
    // is the tray menu's item, which starts the timer and writes the key), size,
    // SaatSifirla, the save flags, left, top. Does not show the window.
    void restoreFromSettings(qint64 workPeriodMinutes, const std::function<void()> &clickStayOnTop);
    // Lays the rows out for the current "ShowIdleTime" and resets both LED texts.
    void SaatSifirla(qint64 workPeriodMinutes);
    // The resize handling: captions, saving the size, rows, strip, LED thickness.
    void FormResize();

    // The LED texts; each label gets as many cells as its text has characters, six at least.
    void setNextRestText(const QString &text);
    void setIdleTimeText(const QString &text);

    // Where breaks stand, in a line ("Next break in 12 min", "Breaks off"): the window's
    // tooltip and what a screen reader is told. announce: the state changed, so a
    // listening screen reader hears it now; otherwise it reads the text when it asks.
    void setStatusText(const QString &text, bool announce);
    QString statusText() const { return m_statusText; }

    // Light yellow while the engine runs, red while it is paused.
    void setEngineEnabledLook(bool enabled);
    void setLedColors(const QColor &on, const QColor &off);
    void setScreenSnap(bool on) { m_placement.setScreenSnap(on); }
    bool screenSnap() const { return m_placement.screenSnap(); }

    void startStayOnTop();
    // Stops the timer and lets the window fall back into the normal order.
    void stopStayOnTop();
    bool stayOnTopRunning() const;
    void TimerStayOnTopTimer();
    bool IsFullyCovered();
    // The tray has gone: a window hidden to it comes back as at a start without a
    // tray, with a taskbar entry; a shown one keeps its place.
    void showWithoutTray();
    // Shows the window above the others and gives it the focus.
    void bringToFront();

    bool SaveSizeEnabled() const { return m_placeStore.saveSizeEnabled(); }
    void setSaveSizeEnabled(bool on) { m_placeStore.setSaveSizeEnabled(on); }
    bool SaveLeftEnabled() const { return m_placeStore.saveLeftEnabled(); }
    void setSaveLeftEnabled(bool on) { m_placeStore.setSaveLeftEnabled(on); }
    bool SaveTopEnabled() const { return m_placeStore.saveTopEnabled(); }
    void setSaveTopEnabled(bool on) { m_placeStore.setSaveTopEnabled(on); }

    // The window's parts, for the engine (LED texts) and for tests.
    QWidget *Panel1 = nullptr; // Next Rest row
    QWidget *Panel2 = nullptr; // Idle Time row
    QWidget *Panel3 = nullptr; // black panel holding My7Seg1
    QWidget *Panel4 = nullptr; // black panel holding My7Seg2
    QWidget *Panel5 = nullptr; // maroon strip between the rows
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    TERD7SegmentLabel *My7Seg1 = nullptr;
    TERD7SegmentLabel *My7Seg2 = nullptr;
    QTimer *TimerStayOnTop = nullptr;

    int NextRestLabelWidth = 0;
    int IdleTimeLabelWidth = 0;
    int WidestLabelWidth = 0;
    int LabelWidthInUse = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The menu key and Shift+F10 open the tray menu, as a right click does.
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void openMenuFromKeyboard();
    TERD7SegmentLabel *createLed(QWidget *panel);
    static void showLedText(TERD7SegmentLabel *led, const QString &text);
    void measureCaptions();
    void placeParts();
    QSize minimumShownSize() const;

    IniFile &m_settings;
    QString m_appName;
    QString m_stillHereTitle = QStringLiteral("Still Here");
    Callbacks m_callbacks;
    TaskbarFallback m_taskbar;
    StatusPlaceStore m_placeStore;
    StatusWindowPlacement m_placement;
    WindowDrag *m_drag = nullptr;
    StayOnTopKeeper *m_stayOnTop = nullptr;
    std::unique_ptr<FloatingRequest> m_floating;
    int m_pixelsPerInch = 96;
    bool m_idleRow = false;
    QSize m_laidOutSize;
    QString m_statusText;
};
