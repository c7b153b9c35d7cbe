/*
 * Turns a plain widget into a notification by setting its window flags, focus rules, accessible
 * role and palette.
 */
#include "alert/NoticeWindow.h"

#include "ui/AccessibleRole.h"

#include <QPalette>
#include <QWidget>

void makeNoticeWindow(QWidget &window)
{
    // Changing the flags hides a window already on screen, so this belongs before its first show.
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setFocusPolicy(Qt::NoFocus);
    setAccessibleRole(&window, QAccessible::AlertMessage);

    QPalette face = window.palette();
    face.setColor(QPalette::Window, face.color(QPalette::ToolTipBase));
    face.setColor(QPalette::WindowText, face.color(QPalette::ToolTipText));
    window.setPalette(face);
    window.setAutoFillBackground(true);
}
