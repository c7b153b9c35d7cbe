#pragma once

#include "core/Translator.h"
#include "stats/DayStats.h"

#include <QWidget>

class StatsChartLayout;

// The last days as bars of active time with a mark for the breaks taken, the day
// under each bar and its figures in a tooltip. Painted afresh at any scale.
class StatsChart : public QWidget {
    Q_OBJECT
public:
    static inline const QColor BarColor{0x3d, 0x8b, 0xd9};
    static inline const QColor MarkColor{0xe0, 0x8a, 0x1a};

    explicit StatsChart(Translator translate, QWidget *parent = nullptr);

    void setDays(const QList<DayStats> &days);
    const QList<DayStats> &days() const { return m_days; }
    // The tooltip of the day under a point, empty where there is none.
    QString toolTipAt(const QPoint &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    StatsChartLayout layout() const;
    QRect plotRect() const;
    QString tr2(const QString &text) const;

    Translator m_translate;
    QList<DayStats> m_days;
};
