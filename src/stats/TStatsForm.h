#pragma once

#include "stats/DayStats.h"
#include "stats/StatsTable.h"
#include "ui/DialogContext.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class StatsChart;

// The statistics window: today in numbers, the last 14 days as a chart, and the
// whole history to the clipboard as comma-separated values. Not modal. It shows the
// figures at hand at once and the whole history once it has been read.
class TStatsForm : public QDialog {
    Q_OBJECT
public:
    using DaysReady = std::function<void(const QList<DayStats> &days, const QString &error)>;
    struct Services : DialogContext {
        // The recent days, known without asking the file.
        std::function<QList<DayStats>()> daysAtHand;
        // Fetches every day; ready may run later, and not at all once context is gone.
        std::function<void(QObject *context, DaysReady ready)> readDays;
        std::function<QDate()> today;
    };
    static constexpr int ChartDays = StatsTable::ChartDays;

    explicit TStatsForm(Services services, QWidget *parent = nullptr);

    // Shows days: every one there is (from the file, with what is not written yet).
    void setDays(const QList<DayStats> &days);
    // Asks for the days again.
    void reload();
    const QList<DayStats> &days() const { return m_days; }
    // False while only the days at hand are shown.
    bool hasWholeHistory() const { return m_whole; }
    QString csv() const;

    // Today's figures; each has the week's total beside it (WeekBreaks and so on).
    QLabel *ValueBreaks = nullptr; // "breaks taken of breaks due"
    QLabel *ValueSkipped = nullptr;
    QLabel *ValuePostponed = nullptr;
    QLabel *ValueHeld = nullptr;
    QLabel *ValueActive = nullptr;
    QLabel *ValueAlerts = nullptr;
    QLabel *ValueStartWorking = nullptr;
    QLabel *ValueAlertTime = nullptr;
    QLabel *ValueLongest = nullptr;
    QLabel *ValuePaused = nullptr;
    QLabel *ValueSleep = nullptr;
    QLabel *WeekBreaks = nullptr;
    StatsChart *Chart = nullptr;
    QLabel *ReadError = nullptr; // shown while the history could not be read
    QPushButton *CopyButton = nullptr;
    QPushButton *CloseButton = nullptr;

private:
    QString translated(const QString &text) const;
    struct Figure {
        QLabel *today;
        QLabel *week;
        std::function<QString(const DayStats &)> text;
    };
    QLabel *addFigure(class QGridLayout *grid, const QString &caption, const char *name,
                      std::function<QString(const DayStats &)> text);
    void showDays(const QList<DayStats> &days, bool whole);
    void readAnswered(const QList<DayStats> &days, const QString &error);
    void copyCsv();

    Services m_services;
    QList<Figure> m_figures;
    QList<DayStats> m_days;
    bool m_whole = false;
    bool m_copyWanted = false; // "Copy as CSV" waits for the whole history
    bool m_reading = false;

};
