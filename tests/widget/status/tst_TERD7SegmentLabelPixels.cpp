// A new second's cells are filled from the pixels each bar covers, captured once per
// geometry; the picture must stay the one the painter draws afresh, after any change
// of look between two seconds. ctest runs this at pixel ratios 1, 2 and 1.5.

#include "status/TERD7SegmentLabel.h"

#include <QTest>
#include <functional>
#include <map>

namespace {

using Change = std::function<void(TERD7SegmentLabel &)>;

const std::map<QString, Change> &changes()
{
    static const std::map<QString, Change> table{
        {"nothing", [](TERD7SegmentLabel &) {}},
        // The owner sets Redraw after a resize.
        {"larger", [](TERD7SegmentLabel &l) { l.resize(230, 95); l.setRedraw(true); }},
        {"smaller", [](TERD7SegmentLabel &l) { l.resize(100, 41); l.setRedraw(true); }},
        {"thickness", [](TERD7SegmentLabel &l) { l.setThickness(6); }},
        {"digit count", [](TERD7SegmentLabel &l) { l.setDigitCount(7); }},
        {"space", [](TERD7SegmentLabel &l) { l.setSpace(1); }},
        {"shape", [](TERD7SegmentLabel &l) {
             l.setSegmentShape(l.SegmentShape() == TERD7SegmentShape::ssEdge ? TERD7SegmentShape::ssRectangle
                                                                              : TERD7SegmentShape::ssEdge);
         }},
        {"colours", [](TERD7SegmentLabel &l) { l.setColorOn(Qt::red); l.setColorOff(QColor(10, 20, 200)); }},
        {"background", [](TERD7SegmentLabel &l) { l.setColor(Qt::darkGreen); }},
        {"all off", [](TERD7SegmentLabel &l) { l.setAllOff(true); }},
        {"clock dots", [](TERD7SegmentLabel &l) { l.setShowClockDigits(true); }},
        {"see-through colour", [](TERD7SegmentLabel &l) { l.setColorOn(QColor(255, 0, 0, 120)); }},
        {"hidden and shown", [](TERD7SegmentLabel &l) { l.hide(); l.show(); }},
    };
    return table;
}

void setUp(TERD7SegmentLabel &label, bool rectangles, const QString &text)
{
    label.resize(160, 70);
    label.setDigitCount(6);
    label.setColor(Qt::black);
    label.setSegmentShape(rectangles ? TERD7SegmentShape::ssRectangle : TERD7SegmentShape::ssEdge);
    label.setText(text);
}

QImage freshImage(bool rectangles, const QString &change, const QString &text)
{
    TERD7SegmentLabel fresh;
    setUp(fresh, rectangles, QStringLiteral("888888"));
    changes().at(change)(fresh);
    fresh.setText(text);
    return fresh.grab().toImage();
}

} // namespace

class TestTERD7SegmentLabelPixels : public QObject {
    Q_OBJECT

private slots:
    void secondsMatchAFreshPainting_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rectangles");
        for (const auto &[name, change] : changes()) {
            QTest::newRow(qPrintable(u"bevelled, " + name)) << name << false;
            QTest::newRow(qPrintable(u"square, " + name)) << name << true;
        }
    }

    void secondsMatchAFreshPainting()
    {
        QFETCH(QString, change);
        QFETCH(bool, rectangles);
        TERD7SegmentLabel led;
        setUp(led, rectangles, QStringLiteral("020:00"));
        led.show(); // a hidden label hears of its size again at every grab
        QVERIFY(QTest::qWaitForWindowExposed(&led));
        led.grab();
        // Every cell changes once, so each has its pixels captured before the change.
        led.setText(QStringLiteral("19:59."));
        led.grab();
        changes().at(change)(led);
        led.grab();
        // "-1:2:3": a cell whose dots alone change.
        for (const QString &text :
             {QStringLiteral("19:58,"), QStringLiteral("-1.2:3"), QStringLiteral("-1:2:3"), QStringLiteral("8888888")}) {
            led.setText(text);
            QCOMPARE(led.grab().toImage(), freshImage(rectangles, change, text));
        }
    }
};

QTEST_MAIN(TestTERD7SegmentLabelPixels)
#include "tst_TERD7SegmentLabelPixels.moc"
