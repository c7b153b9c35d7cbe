/*
 * Paints seven-segment labels into images and checks single pixels, whole pictures, property
 * values and the two flags that steer repainting. The probe points are worked out for one fixed
 * layout, which a small helper struct sets up, so the size, digit count and points belong
 * together. A change to a label marks Redraw, RecalcDigits or both, and the next paint uses them
 * up; many tests therefore grab once to reach a settled state before they change something. Where
 * a picture is too complex for probes, it is compared with that of a freshly made label. Two
 * further helper widgets record repainted regions and the events that reach a label's parent.
 */
#include "status/TERD7SegmentLabel.h"
#include "status/TERD7SegmentLabelScroll.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

namespace {

// The label's default colours for lit and dark segments, as defaults() confirms; the probes
// compare against them without setting them.
const QColor On(213, 229, 229);
const QColor Off(58, 67, 73);
const QColor Background(Qt::black);

// Probe points for a 160 x 70 label with 6 cells (26 px each), bevelled bars,
// thickness 3, space 4; `L` is the cell's left edge.
QPoint barA(int cell) { return {26 * cell + 11, 1}; }
// Example: in cell 3 this is x = 26 * 3 + 11 = 89, y = 35, half the label's height. The points are
// used directly as image pixels, so they fit only a device pixel ratio of 1.
QPoint barG(int cell) { return {26 * cell + 11, 35}; }
QPoint upperColon(int cell) { return {26 * cell + 12, 18}; }
QPoint lowerColon(int cell) { return {26 * cell + 12, 51}; }
QPoint decimalPoint(int cell) { return {26 * cell + 11, 64}; }
// 24 of the cell's 26 pixels in, to the right of the bars, where the background shows.
QPoint gap(int cell) { return {26 * cell + 24, 35}; }

// The label as the status window uses it.
struct StatusLed {
    TERD7SegmentLabel label;
    // Does not paint, so a test can still change the label before its first picture is made.
    StatusLed(const QString &text)
    {
        label.resize(160, 70);
        label.setDigitCount(6);
        label.setColor(Background);
        label.setText(text);
    }
    // Every call grabs the label anew and so uses up a pending Redraw. Tests that probe several
    // points of one state take image() once instead.
    QColor at(QPoint p) { return label.grab().toImage().pixelColor(p); }
    QImage image() { return label.grab().toImage(); }
};

// Records which part of the label each paint covers.
class PaintRecorder : public TERD7SegmentLabel {
public:
    // The union of the regions since the last reset; a test empties it to watch a single change.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        painted |= e->region();
        TERD7SegmentLabel::paintEvent(e);
    }
};

// Records what reaches the owner of a label.
class Owner : public QWidget {
public:
    // Positions are in the owner's coordinates, not the label's.
    QList<QPair<QEvent::Type, QPoint>> seen;

protected:
    // None of these handlers calls the base class, which would ignore the event, so the events
    // stay accepted and end here.
    void mousePressEvent(QMouseEvent *e) override { seen.append({e->type(), e->position().toPoint()}); }
    void mouseMoveEvent(QMouseEvent *e) override { seen.append({e->type(), e->position().toPoint()}); }
    void mouseReleaseEvent(QMouseEvent *e) override { seen.append({e->type(), e->position().toPoint()}); }
    void contextMenuEvent(QContextMenuEvent *e) override { seen.append({e->type(), e->pos()}); }
};

using Change = std::function<void(TERD7SegmentLabel &)>;

