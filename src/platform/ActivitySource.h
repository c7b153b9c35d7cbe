#pragma once

#include <QObject>
#include <QString>

// User activity as desktops report it that keep the cursor from other programs
// (Wayland compositors, GNOME's idle monitor): not where the cursor is, only whether
// the user did anything. Activity is latched between questions, so a short burst
// between two ticks is not lost.
class ActivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ActivitySource() override = default;

    // False when this desktop gives no way to see activity at all, or the way was lost.
    virtual bool canSeeActivity() const = 0;
    // True when the user was active at any time since the previous call; clears the latch.
    virtual bool takeActivity() = 0;
    // Which mechanism serves, for messages ("ext-idle-notify-v1", ...); empty when none.
    virtual QString mechanism() const = 0;

signals:
    // The source stopped working while the program ran (the compositor went away).
    void lost();
};
