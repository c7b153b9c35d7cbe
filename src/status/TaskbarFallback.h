#pragma once

#include <QtGlobal>
#include <Qt>
#include <functional>

class QWidget;

// Without a tray icon the status window is the only way back into the program: it
// keeps a taskbar entry then, and closing minimises it instead of hiding it. With a
// tray it is a tool window, kept off the taskbar.
class TaskbarFallback final {
public:
    // trayAvailable: empty counts as a tray being there.
    TaskbarFallback(QWidget &window, std::function<bool()> trayAvailable);

    bool trayAvailable() const;
    // The window's type for a start in the current state of the tray.
    Qt::WindowType windowType() const;
    // On a close: true when the window was minimised to its taskbar entry and must
    // not hide.
    bool closeMinimises();
    // The tray has gone: a window hidden to it comes back as at a start without a
    // tray, with a taskbar entry; a shown one keeps its place.
    void showWithoutTray();

private:
    void ensureTaskbarEntry();

    QWidget &m_window;
    std::function<bool()> m_trayAvailable;
};
