#include "app/DataFolder.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestDataFolder : public QObject {
    Q_OBJECT

    static bool probe(const QString &folder) { return Folders::probeWritable(folder, QStringLiteral("chk.tmp")); }

private slots:
    void writableProgramFolderIsUsedAndNoProbeLeft()
    {
        TempFolder program, roaming;
        const QString chosen = DataFolder::choose(program.path(), roaming.path(), QStringLiteral("QUARNIX"),
                                                  QStringLiteral("Tolvane"), &probe);
        QCOMPARE(chosen, program.path() + u'/');
        QVERIFY(!QFileInfo::exists(program.file(QStringLiteral("chk.tmp"))));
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
        QVERIFY(QFileInfo::exists(program.file(QStringLiteral("chk.tmp"))));
    }

    void missingProgramFolderIsNotWritable()
    {
        QVERIFY(!probe(QStringLiteral("/nonexistent-folder")));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
