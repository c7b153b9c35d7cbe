/*
 * Checks the names and paths worked out at start-up when the program file holds no version data.
 * startupValues gets that file, the roaming folder and a writability probe, and each path it
 * returns builds on the data folder chosen from them.
 */
#include "app/ProcessValues.h"
#include "support/TempFolder.h"

#include <QRegularExpression>
#include <QTest>

class TestProcessValues : public QObject {
    Q_OBJECT

private slots:
    // A program file without readable version data still starts under the known
    // names, with an unknown version; the files follow the chosen data folder.
    void unreadableVersionDataKeepsTheKnownNames()
    {
        TempFolder program, roaming;
        program.write(QStringLiteral("tolvane"), "not a program");
        // This also fails the test if the warning never comes, so the fallback cannot happen
        // silently.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tolvane: ")));
        const ProcessValues values = startupValues(program.file(QStringLiteral("tolvane")), roaming.path(),
                                                   [](const QString &) { return false; });
        QCOMPARE(values.ProgramFolder, program.path());
        QCOMPARE(values.CompanyName, KnownCompanyName);
        QCOMPARE(values.ProductName, KnownProductName);
        QCOMPARE(values.AppName, QStringLiteral("QUARNIX - Tolvane"));
        QCOMPARE(values.AppVersion, QStringLiteral("0.0"));
        QCOMPARE(values.DataFolder, roaming.path() + QStringLiteral("/QUARNIX/Tolvane/"));
        // The data folder already ends in a slash, so the file names are simply appended.
        QCOMPARE(values.LogFileName, values.DataFolder + QStringLiteral("Tolvane.log"));
        QCOMPARE(values.SettingsFileName, values.DataFolder + QStringLiteral("settings.ini"));
    }
};

QTEST_MAIN(TestProcessValues)
#include "test_process_values.moc"
