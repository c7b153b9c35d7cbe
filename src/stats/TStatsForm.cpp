/*
 * Builds the statistics window and fills it in two passes: first with the days at hand, then with
 * the answer to readDays. Both passes end in showDays, which keeps the list in m_days and redraws
 * the figures and the chart from it. m_whole records whether that list is the complete history,
 * and the CSV reaches the clipboard only while it is. A copy asked for too early is remembered in
 * m_copyWanted and carried out by setDays once the full list arrives.
 */
#include "stats/TStatsForm.h"

#include "stats/StatsChart.h"
#include "stats/StatsTable.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAccess.h"
#include "ui/Fonts.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel *legendMark(const QString &mark, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(mark, parent);
    setPaletteColor(label, QPalette::WindowText, color);
    return label;
}

// The division drops the remainder: 119 seconds count as 1 minute.
QString minutesOf(qint64 seconds)
{
    return StatsTable::hoursMinutes(seconds / 60);
}

} // namespace

TStatsForm::TStatsForm(Services services, QWidget *parent) : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("StatsForm"));
    // Closing destroys the window, so a read may still be pending then; reload hands over this as
    // the context so that its answer is dropped.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(translated(QStringLiteral("Statistics")));

    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(heading(translated(QStringLiteral("Today")), this), 0, 1);
    grid->addWidget(heading(translated(QStringLiteral("Last 7 days")), this), 0, 2);
    // Turns a pointer to a DayStats member into the function that prints it, so a plain counter
    // needs only its field named.
    const auto count = [](qint64 DayStats::*field) {
        return [field](const DayStats &d) { return QString::number(d.*field); };
    };
    const auto time = [](qint64 DayStats::*field) {
        return [field](const DayStats &d) { return minutesOf(d.*field); };
    };
    const QString takenOfDue = translated(QStringLiteral("%1 of %2"));
    // With 5 taken of 8 due, the untranslated text goes from "5 of %2" to "5 of 8". Numbered
    // markers let a translation swap the order. The copy is needed because replace edits in place
    // and the captured text is const.
    ValueBreaks = addFigure(grid, QStringLiteral("Breaks taken:"), "Breaks", [takenOfDue](const DayStats &d) {
        return QString(takenOfDue).replace(QStringLiteral("%1"), QString::number(d.breaksTaken))
            .replace(QStringLiteral("%2"), QString::number(d.breaksDue));
    });
    ValueSkipped = addFigure(grid, QStringLiteral("Skipped:"), "Skipped", count(&DayStats::breaksSkipped));
    ValuePostponed = addFigure(grid, QStringLiteral("Postponed:"), "Postponed", count(&DayStats::postpones));
    ValueHeld = addFigure(grid, QStringLiteral("Held:"), "Held", count(&DayStats::heldBreaks));
    ValueActive = addFigure(grid, QStringLiteral("Active time:"), "Active", [](const DayStats &d) {
        return StatsTable::hoursMinutes(d.activeMinutes);
    });
    ValueAlerts = addFigure(grid, QStringLiteral("Alerts:"), "Alerts", count(&DayStats::alertsShown));
    ValueStartWorking = addFigure(grid, QStringLiteral("Ended with \"Start Working\":"), "StartWorking",
                                  count(&DayStats::alertsStartWorking));
    ValueLongest = addFigure(grid, QStringLiteral("Longest work without a break:"), "Longest",
                             time(&DayStats::longestStretchSeconds));
    ValueAlertTime = addFigure(grid, QStringLiteral("Time the alerts were open:"), "AlertTime",
                               time(&DayStats::alertOpenSeconds));
    ValuePaused = addFigure(grid, QStringLiteral("Paused:"), "Paused", time(&DayStats::pausedSeconds));
    ValueSleep = addFigure(grid, QStringLiteral("Sleep:"), "Sleep", time(&DayStats::sleepSeconds));
    // Relies on the breaks row having been added first; a figure placed before it would make
    // WeekBreaks point at another total.
    WeekBreaks = m_figures.first().week;
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, QFontMetrics(font()).horizontalAdvance(QStringLiteral("000 / 000")));
    top->addLayout(grid);

    auto *legend = new QHBoxLayout;
    legend->addWidget(heading(translated(QStringLiteral("Last 14 days")), this));
    legend->addStretch(1);
    legend->addWidget(legendMark(QStringLiteral("\u25A0"), StatsChart::BarColor, this));
    legend->addWidget(new QLabel(translated(QStringLiteral("Active time")), this));
    legend->addSpacing(12);
    legend->addWidget(legendMark(QStringLiteral("\u25CF"), StatsChart::MarkColor, this));
    legend->addWidget(new QLabel(translated(QStringLiteral("Breaks taken")), this));
    top->addSpacing(8);
    top->addLayout(legend);

    Chart = new StatsChart(m_services.translate, this);
    top->addWidget(Chart, 1);

    ReadError = new QLabel(translated(QStringLiteral("The history could not be read.")), this);
    ReadError->setObjectName(QStringLiteral("ReadError"));
    ReadError->hide();
    top->addWidget(ReadError);

    auto *buttons = new QHBoxLayout;
    CopyButton = new QPushButton(translated(QStringLiteral("Copy as CSV")), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CopyButton->setFocus(); // Space copies; Enter closes
    CloseButton = new QPushButton(translated(QStringLiteral("Close")), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    buttons->addWidget(CopyButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    top->addLayout(buttons);
    connect(CopyButton, &QPushButton::clicked, this, &TStatsForm::copyCsv);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    pressFocusedButtonOnEnter(this);
    prepareKeyboardAccess(this);

    // At once from what is at hand; the helper's answer brings the rest.
    showDays(m_services.daysAtHand ? m_services.daysAtHand() : QList<DayStats>(), false);
    // Stays after showDays: an answer delivered during this call would otherwise be overwritten by
    // the partial days.
    reload();
}

QString TStatsForm::translated(const QString &text) const
{
    return m_services.translate ? m_services.translate(text) : text;
}

// Appends one row and returns only its today label; the week label is kept in m_figures. Both
// share the text function, which showDays calls once with a single day and once with the week's
// totals. The name "Breaks" gives the object names ValueBreaks and WeekBreaks.
QLabel *TStatsForm::addFigure(QGridLayout *grid, const QString &caption, const char *name,
                              std::function<QString(const DayStats &)> text)
{
    // Read before the row is filled: the headings occupy row 0, so the first figure gets row 1.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(translated(caption), this), row, 0);
    Figure figure{new QLabel(this), new QLabel(this), std::move(text)};
    figure.today->setObjectName(QStringLiteral("Value") + QLatin1String(name));
    figure.week->setObjectName(QStringLiteral("Week") + QLatin1String(name));
    for (QLabel *value : {figure.today, figure.week}) {
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->addWidget(figure.today, row, 1);
    grid->addWidget(figure.week, row, 2);
    m_figures.append(figure);
    return figure.today;
}

// Does nothing without a reader or while a read is pending, so one request at most is out at a
// time.
void TStatsForm::reload()
{
    if (!m_services.readDays || m_reading)
        return;
    // Set before the call, because the answer may come inside it; set afterwards, the flag would
    // stay true and block later reloads.
    m_reading = true;
    m_services.readDays(this, [this](const QList<DayStats> &days, const QString &error) {
        readAnswered(days, error);
    });
}

void TStatsForm::readAnswered(const QList<DayStats> &days, const QString &error)
{
    m_reading = false;
    if (error.isEmpty()) {
        ReadError->hide();
        setDays(days);
        return;
    }
    // What is at hand is shown, but never passed off as the whole history.
    ReadError->show();
    showDays(days, false);
    // The waiting copy is given up with the failed read, so that a later successful one does not
    // replace the clipboard unexpectedly.
    m_copyWanted = false;
}

void TStatsForm::setDays(const QList<DayStats> &days)
{
    ReadError->hide();
    showDays(days, true);
    // showDays has set m_whole by now, so copyCsv writes the text instead of asking for another
    // read. The exchange clears the wish first, so it is served once.
    if (std::exchange(m_copyWanted, false))
        copyCsv();
}

void TStatsForm::showDays(const QList<DayStats> &days, bool whole)
{
    m_days = days;
    m_whole = whole;
    // Asked for on each call, so a window left open past midnight moves to the new day at its next
    // refresh.
    const QDate today = m_services.today ? m_services.today() : QDate::currentDate();
    const DayStats d = StatsTable::dayOf(days, today);
    const DayStats week = StatsTable::totals(days, today, StatsTable::WeekDays);
    for (const Figure &figure : std::as_const(m_figures)) {
        figure.today->setText(figure.text(d));
        figure.week->setText(figure.text(week));
    }
    Chart->setDays(StatsTable::lastDays(days, today, ChartDays));
}

// Covers whatever m_days holds, which may be just the recent days; copyCsv checks m_whole before
// using it.
QString TStatsForm::csv() const
{
    return StatsTable::csv(m_days);
}

void TStatsForm::copyCsv()
{
    if (!m_whole) {
        // Copied once the whole history is read; after a failed read it is asked again.
        m_copyWanted = m_services.readDays != nullptr;
        // If a read is already running this returns at once, and that read's answer serves the
        // copy.
        reload();
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(csv());
}
