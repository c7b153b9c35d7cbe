/*
 * Plays real files through MediaSoundPlayer: a sound that runs out by itself, one that is stopped,
 * paths that cannot be opened and a file that opens but holds no audio. A failure to open comes
 * out of PlaySound2 as a TolvaneError, while one found later reaches the callback given to the
 * constructor. hasBackend() shows that the back end is there only while a sound needs it.
 */
#include "alert/MediaSoundPlayer.h"
#include "core/TolvaneError.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestMediaSoundPlayer : public QObject {
    Q_OBJECT

    static QString shippedChime()
    {
        return qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/break.wav");
    }

private slots:
    void playsToTheEndAndAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shipped wav") << "wav";
        QTest::newRow("mp3") << "mp3";
    }

    void playsToTheEndAndAgain()
    {
        QFETCH(QString, kind);
        TempFolder dir;
        QString file = shippedChime();
        if (kind == u"mp3") {
            file = dir.file(QStringLiteral("chime.mp3"));
            const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
            // execute() waits for sox and gives its exit code, or a negative value if it cannot
            // start, so a sox without MP3 support skips the row instead of failing it.
            if (sox.isEmpty() || QProcess::execute(sox, {shippedChime(), file}) != 0)
                QSKIP("sox cannot write MP3 here");
        }
        int failures = 0;
        MediaSoundPlayer player([&](const QString &) { ++failures; });
        QVERIFY(!player.hasBackend()); // nothing loaded until a sound is played
        QVERIFY(!player.isPlaying());

        player.PlaySound2(file);
        QTRY_VERIFY(player.isPlaying());
        QTRY_VERIFY(player.position() > 0);
        // The chime is under two seconds: it ends by itself, and the back end goes with it.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 8000);
        QTRY_VERIFY(!player.hasBackend());

        // The same file again starts from the beginning, and stop ends it.
        player.PlaySound2(file);
        QTRY_VERIFY(player.isPlaying());
        player.stop();
        QVERIFY(!player.isPlaying());
        QVERIFY(!player.hasBackend());
        player.close();
        QCOMPARE(failures, 0);
    }

    void refusesWhatCannotBeOpened()
    {
        TempFolder dir;
        MediaSoundPlayer player;
        QVERIFY_THROWS_EXCEPTION(TolvaneError, player.PlaySound2(dir.file(QStringLiteral("gone.wav"))));
        QVERIFY_THROWS_EXCEPTION(TolvaneError, player.PlaySound2(dir.path()));
        QVERIFY_THROWS_EXCEPTION(TolvaneError, player.PlaySound2(QString()));
        QVERIFY(!player.hasBackend());
    }

    void unplayableFileIsReportedLater()
    {
        TempFolder dir;
        // The bytes carry no WAV header, so the file opens and the fault shows only once decoding
        // begins.
        dir.write(QStringLiteral("noise.wav"), QByteArray(4096, 'x'));
        int failures = 0;
        MediaSoundPlayer player([&](const QString &) { ++failures; });
        player.PlaySound2(dir.file(QStringLiteral("noise.wav")));
        QTRY_COMPARE(failures, 1);
        QVERIFY(!player.isPlaying());
        // Gives a second report of the same failure time to arrive before the count is checked
        // again.
        QTest::qWait(200);
        QCOMPARE(failures, 1);
    }
};

QTEST_MAIN(TestMediaSoundPlayer)
#include "test_media_sound_player.moc"