// The changes are looked up by name because the test rows carry plain strings. A row's name must
// match a key exactly, or at() throws.
const std::map<QString, Change> &changes()
{
    static const std::map<QString, Change> table{
        {"text", [](TERD7SegmentLabel &l) { l.setText(QStringLiteral("12:34")); }},
        {"same text", [](TERD7SegmentLabel &l) { l.setText(l.Text()); }},
        {"digit count", [](TERD7SegmentLabel &l) { l.setDigitCount(4); }},
        {"digit count clamped to same", [](TERD7SegmentLabel &l) { l.setDigitCount(1); l.grab(); l.setDigitCount(0); }},
        {"space", [](TERD7SegmentLabel &l) { l.setSpace(2); }},
        {"thickness", [](TERD7SegmentLabel &l) { l.setThickness(5); }},
        {"shape", [](TERD7SegmentLabel &l) { l.setSegmentShape(TERD7SegmentShape::ssRectangle); }},
        {"colour on", [](TERD7SegmentLabel &l) { l.setColorOn(Qt::red); }},
        {"colour off", [](TERD7SegmentLabel &l) { l.setColorOff(Qt::blue); }},
        {"same colour on", [](TERD7SegmentLabel &l) { l.setColorOn(l.ColorOn()); }},
        {"background", [](TERD7SegmentLabel &l) { l.setColor(Qt::darkGreen); }},
        {"all off", [](TERD7SegmentLabel &l) { l.setAllOff(true); }},
        {"clock digits", [](TERD7SegmentLabel &l) { l.setShowClockDigits(true); }},
        {"transparent", [](TERD7SegmentLabel &l) { l.setTransparent(true); }},
        {"resize", [](TERD7SegmentLabel &l) { l.resize(200, 50); l.grab(); }},
    };
    return table;
}

} // namespace

