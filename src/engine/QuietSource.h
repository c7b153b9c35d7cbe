#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Why a break that falls due waits instead of showing its alert.
struct HoldReason {
    QString source;         // the id of the quiet source that holds it; empty: not held
    QString why;            // the <why> of "Break waiting: <why>"
    bool whyIsName = false; // a name (a program's) shown as it is; otherwise a text for the language
    bool isHold() const { return !source.isEmpty(); }
    bool operator==(const HoldReason &) const = default;
};

// Which of the desktop's signs of "do not interrupt now" the user wants to hold breaks for.
struct QuietChoices {
    bool doNotDisturb = true;
    bool fullScreen = true;
    QStringList programs; // program file names; empty: none
    bool operator==(const QuietChoices &) const = default;
};

// One sign that the user must not be interrupted now. A source the user does not
// want, or one the system cannot give, is never quiet: it never keeps a break back.
class QuietSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~QuietSource() override = default;

    virtual QString id() const = 0;
    // Takes its own part of the choices; an unwanted source follows nothing.
    virtual void setChoices(const QuietChoices &choices) = 0;
    // Asked when a break falls due and on each tick while one is held.
    virtual bool isQuiet() = 0;
    // The <why> of "Break waiting: <why>" after isQuiet() said yes.
    virtual QString why() const = 0;
    virtual bool whyIsName() const { return false; }

signals:
    // The answer may have changed.
    void changed();
};
