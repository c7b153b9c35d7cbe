#pragma once

#include <QPoint>

class IniFile;
class QWidget;
class StatusPlaceStore;

// Where the status window goes: start-up's stored or default size and place, each
// move through the work area's edge snapping when it is on, and the default corner
// corrected once the window manager's frame is known.
//
// Left and Top are the frame's corner, as Qt places it; the stored Height and Width
// are the size Qt gives the widget.
class StatusWindowPlacement final {
public:
    StatusWindowPlacement(QWidget &window, IniFile &settings, StatusPlaceStore &store);

    void setScreenSnap(bool on) { m_screenSnap = on; }
    bool screenSnap() const { return m_screenSnap; }

    // The stored size, or the designed one (already scaled) where none is stored.
    // Returns the default place for this size: the work area's bottom-right corner.
    QPoint restoreSize(int designedWidth, int designedHeight);
    // Switches the writes on in start-up's order and places the window: left, then
    // top, each from the file or from defaultPlace.
    void restorePlace(QPoint defaultPlace);

    // Moves the window's frame to topLeft, through the snapping when on.
    void moveTo(QPoint topLeft);
    // The user places the window from now on: the default corner is not corrected.
    void userPlaces();
    // The window is being shown.
    void shown();

private:
    void fitDefaultPlaceToFrame(int attemptsLeft);

    QWidget &m_window;
    IniFile &m_settings;
    StatusPlaceStore &m_store;
    bool m_screenSnap = false;
    // Axes placed by default at start-up, to be corrected once the frame is known.
    bool m_defaultLeftPending = false;
    bool m_defaultTopPending = false;
    // The place start-up asked for, to compare with where the window landed.
    QPoint m_requestedPlace;
};
