/*
 * Runs the rain effect without a screen or real randomness: a scripted source decides where drops
 * start, how fast and how bright they are, and a recording canvas logs each erase and draw. A test
 * fills the script, calls start with a size in pixels, then calls tick and compares the log or the
 * drops. Numbers are taken in a strict order, so a change in how many of them a step uses shifts
 * the later values and breaks these tests.
 */
#include "about/RainAnimation.h"

#include <QTest>

#include <deque>

namespace {

// Hands out scripted numbers (0 once the script is used up) and remembers the bounds asked for.
struct ScriptedRandom {
    std::deque<int> script;
    QList<int> bounds;
    RainAnimation::Random source()
    {
        // The lambda keeps a pointer to this struct, so the struct must stay in place and outlive
        // the animation. Tests declare it first, which also lets them refill the script between
        // ticks.
        return [this](int bound) {
            bounds.append(bound);
            if (script.empty())
                return 0;
            const int value = script.front();
            script.pop_front();
            return value;
        };
    }
};

// Erase entries hold a null character and a default colour, so the defaulted comparison then
// depends on kind and position alone.
struct Op {
    char kind; // 'e' erase, 'd' draw
    int column;
    int row;
    QChar character;
    RainColor color;
    bool operator==(const Op &) const = default;
};

struct RecordingCanvas final : RainCanvas {
    QList<Op> ops;
    void eraseCell(int column, int row) override { ops.append({'e', column, row, QChar(), {}}); }
    void drawCell(int column, int row, QChar c, RainColor color) override { ops.append({'d', column, row, c, color}); }
};

// One column, 50 rows: two drops.
constexpr int kWidth = 8;
constexpr int kHeight = 50 * 12;

} // namespace

