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

QString minutesOf(qint64 seconds)
{
    return StatsTable::hoursMinutes(seconds / 60);
}

} // namespace

TStatsForm::TStatsForm(Services services, QWidget *parent) : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("StatsForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(translated(QStringLiteral("Statistics")));

    auto *top = new QVBoxLayout(this);
    top->addWidget(heading(translated(QStringLiteral("Today")), this));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    ValueActive = addFigure(grid, 0, 0, QStringLiteral("Active time:"), "ValueActive");
    ValueBreaks = addFigure(grid, 1, 0, QStringLiteral("Breaks taken:"), "ValueBreaks");
    ValueAlerts = addFigure(grid, 2, 0, QStringLiteral("Alerts:"), "ValueAlerts");
    ValueStartWorking = addFigure(grid, 3, 0, QStringLiteral("Ended with \"Start Working\":"), "ValueStartWorking");
    ValueLongest = addFigure(grid, 0, 2, QStringLiteral("Longest work without a break:"), "ValueLongest");
    ValueAlertTime = addFigure(grid, 1, 2, QStringLiteral("Time the alerts were open:"), "ValueAlertTime");
    ValuePaused = addFigure(grid, 2, 2, QStringLiteral("Paused:"), "ValuePaused");
    ValueSleep = addFigure(grid, 3, 2, QStringLiteral("Sleep:"), "ValueSleep");
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, QFontMetrics(font()).horizontalAdvance(QStringLiteral("000:00")));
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
    reload();
}

QString TStatsForm::translated(const QString &text) const
{
    return m_services.translate ? m_services.translate(text) : text;
}

QLabel *TStatsForm::addFigure(QGridLayout *grid, int row, int column, const QString &caption, const char *name)
{
    grid->addWidget(new QLabel(translated(caption), this), row, column);
    auto *value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, row, column + 1);
    return value;
}

void TStatsForm::reload()
{
    if (!m_services.readDays || m_reading)
        return;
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
    m_copyWanted = false;
}

void TStatsForm::setDays(const QList<DayStats> &days)
{
    ReadError->hide();
    showDays(days, true);
    if (std::exchange(m_copyWanted, false))
        copyCsv();
}

void TStatsForm::showDays(const QList<DayStats> &days, bool whole)
{
    m_days = days;
    m_whole = whole;
    const QDate today = m_services.today ? m_services.today() : QDate::currentDate();
    const DayStats d = StatsTable::dayOf(days, today);
    ValueActive->setText(StatsTable::hoursMinutes(d.activeMinutes));
    ValueBreaks->setText(QString::number(d.idleBreaks));
    ValueAlerts->setText(QString::number(d.alertsShown));
    ValueStartWorking->setText(QString::number(d.alertsStartWorking));
    ValueLongest->setText(minutesOf(d.longestStretchSeconds));
    ValueAlertTime->setText(minutesOf(d.alertOpenSeconds));
    ValuePaused->setText(minutesOf(d.pausedSeconds));
    ValueSleep->setText(minutesOf(d.sleepSeconds));
    Chart->setDays(StatsTable::lastDays(days, today, ChartDays));
}

QString TStatsForm::csv() const
{
    return StatsTable::csv(m_days);
}

void TStatsForm::copyCsv()
{
    if (!m_whole) {
        // Copied once the whole history is read; after a failed read it is asked again.
        m_copyWanted = m_services.readDays != nullptr;
        reload();
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(csv());
}