class TestTERD7SegmentLabel : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        // Left untouched here: a setter called before these checks would hide a wrong default.
        TERD7SegmentLabel label;
        QCOMPARE(label.size(), QSize(297, 41));
        QCOMPARE(label.DigitCount(), 10);
        QCOMPARE(label.Space(), 4);
        QCOMPARE(label.Thickness(), 3);
        QCOMPARE(label.SegmentShape(), TERD7SegmentShape::ssEdge);
        QCOMPARE(label.Text(), QStringLiteral("1234567890"));
        QCOMPARE(label.ColorOn(), On);
        QCOMPARE(label.ColorOff(), Off);
        QVERIFY(!label.Transparent() && !label.AllOff() && !label.ShowClockDigits());
        QVERIFY(!label.ScrollTimer()->isActive());
        QCOMPARE(label.Scroll()->Interval(), 500);
        QCOMPARE(label.Scroll()->Direction(), TERD7SegmentLabelScrollDirection::sdLeft);
        QVERIFY(label.testAttribute(Qt::WA_OpaquePaintEvent));

        // The digit positions are worked out while painting, so a paint must come before they are
        // read.
        label.grab();
        QCOMPARE(label.DigitsPoints().size(), size_t(10));
        // 297 pixels over 10 digits give whole cells of 29, so cell 1 starts at x = 29 and its
        // first point lies one pixel further in.
        QCOMPARE(label.DigitsPoints()[1][0], QPoint(29 + 1, 0)); // cells of 29 px
    }

    void minimumsAreEnforced_data()
    {
        // The columns hold the property's name, the value that is set and the value that must be
        // read back. Thickness goes no lower than 2, digit count and space no lower than 1.
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("thickness 0") << "Thickness" << 0 << 2;
        QTest::newRow("thickness 1") << "Thickness" << 1 << 2;
        QTest::newRow("thickness 2") << "Thickness" << 2 << 2;
        QTest::newRow("digit count 0") << "DigitCount" << 0 << 1;
        QTest::newRow("digit count -3") << "DigitCount" << -3 << 1;
        QTest::newRow("space 0") << "Space" << 0 << 1;
    }

    void minimumsAreEnforced()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(int, stored);
        TERD7SegmentLabel label;
        // Goes through Qt's property system, so the declared properties are tested along with
        // their setters. A misspelt name would create a dynamic property that returns the raw
        // value, and the rows with a value below the minimum would fail.
        label.setProperty(property.toLatin1().constData(), value);
        QCOMPARE(label.property(property.toLatin1().constData()).toInt(), stored);
        label.grab(); // a clamped value must still paint
    }

    // Each change marks just what it affects; unchanged values mark nothing.
    void changesMarkTheRightFlags_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("redraw");
        QTest::addColumn<bool>("recalc");
        QTest::newRow("text") << "text" << true << true;
        QTest::newRow("same text") << "same text" << false << false;
        QTest::newRow("digit count") << "digit count" << true << true;
        // The change first sets 1 and paints, then sets 0. That is raised to 1 again, equal to the
        // stored value, so no flag may be set.
        QTest::newRow("digit count clamped to same") << "digit count clamped to same" << false << false;
        QTest::newRow("space") << "space" << true << true;
        QTest::newRow("thickness") << "thickness" << true << true;
        QTest::newRow("shape") << "shape" << true << true;
        // Colours do not move any segment, so the geometry stays valid and only the picture is
        // rebuilt. The same goes for the switches below.
        QTest::newRow("colour on") << "colour on" << true << false;
        QTest::newRow("colour off") << "colour off" << true << false;
        QTest::newRow("same colour on") << "same colour on" << false << false;
        QTest::newRow("background") << "background" << true << false;
        QTest::newRow("all off") << "all off" << true << false;
        QTest::newRow("clock digits") << "clock digits" << true << false;
        QTest::newRow("transparent") << "transparent" << true << false;
        // The change grabs after resizing because a hidden widget gets its resize event only then.
        // That paint copies the old picture and leaves RecalcDigits set for the next real redraw.
        QTest::newRow("resize: geometry only") << "resize" << false << true;
    }

    void changesMarkTheRightFlags()
    {
        QFETCH(QString, change);
        QFETCH(bool, redraw);
        QFETCH(bool, recalc);
        TERD7SegmentLabel label;
        label.grab(); // the first paint consumes both flags
        QVERIFY(!label.Redraw() && !label.RecalcDigits());
        // Runs on settled flags, so whatever is set afterwards comes from this change alone.
        changes().at(change)(label);
        QCOMPARE(label.Redraw(), redraw);
        QCOMPARE(label.RecalcDigits(), recalc);
    }

    // A repaint without Redraw copies the old picture; setting Redraw rebuilds it.
    void plainRepaintReusesThePicture()
    {
        StatusLed led(QStringLiteral("888888"));
        QCOMPARE(led.at(barA(0)), On);
        led.label.setColorOn(Qt::red);
        // setColorOn has marked a redraw; taking the mark back lets the next paint show the stored
        // picture, still in the old colour.
        led.label.setRedraw(false);
        QCOMPARE(led.at(barA(0)), On);
        led.label.setRedraw(true);
        QCOMPARE(led.at(barA(0)), QColor(Qt::red));
    }

    void clockText()
    {
        // One character per cell: the colon takes a cell of its own, number 3, and the digits fill
        // cells 0 to 2, 4 and 5.
        StatusLed led(QStringLiteral("020:00"));
        const QImage img = led.image();
        QCOMPARE(img.pixelColor(barA(0)), On);  // '0': a lit
        QCOMPARE(img.pixelColor(barG(0)), Off); // '0': g dark
        QCOMPARE(img.pixelColor(barG(1)), On);  // '2': g lit
        QCOMPARE(img.pixelColor(barA(3)), Off); // ':' lights no bar
        QCOMPARE(img.pixelColor(barG(3)), Off);
        QCOMPARE(img.pixelColor(upperColon(3)), On);
        QCOMPARE(img.pixelColor(lowerColon(3)), On);
        // Cell 2 holds a digit, and with ShowClockDigits off its colon places stay plain
        // background.
        QCOMPARE(img.pixelColor(upperColon(2)), Background); // no colon dots elsewhere
        QCOMPARE(img.pixelColor(gap(3)), Background);
    }

    void shortTextLeavesDarkCells_data()
    {
        QTest::addColumn<bool>("clockDigits");
        QTest::addColumn<QColor>("colonPosition");
        // ShowClockDigits decides whether a cell without a colon shows its two dots in the off
        // colour or not at all.
        QTest::newRow("background at colon places") << false << Background;
        QTest::newRow("dark colon dots") << true << Off;
    }

    void shortTextLeavesDarkCells()
    {
        QFETCH(bool, clockDigits);
        QFETCH(QColor, colonPosition);
        StatusLed led(QStringLiteral("12"));
        led.label.setShowClockDigits(clockDigits);
        const QImage img = led.image();
        QCOMPARE(img.pixelColor(barA(1)), On);
        // The text fills cells 0 and 1; the other four must still show their dark bars.
        for (int cell = 2; cell < 6; ++cell) {
            QCOMPARE(img.pixelColor(barA(cell)), Off);
            QCOMPARE(img.pixelColor(barG(cell)), Off);
            QCOMPARE(img.pixelColor(upperColon(cell)), colonPosition);
            QCOMPARE(img.pixelColor(lowerColon(cell)), colonPosition);
        }
    }

    void decimalPointCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("point");
        QTest::newRow("point") << "3.5" << On;
        QTest::newRow("comma") << "3,5" << On;
        // The cell of the space still has dark bars, but no point is drawn there, not even a dark
        // one.
        QTest::newRow("blank") << "3 5" << Background;
    }

    void decimalPointCell()
    {
        QFETCH(QString, text);
        QFETCH(QColor, point);
        StatusLed led(text);
        const QImage img = led.image();
        // The point has a cell of its own, so in "3.5" it is looked for in cell 1, whose bars stay
        // dark.
        QCOMPARE(img.pixelColor(decimalPoint(1)), point);
        QCOMPARE(img.pixelColor(barA(1)), Off);
        QCOMPARE(img.pixelColor(decimalPoint(0)), Background);
    }

    void allOffDrawsEverythingInTheOffColour()
    {
        // Covers the three kinds of picture: bars in cell 0, colon dots in cell 1 and a decimal
        // point in cell 2.
        StatusLed led(QStringLiteral("8:."));
        led.label.setAllOff(true);
        const QImage img = led.image();
        QCOMPARE(img.pixelColor(barA(0)), Off);
        QCOMPARE(img.pixelColor(upperColon(1)), Off); // still drawn, not background
        QCOMPARE(img.pixelColor(decimalPoint(2)), Off);
        // AllOff changes the colour of what the text lights, not its shape, so the digit cell gets
        // no colon dots.
        QCOMPARE(img.pixelColor(upperColon(0)), Background);
    }

    void textsThatLookTheSame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lookalike");
        QTest::newRow("upper case") << "ABC" << "abc";
        // Characters without a picture leave their cells dark, exactly as if there were no text.
        QTest::newRow("letters without a picture") << "KMW" << "";
        // With six cells the seventh character has no place and is not drawn.
        QTest::newRow("too long") << "1234567" << "123456";
    }

    void textsThatLookTheSame()
    {
        QFETCH(QString, text);
        QFETCH(QString, lookalike);
        StatusLed a(text);
        StatusLed b(lookalike);
        // Compares every pixel, so a difference anywhere in the label counts, not just at the
        // probe points.
        QCOMPARE(a.image(), b.image());
    }

    void backgroundChangeRepaints()
    {
        StatusLed led(QStringLiteral("1"));
        QCOMPARE(led.at(gap(0)), Background);
        led.label.setColor(Qt::darkBlue);
        QCOMPARE(led.at(gap(0)), QColor(Qt::darkBlue));
        // The digit 1 does not light the top bar, so this also shows that the dark bars are drawn
        // again over the new background.
        QCOMPARE(led.at(barA(0)), Off);
    }

    // The owner sets Redraw after a resize; until then the old picture stays and
    // any newly uncovered part shows the background.
    void resizeWaitsForRedraw()
    {
        StatusLed led(QStringLiteral("888888"));
        led.label.grab();
        // From 160 to 320 pixels wide. The stored picture covers the old width only, so x = 250
        // lies in the new part.
        led.label.resize(320, 70);
        QImage img = led.image();
        QCOMPARE(img.pixelColor(barA(0)), On);
        QCOMPARE(img.pixelColor(250, 1), Background);
        led.label.setRedraw(true);
        img = led.image();
        // 320 pixels over 6 cells give 53 each, so cell 5 starts at 265 and its top bar covers x =
        // 300.
        QCOMPARE(img.pixelColor(300, 1), On); // cell 5 of 53 px now reaches x 300
    }

    // After the owner's Redraw a resized label looks exactly like a new one of that
    // size: nothing of the old, differently sized digits may remain.
    void resizedLabelRedrawsLikeANewOne_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(320, 140);
        QTest::newRow("smaller") << QSize(100, 40);
        QTest::newRow("wider only") << QSize(240, 70);
    }

    void resizedLabelRedrawsLikeANewOne()
    {
        QFETCH(QSize, size);
        StatusLed resized(QStringLiteral("020:00"));
        // Makes the picture at the old size first; without it there would be nothing left over to
        // find.
        resized.label.grab();
        resized.label.resize(size);
        resized.label.setRedraw(true);
        StatusLed fresh(QStringLiteral("020:00"));
        // Resized before its first paint, so this label has never held a picture of another size.
        fresh.label.resize(size);
        QCOMPARE(resized.image(), fresh.image());
    }

    // A new text draws only the cells that changed; the picture must be the one a
    // new label of that text shows, in either shape and after several changes.
    void newTextLooksLikeAFreshLabel_data()
    {
        // The first text is painted at the start, the others are set in turn, and the last one is
        // what the fresh label shows.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("rectangles");
        QTest::addColumn<bool>("clockDots");
        QTest::newRow("last digit") << QStringList{"020:00", "019:59"} << false << false;
        QTest::newRow("every cell") << QStringList{"888888", "-00:01"} << false << false;
        // From 019:59 to 019:58 only cell 5 changes, but the last painted text is 020:00, which
        // differs in cells 1, 2, 4 and 5. The label must compare with what was painted, not with
        // the text set before.
        QTest::newRow("two unpainted changes") << QStringList{"020:00", "*019:59", "019:58"} << false << false;
        QTest::newRow("square bars, clock dots") << QStringList{"019:59", "019:50", "1.2,3"} << true << true;
        QTest::newRow("shorter text") << QStringList{"019:59", "1"} << false << true;
        // Cells 2 and 3 go from a point and a colon to digits. With clock dots off, the old dots
        // must vanish into the background.
        QTest::newRow("dots go dark") << QStringList{"01.:59", "010059"} << false << false;
    }

    void newTextLooksLikeAFreshLabel()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, rectangles);
        QFETCH(bool, clockDots);
        // Both labels get the same style, so the pictures can differ only through the way the text
        // got there.
        const auto style = [&](TERD7SegmentLabel &l) {
            l.setSegmentShape(rectangles ? TERD7SegmentShape::ssRectangle : TERD7SegmentShape::ssEdge);
            l.setShowClockDigits(clockDots);
        };
        StatusLed led(texts.first());
        style(led.label);
        led.label.show(); // a hidden label hears of its size again at every grab
        QVERIFY(QTest::qWaitForWindowExposed(&led.label));
        led.label.grab();
        // Takes each text by value because the mark is cut off the copy.
        for (QString text : texts.mid(1)) {
            const bool paint = !text.startsWith(u'*'); // "*": set, but not painted before the next
            if (!paint)
                text.remove(0, 1);
            led.label.setText(text);
            // Both flags must be set after each new text, even while an earlier one is still
            // unpainted.
            QVERIFY(led.label.Redraw() && led.label.RecalcDigits());
            if (paint)
                led.label.grab();
        }
        StatusLed fresh(texts.last());
        style(fresh.label);
        // For the shown label this grab comes on top of the partial repaints, so a cell that was
        // wrongly left out would show.
        QCOMPARE(led.image(), fresh.image());
    }

    // On screen, a second's change repaints the changed cell, not the whole row.
    void newTextRepaintsOnlyChangedCells()
    {
        PaintRecorder label;
        label.resize(160, 70);
        label.setDigitCount(6);
        label.setText(QStringLiteral("020:00"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // Waits for the first full paint, so that it cannot be mistaken for the repaint that
        // follows.
        QTRY_VERIFY(!label.painted.isEmpty());
        label.painted = QRegion();
        label.setText(QStringLiteral("020:01"));
        QTRY_VERIFY(!label.painted.isEmpty());
        // Cell 5 starts at 26 * 5 = 130, and two pixels of margin make the limit 128. A repaint of
        // the whole row would start at 0.
        QVERIFY2(label.painted.boundingRect().left() >= 26 * 5 - 2, "only the last cell");
    }

    void transparentKeepsThePreviousPicture()
    {
        StatusLed led(QStringLiteral("8"));
        // Puts the black background into the stored picture before Transparent is set, since later
        // paints no longer fill it.
        led.label.grab();
        led.label.setTransparent(true);
        led.label.setColor(Qt::red);
        led.label.setText(QStringLiteral("1"));
        const QImage img = led.image();
        // The 8 lit this bar and the 1 does not, so the dark colour proves that the segments were
        // redrawn.
        QCOMPARE(img.pixelColor(barA(0)), Off);       // redrawn dark
        QCOMPARE(img.pixelColor(gap(0)), Background); // not filled with the new colour
    }

    void mouseReachesTheOwner_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void mouseReachesTheOwner()
    {
        QFETCH(Qt::MouseButton, button);
        Owner owner;
        owner.resize(300, 100);
        // Owned by its parent, which deletes it at the end of the test.
        auto *label = new TERD7SegmentLabel(&owner);
        label->setGeometry(20, 10, 160, 70);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        QTest::mousePress(label, button, {}, QPoint(5, 6));
        QTest::mouseMove(label, QPoint(7, 8));
        QTest::mouseRelease(label, button, {}, QPoint(7, 8));
        // The menu event is sent by hand with the label's own coordinates; sendEvent returns after
        // delivery, so the record is complete below.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 6), label->mapToGlobal(QPoint(5, 6)));
        QApplication::sendEvent(label, &menu);

        QCOMPARE(owner.seen.size(), 4);
        // The label sits at (20, 10) in its owner, so a press at (5, 6) must arrive as (25, 16)
        // and the release at (7, 8) as (27, 18).
        QCOMPARE(owner.seen[0], qMakePair(QEvent::MouseButtonPress, QPoint(25, 16)));
        QCOMPARE(owner.seen[1].first, QEvent::MouseMove);
        QCOMPARE(owner.seen[2], qMakePair(QEvent::MouseButtonRelease, QPoint(27, 18)));
        QCOMPARE(owner.seen[3].first, QEvent::ContextMenu);
    }

    void scrolling()
    {
        TERD7SegmentLabel label;
        label.setDigitCount(6);
        label.setText(QStringLiteral("abc"));
        TERD7SegmentLabelScroll *scroll = label.Scroll();

        scroll->setActive(true);
        QVERIFY(label.ScrollTimer()->isActive());
        // Switching on pads the text with blanks to the 6 cells, so that it runs through the whole
        // display before it comes round again.
        QCOMPARE(label.Text(), QStringLiteral("abc   "));
        // Called directly to make one step without waiting for the timer. To the left, the first
        // character goes to the end.
        label.OnScrollTimer();
        QCOMPARE(label.Text(), QStringLiteral("bc   a"));
        scroll->setDirection(TERD7SegmentLabelScrollDirection::sdRight);
        label.OnScrollTimer();
        label.OnScrollTimer();
        // The two steps to the right go from "bc   a" over "abc   " to " abc  ": the last
        // character moves to the front each time.
        QCOMPARE(label.Text(), QStringLiteral(" abc  "));

        scroll->setInterval(5); // the timer itself moves the text too
        const QString before = label.Text();
        QTRY_VERIFY(label.Text() != before);

        scroll->setActive(false);
        QVERIFY(!label.ScrollTimer()->isActive());
        // Switching off brings back the text from before scrolling, without the padding and
        // wherever the timer had left it.
        QCOMPARE(label.Text(), QStringLiteral("abc"));
    }

    void moveWithoutLoop()
    {
        TERD7SegmentLabel label;
        label.setText(QStringLiteral("abc"));
        // Without the loop the character that leaves is lost. To the left the text gets shorter;
        // to the right a blank comes in at the front and the length stays 3.
        label.MoveLeft(false);
        QCOMPARE(label.Text(), QStringLiteral("bc"));
        label.setText(QStringLiteral("abc"));
        label.MoveRight(false);
        QCOMPARE(label.Text(), QStringLiteral(" ab"));
    }
};

QTEST_MAIN(TestTERD7SegmentLabel)
#include "tst_TERD7SegmentLabel.moc"
