#include "engine/TrayToolTip.h"

#include <QTest>

#include <limits>

// QFETCH and addColumn carry cells by meta type, so both non-Qt column types are declared before
// the class uses them.
Q_DECLARE_METATYPE(EngineState)
Q_DECLARE_METATYPE(std::optional<QTime>)

class TestTrayToolTip : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<EngineState>("state");
        QTest::addColumn<qint64>("countdown");
        QTest::addColumn<std::optional<QTime>>("pausedUntil");
        QTest::addColumn<QString>("alertText");
        QTest::addColumn<QString>("tip");
        const std::optional<QTime> none;
        // Turns minutes and seconds into the countdown's unit: S(19, 58) is 1198 seconds, which is
        // 19 full minutes and 58 seconds and so reads as 20.
        const auto S = [](qint64 m, qint64 s) { return m * 60 + s; };
        QTest::newRow("full period") << EngineState::Counting << S(20, 0) << none << QString()
                                     << QStringLiteral("Next break in 20 min");
        QTest::newRow("seconds round up") << EngineState::Counting << S(19, 58) << none << QString()
                                          << QStringLiteral("Next break in 20 min");
        QTest::newRow("one second over") << EngineState::Counting << S(11, 1) << none << QString()
                                         << QStringLiteral("Next break in 12 min");
        QTest::newRow("last seconds say 1") << EngineState::Counting << S(0, 1) << none << QString()
                                            << QStringLiteral("Next break in 1 min");
        // Zero and negative counts are held at 1 minute, so the tip does not show "0 min" or a
        // minus sign.
        QTest::newRow("never 0 min") << EngineState::Counting << qint64(0) << none << QString()
                                     << QStringLiteral("Next break in 1 min");
        QTest::newRow("below zero") << EngineState::Counting << qint64(-5) << none << QString()
                                    << QStringLiteral("Next break in 1 min");
        // The largest qint64 is 153722867280912930 minutes and 7 seconds, so it rounds up to a
        // final 931. Rounding by adding 59 before the division would overflow here.
        QTest::newRow("largest count") << EngineState::Counting << std::numeric_limits<qint64>::max() << none
                                       << QString() << QStringLiteral("Next break in 153722867280912931 min");
        QTest::newRow("before first activity") << EngineState::WaitingForFirstActivity << S(20, 0) << none
                                               << QString() << QStringLiteral("Next break in 20 min");
        QTest::newRow("paused") << EngineState::Disabled << S(5, 0) << none << QString()
                                << QStringLiteral("Breaks off");
        // A pending test alert does not bring the countdown back: without a resume time the tip
        // still says that breaks are off.
        QTest::newRow("paused with test alert") << EngineState::TestPending << qint64(1) << none << QString()
                                                << QStringLiteral("Breaks off");
        QTest::newRow("paused until") << EngineState::Disabled << S(5, 0) << std::optional(QTime(14, 30))
                                      << QString() << QStringLiteral("Paused until 14:30");
        // The hour keeps its leading zero, 07:05 and not 7:05.
        QTest::newRow("paused until morning") << EngineState::Disabled << S(5, 0) << std::optional(QTime(7, 5))
                                              << QString() << QStringLiteral("Paused until 07:05");
        QTest::newRow("alert, own text") << EngineState::AlertShown << qint64(0) << none
                                         << QStringLiteral("Stretch!") << QStringLiteral("Break now: Stretch!");
        // The line break and the indent after it shrink to one blank and the trailing blank goes,
        // which keeps the tip on one line.
        QTest::newRow("alert, lines joined") << EngineState::AlertShown << qint64(0) << none
                                             << QStringLiteral("Walk\n  around ") << QStringLiteral("Break now: Walk around");
        // Text made only of blanks counts as no text, so the built-in one takes its place.
        QTest::newRow("alert, built-in text") << EngineState::AlertShown << qint64(0) << none << QStringLiteral("  ")
                                              << QStringLiteral("Break now: BREAK TIME !");
    }
    void text()
    {
        QFETCH(EngineState, state);
        QFETCH(qint64, countdown);
        QFETCH(std::optional<QTime>, pausedUntil);
        QFETCH(QString, alertText);
        QFETCH(QString, tip);
        // The empty last member means no hold reason, and the empty second argument is a
        // translator without a language, which leaves the English text.
        QCOMPARE(trayToolTip({state, countdown, pausedUntil, alertText, {}}, {}), tip);
    }

    // A held break says why it waits, not what the alert would say.
    void heldSaysWhy()
    {
        const HoldReason fullScreen{QStringLiteral("full-screen"), QStringLiteral("a full-screen window")};
        QCOMPARE(trayToolTip({EngineState::Held, 0, {}, QStringLiteral("Stretch!"), fullScreen}, {}),
                 QStringLiteral("Break waiting: a full-screen window"));
        // The third member is set here but not in the case above; the tip has the same form either
        // way and shows the second string, not the first.
        const HoldReason program{QStringLiteral("programs"), QStringLiteral("slides"), true};
        QCOMPARE(trayToolTip({EngineState::Held, 0, {}, {}, program}, {}), QStringLiteral("Break waiting: slides"));
    }

    // Every text goes through the language, the number after it.
    void translated()
    {
        const auto german = [](const QString &text) {
            if (text == QLatin1String("Breaks off"))
                return QStringLiteral("Pausen aus");
            if (text == QLatin1String("Paused until %1"))
                return QStringLiteral("Pausiert bis %1");
            if (text == QLatin1String("Break now: %1"))
                return QStringLiteral("Pause jetzt: %1");
            // The alert's own built-in text, translated as the alert shows it.
            if (text == QLatin1String("BREAK TIME !"))
                return QStringLiteral("PAUSENZEIT!");
            // Texts without a German entry come back unchanged.
            return text;
        };
        // The minutes count through the language's plural forms.
        const Translator withPlural(german, [](const QString &singular, const QString &, qint64 n) {
            // Answers for the one singular form it knows and gives an empty string for others. The
            // suffix a or b shows which plural branch was taken.
            return singular == QLatin1String("Next break in %n min") ? QStringLiteral("Pause in %1 Min. (%2)").arg(QString::number(n), n == 1 ? QStringLiteral("a") : QStringLiteral("b"))
                                                                    : QString();
        });
        // 700 seconds round up to 12 minutes, so the plural lookup gets n = 12 and ends in b; the
        // 59 seconds below give n = 1 and a.
        QCOMPARE(trayToolTip({EngineState::Counting, 700, {}, {}, {}}, withPlural), QStringLiteral("Pause in 12 Min. (b)"));
        QCOMPARE(trayToolTip({EngineState::Counting, 59, {}, {}, {}}, withPlural), QStringLiteral("Pause in 1 Min. (a)"));
        QCOMPARE(trayToolTip({EngineState::Disabled, 700, {}, {}, {}}, withPlural), QStringLiteral("Pausen aus"));
        QCOMPARE(trayToolTip({EngineState::Disabled, 700, {}, {}, {}}, german), QStringLiteral("Pausen aus"));
        QCOMPARE(trayToolTip({EngineState::Disabled, 700, QTime(9, 0), {}, {}}, german),
                 QStringLiteral("Pausiert bis 09:00"));
        // Two lookups meet here: the empty alert text becomes the built-in one, which is
        // translated by itself and then put into the translated frame.
        QCOMPARE(trayToolTip({EngineState::AlertShown, 0, {}, {}, {}}, german), QStringLiteral("Pause jetzt: PAUSENZEIT!"));
    }
};

QTEST_GUILESS_MAIN(TestTrayToolTip)
#include "tst_trayToolTip.moc"
