/*
 * Paints one bar per day, a line of dots for the breaks and the texts around them, and answers
 * tooltip requests. The widget keeps only the days and the translator; positions come from a
 * StatsChartLayout built anew from the current size and font at each use. Painting and hit testing
 * share that geometry, so a tooltip names the column drawn there. setDays() replaces the days,
 * renews the accessible text and asks for a repaint.
 */
#include "stats/StatsChart.h"

#include "stats/StatsChartLayout.h"
#include "stats/StatsTable.h"
#include "ui/ReadableColor.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

StatsChart::StatsChart(Translator translate, QWidget *parent)
    : QWidget(parent), m_translate(std::move(translate))
{
    setObjectName(QStringLiteral("StatsChart"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QString StatsChart::tr2(const QString &text) const
{
    return m_translate ? m_translate(text) : text;
}

void StatsChart::setDays(const QList<DayStats> &days)
{
    m_days = days;
    // The null point selects the last day, so m_days has to be set first; with no days the
    // description becomes empty.
    setAccessibleDescription(toolTipAt(QPoint()));
    update();
}

QSize StatsChart::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(QStringLiteral("00:00")) + 14 * fm.horizontalAdvance(QStringLiteral("Mon 00")),
                 fm.height() * 14);
}

QSize StatsChart::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(QStringLiteral("00")) * 16, fm.height() * 8);
}

QRect StatsChart::plotRect() const
{
    const QFontMetrics fm(font());
    // The margins grow with the font of the texts painted in them. Half a line is kept above
    // because the top hour label is centred on its grid line.
    const int left = fm.horizontalAdvance(QStringLiteral("00:00")) + 8;
    const int right = fm.horizontalAdvance(QStringLiteral("00")) + 6;
    const int top = fm.height() / 2 + 2;
    const int bottom = 2 * fm.height() + 6; // weekday and day of the month
    // A widget smaller than its margins still gets a plot of one pixel rather than a negative
    // size.
    return QRect(left, top, std::max(1, width() - left - right), std::max(1, height() - top - bottom));
}

StatsChartLayout StatsChart::layout() const
{
    return StatsChartLayout(m_days, plotRect());
}

void StatsChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    const StatsChartLayout chart = layout();
    const QRect plot = plotRect();
    const QFontMetrics fm(font());

    // Hour lines with their times on the left, the breaks' scale on the right.
    QColor grid = pal.color(QPalette::Text);
    grid.setAlpha(40);
    // The top of the scale gets a line only where the step reaches it: 7 hours in steps of 2 give
    // 0, 2, 4 and 6.
    for (qint64 h = 0; h * 60 <= chart.scaleMinutes(); h += chart.hourStep()) {
        const int y = chart.yForMinutes(h * 60);
        p.setPen(QPen(grid, 1));
        // The half pixel centres the line on one row; antialiasing would otherwise spread it over
        // two.
        p.drawLine(QPointF(plot.left(), y + 0.5), QPointF(plot.right(), y + 0.5));
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRect(0, y - fm.height() / 2, plot.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1:00").arg(h));
    }
    // The breaks' scale in the marks' colour, as dark or light as it must be to read.
    p.setPen(readableOn(MarkColor, pal.color(QPalette::Base)));
    p.drawText(QRect(plot.right() + 4, plot.top() - fm.height() / 2, width() - plot.right() - 4, fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(chart.scaleBreaks()));

    const QLocale locale;
    QPainterPath line;
    for (int i = 0; i < chart.count(); ++i) {
        const QRect bar = chart.bar(i);
        if (bar.height() > 0)
            p.fillRect(bar, BarColor);
        const QRect column = chart.column(i);
        const QDate day = chart.day(i).day;
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRect(column.left(), plot.bottom() + 3, column.width(), fm.height()), Qt::AlignHCenter,
                   locale.dayName(day.dayOfWeek(), QLocale::ShortFormat));
        p.drawText(QRect(column.left(), plot.bottom() + 3 + fm.height(), column.width(), fm.height()),
                   Qt::AlignHCenter, QString::number(day.day()));
        // Collected here and drawn after the loop, so that no later bar covers the line.
        const QPoint mark = chart.breakMark(i);
        if (i == 0)
            line.moveTo(mark);
        else
            line.lineTo(mark);
    }
    p.setPen(QPen(MarkColor, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setBrush(MarkColor);
    for (int i = 0; i < chart.count(); ++i)
        p.drawEllipse(QPointF(chart.breakMark(i)), 3.5, 3.5);
}

QString StatsChart::toolTipAt(const QPoint &point) const
{
    const StatsChartLayout chart = layout();
    int i = chart.dayAt(point);
    // The point (0, 0) is left of the plot, whose margin is at least 8, so no column loses a point
    // of its own to this case. Without days i becomes -1 and the range check below ends it.
    if (point.isNull())
        i = chart.count() - 1; // the accessible text tells of the last day
    if (i < 0 || i >= chart.count())
        return QString();
    const DayStats &d = chart.day(i);
    return QLocale().toString(d.day, QLocale::LongFormat) + u'\n' + tr2(QStringLiteral("Active time:")) + u' '
           + StatsTable::hoursMinutes(d.activeMinutes) + u'\n' + tr2(QStringLiteral("Breaks taken:")) + u' '
           + QString::number(d.breaksTaken) + u'\n' + tr2(QStringLiteral("Alerts:")) + u' '
           + QString::number(d.alertsShown);
}

bool StatsChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        const int i = layout().dayAt(help->pos());
        // The text alone does not tell a hit: at (0, 0) it is the last day's while i is -1, which
        // column() must not get.
        if (text.isEmpty() || i < 0)
            QToolTip::hideText();
        else // the tip follows the mouse from column to column
            QToolTip::showText(help->globalPos(), text, this, layout().column(i));
        return true;
    }
    return QWidget::event(event);
}
