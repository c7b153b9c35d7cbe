#include "alert/AlertSound.h"
#include "alert/ProcessSoundPlayer.h"
#include "support/StandIn.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

// The player behind the alert: each sound in a helper process beside the program,
// the default beep whenever that sound cannot be played to its end.
class TestProcessSoundPlayer : public QObject {
    Q_OBJECT

    TempFolder m_dir;

    // The stand-in helper does what the sound file's name says and notes its
    // arguments; a hanging one holds a lock in the folder while it runs.
    QString standIn() const
    {
        setStandInActions({u"note-args="_qs + m_dir.file(u"args.txt"_qs), u"hang?hold="_qs + m_dir.path(),
                           u"hang?sleep=600"_qs, u"fail?exit=1"_qs, u"crash?crash"_qs, u"exit=0"_qs});
        return standInProgram();
    }

    // A file of that name that is no program.
    QString notAProgram(const QString &name) const
    {
        m_dir.write(name, "not a program\n");
        QFile::setPermissions(m_dir.file(name), QFile::ReadOwner | QFile::WriteOwner);
        return m_dir.file(name);
    }

    QString sound(const QString &name) const
    {
        // The content is never played. The file only has to exist, because the script goes by its
        // name.
        m_dir.write(name, "RIFF");
        return m_dir.file(name);
    }

    // Starting, killing and reaping a process can take seconds on a loaded machine;
    // the waits end as soon as it has happened.
    static constexpr int ProcessWaitMs = 30000;

    static int helpersAlive(const ProcessSoundPlayer &player)
    {
        // A finished QProcess still counts until it is deleted, so zero means that the player has
        // cleaned up as well as stopped.
        return static_cast<int>(player.findChildren<QProcess *>().size());
    }

private slots:
    void beepsExactlyWhenTheSoundFails_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("beeps");
        QTest::newRow("played to its end") << "fake" << "chime.wav" << 0;
        QTest::newRow("helper exits non-zero") << "fake" << "fail.wav" << 1;
        QTest::newRow("helper crashes") << "fake" << "crash.wav" << 1;
        QTest::newRow("helper missing") << "missing" << "chime.wav" << 1;
        QTest::newRow("helper not executable") << "not executable" << "chime.wav" << 1;
        // The script would exit with 0 for this name, so the beep can only come from noticing the
        // absent file beforehand.
        QTest::newRow("sound file missing") << "fake" << "" << 1;
    }

    void beepsExactlyWhenTheSoundFails()
    {
        QFETCH(QString, helper);
        QFETCH(QString, file);
        QFETCH(int, beeps);
        QString program = standIn();
        if (helper == u"missing")
            program = m_dir.file(QStringLiteral("gone/tolvane-sound"));
        else if (helper == u"not executable")
            program = notAProgram(QStringLiteral("plain"));
        const QString path = file.isEmpty() ? m_dir.file(QStringLiteral("gone.wav")) : sound(file);

        int beeped = 0;
        ProcessSoundPlayer player(program, [&] { ++beeped; });
        AlertSoundOutputs outputs;
        outputs.mediaPlayer = &player;
        outputs.beep = [&] { ++beeped; };
        playAlertSound(path, outputs);

        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), ProcessWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(helpersAlive(player), 0, ProcessWaitMs);
        QCOMPARE(beeped, beeps);
    }

    void neverRunsAHelperFromTheCurrentFolder()
    {
        // A program of that name in the current folder must not be started.
        standIn();
        const QString here = m_dir.file(builtProgramName(QString::fromLatin1(SoundHelperName)));
        QFile::remove(here);
        QVERIFY(QFile::copy(standInProgram(), here));
        QFile::remove(m_dir.file(QStringLiteral("args.txt")));
        const QString before = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        int beeped = 0;
        ProcessSoundPlayer player(QString::fromLatin1(SoundHelperName), [&] { ++beeped; });
        AlertSoundOutputs outputs;
        outputs.defaultPlayer = &player;
        outputs.defaultSoundFile = sound(QStringLiteral("chime.wav"));
        outputs.beep = [&] { ++beeped; };
        QCOMPARE(playAlertSound(QString(), outputs), AlertSoundChoice::Beep);
        QDir::setCurrent(before);
        QCOMPARE(helpersAlive(player), 0);
        QVERIFY(!QFile::exists(m_dir.file(QStringLiteral("args.txt"))));
        QCOMPARE(beeped, 1);
    }

    void stopAndANewSoundEndTheHelperWithoutABeep()
    {
        const QString program = standIn();
        QFile::remove(m_dir.file(QStringLiteral("args.txt")));
        int beeped = 0;
        ProcessSoundPlayer player(program, [&] { ++beeped; });

        for (const bool byNewSound : {false, true}) {
            player.PlaySound2(sound(QStringLiteral("hang.wav")));
            QVERIFY(player.isPlaying());
            QTRY_COMPARE_WITH_TIMEOUT(standInsRunning(m_dir.path()).size(), 1, ProcessWaitMs);
            if (byNewSound)
                player.PlaySound2(sound(QStringLiteral("chime.wav")));
            else
                player.stop();
            QVERIFY(player.isPlaying() == byNewSound);
            QTRY_VERIFY_WITH_TIMEOUT(standInsRunning(m_dir.path()).isEmpty(), ProcessWaitMs); // killed and reaped
            QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), ProcessWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(helpersAlive(player), 0, ProcessWaitMs);
        }
        QCOMPARE(beeped, 0);
        // Always the absolute file name as the only argument.
        const QByteArray args = m_dir.read(QStringLiteral("args.txt"));
        QCOMPARE(args, "1|" + m_dir.file(QStringLiteral("hang.wav")).toUtf8() + "\n1|"
                           + m_dir.file(QStringLiteral("hang.wav")).toUtf8() + "\n1|"
                           + m_dir.file(QStringLiteral("chime.wav")).toUtf8() + "\n");
    }
};

QTEST_GUILESS_MAIN(TestProcessSoundPlayer)
#include "test_process_sound_player.moc"
