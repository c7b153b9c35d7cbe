#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ProgramList;
class QuietWatch;

// Why a break that falls due waits instead of showing its alert.
struct HoldReason {
    enum class Kind { None, DoNotDisturb, FullScreen, Program };
    Kind kind = Kind::None;
    QString program; // the running program's name, for Kind::Program

    bool isHold() const { return kind != Kind::None; }
    bool operator==(const HoldReason &) const = default;
};

// Which of the desktop's signs of "do not interrupt now" the user wants to hold breaks for.
struct QuietChoices {
    bool doNotDisturb = true;
    bool fullScreen = true;
    QStringList programs; // program file names; empty: none
    bool operator==(const QuietChoices &) const = default;
};

// The desktop's quiet signs as one answer for the engine. Any source may be missing
// (null) where the system has none; a missing or failing one never holds a break.
class QuietTimes : public QObject {
    Q_OBJECT
public:
    QuietTimes(QuietWatch *doNotDisturb, QuietWatch *fullScreen, ProgramList *programs, QObject *parent = nullptr);

    // Watches follow their source from the first choices on; switched-off ones stop.
    void setChoices(const QuietChoices &choices);
    const QuietChoices &choices() const { return m_choices; }

    // Asks now: the watches' last answers, then the program list (read only here).
    HoldReason reason();

signals:
    // A watched source's answer may have changed.
    void changed();

private:
    QuietWatch *m_doNotDisturb = nullptr;
    QuietWatch *m_fullScreen = nullptr;
    ProgramList *m_programs = nullptr;
    QuietChoices m_choices;
};

// "Break waiting: <why>" for the tray tooltip and the status window; texts go through translate.
QString holdText(const HoldReason &reason, const std::function<QString(const QString &)> &translate);

// The settings file's program list ("a, b;c") as names, and back.
QStringList programNames(const QString &text);
QString programListText(const QStringList &names);