class TestRainAnimation : public QObject {
    Q_OBJECT

private slots:
    void grid_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("drops");
        // Cells are 8 by 12 pixels and partial cells are dropped: 446 / 8 gives 55 columns, 374 /
        // 12 gives 31 rows. Two drops per column make 110.
        QTest::newRow("about box") << 446 << 374 << 55 << 31 << 110;
        QTest::newRow("narrower than a cell") << 7 << 374 << 0 << 31 << 0;
        // The drop count follows the columns alone, so 20 drops exist here on a grid without rows,
        // and both start and tick have to cope with that.
        QTest::newRow("lower than a cell") << 80 << 11 << 10 << 0 << 20;
        // Two drops for each of 3000 columns would be 6000, but the count ends at MaxDrops.
        QTest::newRow("table full") << 8 * 3000 << 120 << 3000 << 10 << RainAnimation::MaxDrops;
    }

    void grid()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, drops);
        ScriptedRandom random;
        RainAnimation rain(QStringLiteral("qrn"), random.source());
        rain.start(width, height);
        QCOMPARE(rain.matrixWidth(), columns);
        QCOMPARE(rain.matrixHeight(), rows);
        QCOMPARE(rain.dropCount(), drops);
        // Drops are dealt out across the columns in turn, so in the about box drop 55 is back in
        // column 0. With no columns there are no drops, and the remainder by zero is never
        // computed.
        for (int i = 0; i < drops; ++i)
            QCOMPARE(rain.drop(i).column, i % columns);
        // A step over an empty or a full table stays within it.
        RecordingCanvas canvas;
        rain.tick(canvas);
        QCOMPARE(canvas.ops.isEmpty(), drops == 0);
    }

    void newDropsTakeRowSpeedAndBrightnessFromTheRandomSource()
    {
        ScriptedRandom random;
        // Each drop takes three numbers: row, speed less one, brightness. The 2 therefore becomes
        // speed 3, and a 0 still gives speed 1, so a speed is never zero.
        random.script = {17, 2, 99, 0, 0, 0};
        RainAnimation rain(QStringLiteral("qrn"), random.source());
        rain.start(kWidth, kHeight);
        QCOMPARE(random.bounds, (QList<int>{50, 3, 100, 50, 3, 100}));
        QCOMPARE(rain.drop(0).row, 17);
        QCOMPARE(rain.drop(0).speed, 3);
        QCOMPARE(rain.drop(0).brightness, 99);
        QCOMPARE(rain.drop(1).row, 0);
        QCOMPARE(rain.drop(1).speed, 1);
        QCOMPARE(rain.drop(1).brightness, 0);
    }

    void stepDrawsHeadDimCellAndErasesTail()
    {
        ScriptedRandom random;
        // Drop 0 at row 0, speed 1, brightness 99; drop 1 at row 45, speed 2, brightness 50.
        random.script = {0, 0, 99, 45, 1, 50,
                         /* step 0: characters */ 1, 2};
        RainAnimation rain(QStringLiteral("qrn"), random.source());
        rain.start(kWidth, kHeight);
        RecordingCanvas canvas;
        rain.tick(canvas);
        // Each dim channel is a third of the bright one, rounded down: 252 becomes 84, 98 becomes
        // 32 and 127 becomes 42.
        const RainColor bright99{148, 252, 98};
        const RainColor dim99{49, 84, 32};
        const RainColor bright50{74, 127, 49};
        const RainColor dim50{24, 42, 16};
        QCOMPARE(RainAnimation::brightColor(99), bright99);
        QCOMPARE(RainAnimation::dimColor(99), dim99);
        QCOMPARE(RainAnimation::brightColor(0), RainColor{});
        // Each drop takes one character number per step: 1 picks 'r' and 2 picks 'n' from "qrn".
        // The dim cell and the head share that character, since a further draw would find the
        // script empty and give 'q'.
        const QList<Op> expected{
            // Head at row 0: the tail wraps to 0 - 40 + 51 = 11, no dim cell above.
            {'e', 0, 11, QChar(), {}},
            {'d', 0, 0, u'r', bright99},
            // Row 45: tail at 5, the dimmed character above the head.
            {'e', 0, 5, QChar(), {}},
            {'d', 0, 44, u'n', dim50},
            {'d', 0, 45, u'n', bright50},
        };
        QCOMPARE(canvas.ops, expected);
        QCOMPARE(rain.drop(0).row, 1); // step 0 moves every drop
        QCOMPARE(rain.drop(1).row, 46);
        QCOMPARE(rain.step(), 1);
    }

    void tailWrap_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("tail");
        QTest::newRow("far down") << 45 << 50 << 5;
        QTest::newRow("exactly 40") << 40 << 50 << 0;
        // 39 - 40 is -1, and adding rows + 1 = 51 gives 50, one below the last visible row. The
        // wrap length is one more than the number of rows.
        QTest::newRow("one short") << 39 << 50 << 50;
        // One wrap is not enough: 3 - 40 = -37, then -16, then 5, adding 21 each time.
        QTest::newRow("short grid wraps twice") << 3 << 20 << 5;
        // The wrap length is 2 here, so -40 comes back to 0 after twenty additions.
        QTest::newRow("one-row grid") << 0 << 1 << 0;
    }

    void tailWrap()
    {
        QFETCH(int, row);
        QFETCH(int, rows);
        QFETCH(int, tail);
        ScriptedRandom random;
        random.script = {row, 0, 0, 0, 0, 0};
        RainAnimation rain(QStringLiteral("q"), random.source());
        rain.start(kWidth, rows * 12);
        QCOMPARE(rain.drop(0).row, row);
        RecordingCanvas canvas;
        rain.tick(canvas);
        // A drop erases its tail before it draws, so the first entry is the tail of drop 0.
        QCOMPARE(canvas.ops.first(), (Op{'e', 0, tail, QChar(), {}}));
    }

    void slowDropsMoveEverySpeedthStep()
    {
        ScriptedRandom random;
        random.script = {10, 2, 0, 10, 1, 0}; // speeds 3 and 2
        RainAnimation rain(QStringLiteral("q"), random.source());
        rain.start(kWidth, kHeight);
        QList<int> rows3, rows2;
        for (int step = 0; step < 7; ++step) {
            RecordingCanvas canvas;
            rain.tick(canvas);
            rows3.append(rain.drop(0).row);
            rows2.append(rain.drop(1).row);
            // Six entries are erase, dim cell and head for two drops. Both start at row 10, so
            // there is always a row above for the dim cell.
            QCOMPARE(canvas.ops.size(), 6); // both drops draw at every step
        }
        // A drop moves when the step number divides evenly by its speed, and step 0 does so for
        // both. Speed 3 moves at steps 0, 3 and 6, speed 2 at 0, 2, 4 and 6.
        QCOMPARE(rows3, (QList<int>{11, 11, 11, 12, 12, 12, 13}));
        QCOMPARE(rows2, (QList<int>{11, 11, 12, 12, 13, 13, 14}));
    }

    void dropPastTheBottomStartsAgainInItsColumn()
    {
        ScriptedRandom random;
        // 3 columns x 10 rows; drop 2 (column 2) starts at the last row, speed 1.
        random.script = {0, 0, 0, 0, 0, 0, 9, 0, 40};
        RainAnimation rain(QStringLiteral("q"), random.source());
        rain.start(24, 120);
        RecordingCanvas canvas;
        rain.tick(canvas);
        rain.tick(canvas);
        // Rows up to rows + 1 are still falling (drawn and clipped by the surface).
        QCOMPARE(rain.drop(2).row, 11);
        // Drops 0 and 1 take the two leading zeros as their characters. A restart asks for speed
        // and brightness but not for a row, because the drop always re-enters at row 0.
        random.script = {0, 0, /* drop 2: character, new speed, new brightness */ 0, 1, 77};
        canvas.ops.clear();
        rain.tick(canvas);
        QCOMPARE(rain.drop(2).row, 0);
        QCOMPARE(rain.drop(2).column, 2);
        QCOMPARE(rain.drop(2).speed, 2);
        QCOMPARE(rain.drop(2).brightness, 77);
        // The drop is drawn at row 11 with its old brightness of 40 first; only then does the move
        // to 12 pass the limit and give it new values.
        QVERIFY(canvas.ops.contains(Op{'d', 2, 11, u'q', RainAnimation::brightColor(40)}));
        QCOMPARE(rain.drop(0).row, 3);
    }

    void startAgainCountsStepsFromZeroButResetKeepsThem()
    {
        ScriptedRandom random;
        RainAnimation rain(QStringLiteral("qrn"), random.source());
        rain.start(80, 120);
        RecordingCanvas canvas;
        rain.tick(canvas);
        rain.tick(canvas);
        rain.reset();
        // A reset leaves the table at 20 drops, two for each of 10 columns, and does not touch the
        // step counter; only start sets it back to 0.
        QCOMPARE(rain.step(), 2);
        QCOMPARE(rain.dropCount(), 20);
        rain.start(80, 120);
        QCOMPARE(rain.step(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRainAnimation)
#include "tst_RainAnimation.moc"
