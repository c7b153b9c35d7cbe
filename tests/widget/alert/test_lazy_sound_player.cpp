/*
 * Runs the sound player once from an empty program folder, where playing throws, and once from the
 * build folder, where a real WAV starts, stops on request and a missing file is refused.
 */
#include "alert/LazySoundPlayer.h"
#include "core/TolvaneError.h"
#include "support/TempFolder.h"

#include <QTest>

// The program's sound module is loaded only from beside the program, on first use.
class TestLazySoundPlayer : public QObject {
    Q_OBJECT

private slots:
    void withoutTheModuleNothingPlaysAndPlayingFails()
    {
        TempFolder emptyProgramFolder;
        LazySoundPlayer player(emptyProgramFolder.path(), nullptr);
        QVERIFY(!player.isPlaying());
        // Nothing has been played yet, so stop and close have to cope with a module that was never
        // loaded; only playing may throw.
        player.stop();
        player.close();
        QVERIFY_THROWS_EXCEPTION(TolvaneError, player.PlaySound2(QStringLiteral("anything.wav")));
    }

    void theModuleBesideTheProgramPlays()
    {
        LazySoundPlayer player(qEnvironmentVariable("TOLVANE_BUILD_DIR"), nullptr);
        player.PlaySound2(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/break.wav"));
        QTRY_VERIFY(player.isPlaying());
        player.stop();
        QVERIFY(!player.isPlaying());
        QVERIFY_THROWS_EXCEPTION(TolvaneError, player.PlaySound2(QStringLiteral("/nonexistent/file.wav")));
    }
};

QTEST_MAIN(TestLazySoundPlayer)
#include "test_lazy_sound_player.moc"
