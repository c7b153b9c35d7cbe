#include "app/DataFolder.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

class TestDataFolder : public QObject {
    Q_OBJECT

    static bool probe(const QString &folder) { return Folders::probeWritable(folder, QStringLiteral("chk.tmp")); }

private slots:
    void writableProgramFolderIsUsedAndNoProbeLeft()
    {
        TempFolder program, roaming;
        const QString chosen = DataFolder::choose(program.path(), roaming.path(), QStringLiteral("QUARNIX"),
                                                  QStringLiteral("Tolvane"), &probe);
        // The result ends in a slash, because callers append file names to it directly.
        QCOMPARE(chosen, program.path() + u'/');
        QVERIFY(!QFileInfo::exists(program.file(QStringLiteral("chk.tmp"))));
        // The roaming folders are made only when they are needed, so a portable copy leaves
        // nothing there.
        QVERIFY(!QFileInfo::exists(roaming.file(QStringLiteral("QUARNIX"))));
    }

    // A leftover probe makes the folder count as not writable, like a read-only one.
    void leftoverProbeFallsBackToRoaming()
    {
        TempFolder program, roaming;
        program.write(QStringLiteral("chk.tmp"), "x");
        const QString chosen = DataFolder::choose(program.path(), roaming.path(), QStringLiteral("QUARNIX"),
                                                  QStringLiteral("Tolvane"), &probe);
        QCOMPARE(chosen, roaming.path() + QStringLiteral("/QUARNIX/Tolvane/"));
        QVERIFY(QFileInfo(chosen).isDir());
        // The probe must not delete a file that it did not create itself.
        QVERIFY(QFileInfo::exists(program.file(QStringLiteral("chk.tmp"))));
    }

    // A fresh account: not even the roaming folder itself exists yet.
    void wholeRoamingPathIsCreated()
    {
        TempFolder program, home;
        program.write(QStringLiteral("chk.tmp"), "x");
        const QString roaming = home.path() + QStringLiteral("/.config");
        QStringList reports;
        const QString chosen = DataFolder::choose(program.path(), roaming, QStringLiteral("QUARNIX"),
                                                  QStringLiteral("Tolvane"), &probe,
                                                  [&reports](const Sentence &m) { reports.append(m.english()); });
        QCOMPARE(chosen, roaming + QStringLiteral("/QUARNIX/Tolvane/"));
        QVERIFY(QFileInfo(chosen).isDir());
        QVERIFY(reports.isEmpty());
    }

    void failuresAreReportedOnce_data()
    {
        QTest::addColumn<bool>("noRoaming");
        QTest::newRow("roaming folder cannot be made") << false;
        QTest::newRow("no roaming folder at all") << true;
    }

    void failuresAreReportedOnce()
    {
        QFETCH(bool, noRoaming);
        TempFolder program, home;
        program.write(QStringLiteral("chk.tmp"), "x");
        // A file where a folder should go stops the folder even for an administrator.
        home.write(QStringLiteral("blocked"), "x");
        const QString roaming = noRoaming ? QString() : home.file(QStringLiteral("blocked"));
        QStringList reports;
        const QString chosen = DataFolder::choose(program.path(), roaming, QStringLiteral("QUARNIX"),
                                                  QStringLiteral("Tolvane"), &probe,
                                                  [&reports](const Sentence &m) { reports.append(m.english()); });
        QCOMPARE(reports.size(), 1);
        QVERIFY(chosen.endsWith(u'/'));
        QVERIFY(!chosen.startsWith(QStringLiteral("/QUARNIX")));
        if (noRoaming)
            QCOMPARE(chosen, program.path() + u'/');
        else
            QVERIFY(reports.at(0).contains(roaming));
    }

    // Without HOME and XDG_CONFIG_HOME the account's home still gives the folder.
    void roamingFolderWithoutEnvironment()
    {
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        const QString roaming = Folders::roamingAppData();
        // The environment is put back before the checks, because a failed check leaves the
        // function at once and later tests would run without HOME.
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        // The entry lives in storage owned by the C library and a later lookup may overwrite it,
        // so it is used right away.
        const passwd *entry = ::getpwuid(::getuid());
        QVERIFY(entry && entry->pw_dir);
        QCOMPARE(roaming, QFile::decodeName(entry->pw_dir) + QStringLiteral("/.config"));
    }

    // Even a writable folder (an installed copy run by root) keeps no user's files.
    void installedCopyAlwaysUsesRoaming()
    {
        TempFolder program, roaming;
        const QString chosen = DataFolder::choose(program.path(), roaming.path(), QStringLiteral("QUARNIX"),
                                                  QStringLiteral("Tolvane"),
                                                  DataFolder::programFolderProbe(true, &probe));
        QCOMPARE(chosen, roaming.path() + QStringLiteral("/QUARNIX/Tolvane/"));
        QVERIFY(QDir(program.path()).isEmpty());
        // With false the wrapper passes the probe's own answer on, so the fallback above is due to
        // the flag and not to the folder.
        QVERIFY(DataFolder::programFolderProbe(false, &probe)(program.path()));
    }

    void missingProgramFolderIsNotWritable()
    {
        // A path that does not exist gives a plain false, and the probe does not try to create it.
        QVERIFY(!probe(QStringLiteral("/nonexistent-folder")));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
