/*
 * Checks which sound an alert ends up making and how the elapsed time is written. playAlertSound
 * gets the raw setting and a set of outputs: one player for a chosen file, one for the default
 * file, and a beep as the last resort. Two separate fake players and a beep counter show which
 * route was taken, and the returned choice must agree with them.
 */
#include "alert/AlertCountdown.h"
#include "alert/AlertSound.h"
#include "support/FakeSoundPlayer.h"

#include <QTest>

// The enum is a test data column, which needs it registered as a meta type. The macro specialises
// a template, so it stands at global scope.
Q_DECLARE_METATYPE(AlertSoundChoice)

class TestAlertSound : public QObject {
    Q_OBJECT

private slots:
    void choosesSound_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("mediaFails");
        QTest::addColumn<bool>("defaultFails");
        QTest::addColumn<AlertSoundChoice>("choice");
        QTest::addColumn<QStringList>("mediaPlayed");
        QTest::addColumn<QStringList>("defaultPlayed");
        QTest::addColumn<int>("beeps");

        const QStringList none;
        const QStringList chime{QStringLiteral("/opt/tolvane/break.wav")};
        QTest::newRow("no sound") << "[No Sound]" << false << false << AlertSoundChoice::Silent << none << none << 0;
        // The silent marker is matched exactly. The media player is set to fail, so the beep
        // proves that the text was tried as a file name and not taken as silence.
        QTest::newRow("no sound, other case is a file name")
            << "[no sound]" << true << false << AlertSoundChoice::Beep << none << none << 1;
        QTest::newRow("no sound with a blank is a file name")
            << " [No Sound]" << true << false << AlertSoundChoice::Beep << none << none << 1;
        QTest::newRow("chosen mp3 goes untrimmed")
            << " /music/bell.mp3 " << false << false << AlertSoundChoice::ChosenFile
            << QStringList{" /music/bell.mp3 "} << none << 0;
        // A chosen file that fails goes straight to the beep. The default player would have worked
        // here, yet it must not be asked.
        QTest::newRow("chosen file missing") << "/music/gone.wav" << true << false << AlertSoundChoice::Beep << none
                                             << none << 1;
        QTest::newRow("missing key") << "" << false << false << AlertSoundChoice::DefaultFile << none << chime << 0;
        // Blanks and control characters alone count as an empty setting, although a setting with
        // other text in it is used untrimmed.
        QTest::newRow("blanks and controls") << " \t\r\n " << false << false << AlertSoundChoice::DefaultFile << none
                                             << chime << 0;
        QTest::newRow("default file missing") << "" << false << true << AlertSoundChoice::Beep << none << none << 1;
    }

    void choosesSound()
    {
        QFETCH(QString, setting);
        QFETCH(bool, mediaFails);
        QFETCH(bool, defaultFails);
        QFETCH(AlertSoundChoice, choice);
        QFETCH(QStringList, mediaPlayed);
        QFETCH(QStringList, defaultPlayed);
        QFETCH(int, beeps);

        FakeSoundPlayer media;
        media.failAll = mediaFails;
        FakeSoundPlayer fallback;
        fallback.failAll = defaultFails;
        int beeped = 0;
        const AlertSoundOutputs outputs{&media, &fallback, QStringLiteral("/opt/tolvane/break.wav"), [&] { ++beeped; }};

        QCOMPARE(playAlertSound(setting, outputs), choice);
        QCOMPARE(media.played, mediaPlayed);
        QCOMPARE(fallback.played, defaultPlayed);
        QCOMPARE(beeped, beeps);
    }

    void missingPlayersStillBeep()
    {
        int beeped = 0;
        // A null player counts as a failed one, for a chosen file and for the default sound alike,
        // so each call gives one beep.
        const AlertSoundOutputs outputs{nullptr, nullptr, QString(), [&] { ++beeped; }};
        QCOMPARE(playAlertSound(QStringLiteral("/music/a.wav"), outputs), AlertSoundChoice::Beep);
        QCOMPARE(playAlertSound(QString(), outputs), AlertSoundChoice::Beep);
        QCOMPARE(beeped, 2);
    }

    void elapsedText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // The text stays empty below ten seconds, so very short times show nothing.
        QTest::newRow("nine seconds: nothing yet") << qint64(9) << QString();
        QTest::newRow("tenth second") << qint64(10) << "00:00:10";
        QTest::newRow("hour minute second") << qint64(3661) << "01:01:01";
        QTest::newRow("last second of the day") << qint64(86399) << "23:59:59";
        QTest::newRow("a full day wraps") << qint64(86400) << "00:00:00";
        // Whole days are dropped: 259210 seconds leave 10 after three times 86400.
        QTest::newRow("three days and ten seconds") << qint64(3 * 86400 + 10) << "00:00:10";
    }

    void elapsedText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        // The leading colons are needed because the test slot of the same name hides the free
        // function inside this class.
        QCOMPARE(::elapsedText(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestAlertSound)
#include "test_alert_sound.moc"
