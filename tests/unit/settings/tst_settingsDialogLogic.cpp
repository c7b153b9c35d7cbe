/*
 * Exercises the settings dialog's logic without a window: cleaning up typed numbers and sound
 * paths, filling the fields from an ini file and the running program's state, and saving. Save
 * reports to an effects interface, and a recorder takes the program's place there, noting each
 * call along with how many keys the file held by then. This lets the tests check the order of
 * writes and effects as well as the final file. The remaining tests cover choices whose stored
 * text is unknown, the growth of the status window, and a file that cannot be written.
 */
#include "core/TolvaneError.h"
#include "settings/IniFile.h"
#include "settings/SettingsDialogLogic.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QtTest>

namespace {

const QString S = QStringLiteral("Settings");

// Records each effect with the keys the file held at that moment, so a test sees
// where in the sequence of writes it happened.
class RecordingEffects final : public SettingsDialog::SaveEffects {
public:
    // The path must be that of the IniFile being saved, because the keys are counted in the file
    // on disk.
    explicit RecordingEffects(const QString &path) : m_path(path) {}

    // Colours are logged in hex without leading zeros, so 0x0000FF00 reads "ff00" and black reads
    // "0".
    void applyLedColors(quint32 on, quint32 off) override
    {
        record(QStringLiteral("colors %1 %2").arg(on, 0, 16).arg(off, 0, 16));
    }
    int statusWindowHeight() const override { return height; }
    // A fixed need of 100 against a starting height of 85 makes the window too short by default,
    // so showing the idle row has to enlarge it.
    int idleRowWindowHeight() const override { return 100; }
    // Keeps the new height too, so later queries and the tests see the result.
    void setStatusWindowHeight(int h) override
    {
        height = h;
        record(QStringLiteral("height %1").arg(h));
    }
    void setScreenSnap(bool on) override { record(QStringLiteral("snap %1").arg(on)); }
    void applyDurations(int work, int idle) override { record(QStringLiteral("durations %1 %2").arg(work).arg(idle)); }
    void refreshStatusWindow() override { record(QStringLiteral("refresh")); }
    void applyQuietTimes() override { record(QStringLiteral("quiet")); }

    // Public so that a test can choose the starting height before it calls save.
    int height = 85;
    QStringList events;

private:
    void record(const QString &what)
    {
        // Opened afresh for every event, so only writes that have already reached the disk are
        // counted. A file that cannot be opened counts as 0 keys.
        QFile file(m_path);
        // Counts equals signs, one for each key line. This holds only while no stored value
        // contains such a sign, so keep them out of the test values.
        const int keys = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(u'=') : 0;
        events << what + QStringLiteral(" after %1 keys").arg(keys);
    }
    QString m_path;
};

// A full set of choices for the save tests. The alert screen and the break ideas are not set here,
// and saveWritesInOrderAndAppliesBetween expects no line for either.
SettingsDialog::Values someValues()
{
    SettingsDialog::Values v;
    v.ledOn = 0x0000FF00;
    v.ledOff = 0x00000000;
    v.workMinutes = 25;
    v.idleMinutes = 4;
    v.sound = QStringLiteral("[No Sound]");
    v.alert = QStringLiteral("Stand up");
    v.showIdleTime = true;
    v.screenSnap = false;
    v.trayNotifications = false;
    v.postponeLimit = 1;
    v.holdForDoNotDisturb = false;
    v.holdForFullScreen = true;
    // The outer blanks are deliberate: the saved line must read "slides, call" without them.
    v.holdForPrograms = QStringLiteral(" slides, call ");
    v.headsUpSeconds = 45;
    v.shortBreakMinutes = 10;
    v.shortBreakSeconds = 25;
    return v;
}

} // namespace

// Holds no members: a test that needs files makes its own TempFolder, so the contents of one
// test's files cannot affect another.
class TestSettingsDialogLogic : public QObject {
    Q_OBJECT

private slots:
    void spinValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "20" << 20;
        QTest::newRow("blanks") << " 7 " << 7;
        // Results lie between 1 and 999, so zero and negative numbers rise to 1. Letters and empty
        // text end at 1 too.
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-5" << 1;
        QTest::newRow("above") << "1000" << 999;
        // Too many digits for an int, yet it must count as too large and give 999, not as
        // unreadable, which would give 1.
        QTest::newRow("huge") << "99999999999999" << 999;
        QTest::newRow("letters") << "abc" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void spinValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(SettingsDialog::spinValue(text), value);
    }

    // The warning appears only when the work time is strictly shorter than the idle time: 3
    // against 5 warns, 5 against 5 does not.
    void idleWarning_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("idle");
        QTest::addColumn<bool>("warn");
        QTest::newRow("work shorter") << 3 << 5 << true;
        QTest::newRow("equal") << 5 << 5 << false;
        QTest::newRow("work longer") << 20 << 3 << false;
    }
    void idleWarning()
    {
        QFETCH(int, work);
        QFETCH(int, idle);
        QFETCH(bool, warn);
        QCOMPARE(SettingsDialog::idleWarning(work, idle), warn);
    }

    void soundField()
    {
        QCOMPARE(SettingsDialog::soundFieldText(QString()), QStringLiteral("[No Sound]"));
        QCOMPARE(SettingsDialog::soundFieldText(QStringLiteral("  \t")), QStringLiteral("[No Sound]"));
        // Only empty or blank text is replaced by the placeholder. A path with content is kept as
        // typed, including its leading blank.
        QCOMPARE(SettingsDialog::soundFieldText(QStringLiteral(" a.wav")), QStringLiteral(" a.wav"));

        TempFolder folder;
        folder.write(QStringLiteral("a.wav"), "RIFF");
        // A real file with the placeholder's name, needed for the last check of this test.
        folder.write(QStringLiteral("[No Sound]"), "x");
        QVERIFY(SettingsDialog::soundFileExists(folder.file(QStringLiteral("a.wav"))));
        QVERIFY(!SettingsDialog::soundFileExists(folder.file(QStringLiteral("b.wav"))));
        // A folder exists as a path but is not a sound file.
        QVERIFY(!SettingsDialog::soundFileExists(folder.path()));
        // Even a file of that name in the working folder does not make it a sound.
        QDir::setCurrent(folder.path());
        // The relative name now leads to the file written above, so a plain check for existence
        // would say yes. The name itself has to be refused.
        QVERIFY(!SettingsDialog::soundFileExists(QStringLiteral("[No Sound]")));
    }

    void initialValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QString>("quiet"); // postpone limit, do not disturb, full screen, programs
        QTest::addColumn<int>("headsUp");
        QTest::addColumn<QString>("shortBreaks"); // every, length
        const QString program = QStringLiteral("/opt/t/break.wav");
        // Empty bytes stand for no file at all. The sound then falls back to break.wav in the
        // program folder, and the default alert passes through the translator, which shows as the
        // "de:" prefix.
        QTest::newRow("no file") << QByteArray() << program << "de:BREAK TIME !" << false << false << true << "2 1 1 " << 30 << "0 20";
        // Blank texts must give the same fields as missing keys.
        QTest::newRow("blank sound, blank alert")
            << QByteArray("[Settings]\nSound=   \nAlert=\n") << program << "de:BREAK TIME !" << false << false << true
            << "2 1 1 " << 30 << "0 20";
        // A stored alert is shown as it is, without the translator's prefix. ShowIdleTime=OFF
        // gives true because any text that is not blank turns that switch on.
        QTest::newRow("stored values")
            << QByteArray("[Settings]\nSound=[No Sound]\nAlert=Go\nShowIdleTime=OFF\nScreenSnap=ON\nTrayNotifications=OFF\n"
                          "PostponeLimit=0\nHoldForDoNotDisturb=OFF\nHoldForFullScreen=OFF\nHoldForPrograms=slides\n"
                          "HeadsUpSeconds=0\nShortBreakMinutes=15\nShortBreakSeconds=40\n")
            << "[No Sound]" << "Go" << true << true << false << "0 0 0 slides" << 0 << "15 40";
        // Lower-case "on" leaves snapping off, and lower-case "off" leaves the tray and do not
        // disturb switches on. The numbers are pulled into range: 12 to 9, 900 to 300, 500 to 120
        // and 1 to 5.
        QTest::newRow("switches by their own rules")
            << QByteArray("[Settings]\nShowIdleTime=\nScreenSnap=on\nTrayNotifications=off\nPostponeLimit=12\n"
                          "HoldForDoNotDisturb=off\nHeadsUpSeconds=900\nShortBreakMinutes=500\nShortBreakSeconds=1\n")
            << program << "de:BREAK TIME !" << false << false << true << "9 1 1 " << 300 << "120 5";
    }
    void initialValues()
    {
        QFETCH(QByteArray, file);
        TempFolder folder;
        if (!file.isEmpty())
            folder.write(QStringLiteral("settings.ini"), file);
        const IniFile ini(folder.file(QStringLiteral("settings.ini")));
        // The running values 30 and 4 differ from the ini defaults of 20 and 3, so a value taken
        // from the wrong source would show up.
        const auto v = SettingsDialog::initialValues(ini, 30, 4, 0x00E5E5D5, 0x00050505, QStringLiteral("/opt/t"),
                                                     [](const QString &t) -> QString { return QStringLiteral("de:") + t; });
        QTEST(v.sound, "sound");
        QTEST(v.alert, "alert");
        QTEST(v.showIdleTime, "idle");
        QTEST(v.screenSnap, "snap");
        QTEST(v.trayNotifications, "tray");
        // The programs text is inserted last, so a percent marker inside it could not be filled by
        // a later arg call. When it is empty the result ends in a blank, as in "2 1 1 ".
        QTEST(QStringLiteral("%1 %2 %3 %4").arg(v.postponeLimit).arg(int(v.holdForDoNotDisturb))
                  .arg(int(v.holdForFullScreen)).arg(v.holdForPrograms), "quiet");
        QTEST(v.headsUpSeconds, "headsUp");
        QTEST(QStringLiteral("%1 %2").arg(v.shortBreakMinutes).arg(v.shortBreakSeconds), "shortBreaks");
        // Durations and colours are the running program's, whatever the file says.
        QCOMPARE(v.workMinutes, 30);
        QCOMPARE(v.idleMinutes, 4);
        QCOMPARE(v.ledOn, 0x00E5E5D5u);
    }

    void saveWritesInOrderAndAppliesBetween()
    {
        TempFolder folder;
        IniFile ini(folder.file(QStringLiteral("settings.ini")));
        RecordingEffects effects(ini.path());
        SettingsDialog::save(ini, someValues(), effects);

        // The last entry is empty because the file ends with a line break. Turning snapping off is
        // stored as an empty value, but turning the tray messages off is stored as "OFF".
        QCOMPARE(QString::fromUtf8(folder.read(QStringLiteral("settings.ini"))).split(QStringLiteral("\r\n")),
                 QStringList({QStringLiteral("[Settings]"), QStringLiteral("7SegmentOn=clLime"),
                              QStringLiteral("7SegmentOff=clBlack"), QStringLiteral("Minutes=25"),
                              QStringLiteral("IdleMinutes=4"), QStringLiteral("Sound=[No Sound]"),
                              QStringLiteral("Alert=Stand up"), QStringLiteral("ShowIdleTime=ON"),
                              QStringLiteral("ScreenSnap="), QStringLiteral("TrayNotifications=OFF"),
                              QStringLiteral("PostponeLimit=1"), QStringLiteral("HoldForDoNotDisturb=OFF"),
                              QStringLiteral("HoldForFullScreen=ON"), QStringLiteral("HoldForPrograms=slides, call"),
                              QStringLiteral("HeadsUpSeconds=45"), QStringLiteral("ShortBreakMinutes=10"),
                              QStringLiteral("ShortBreakSeconds=25"), QString()}));
        // The counts fix where each effect falls. Colours apply once both colour keys are written,
        // and the window grows after the sixth key, Alert, just before ShowIdleTime is stored.
        // Quiet times, durations and the refresh wait until all 16 keys are in the file.
        QCOMPARE(effects.events, QStringList({QStringLiteral("colors ff00 0 after 2 keys"),
                                              QStringLiteral("height 100 after 6 keys"),
                                              QStringLiteral("snap 0 after 8 keys"),
                                              QStringLiteral("quiet after 16 keys"),
                                              QStringLiteral("durations 25 4 after 16 keys"),
                                              QStringLiteral("refresh after 16 keys")}));
    }

    // The dialog shows a stored text it does not know as the default, and Save leaves
    // that text alone unless another choice was made.
    void choicesKeepTextsTheyDoNotKnow_data()
    {
        using Where = Settings::AlertScreen;
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Where>("shownScreen");
        QTest::addColumn<bool>("shownIdeas");
        QTest::addColumn<Where>("savedScreen");
        QTest::addColumn<bool>("savedIdeas");
        QTest::addColumn<QString>("stored"); // AlertScreen and BreakIdeas after Save
        QTest::newRow("absent, defaults kept") << QByteArray() << Where::Pointer << true << Where::Pointer << true
                                               << "<none> <none>";
        QTest::newRow("absent, both changed") << QByteArray() << Where::Pointer << true << Where::All << false
                                              << "all OFF";
        // "left" is shown as Pointer and "off" as on. Saving those same choices must leave the two
        // texts as they were.
        QTest::newRow("unknown texts, untouched")
            << QByteArray("[Settings]\nAlertScreen=left\nBreakIdeas=off\n") << Where::Pointer << true << Where::Pointer
            << true << "left off";
        QTest::newRow("unknown texts, changed")
            << QByteArray("[Settings]\nAlertScreen=left\nBreakIdeas=off\n") << Where::Pointer << true << Where::Primary
            << false << "primary OFF";
        // Going back to a default is still a change from what was shown, so the words are written
        // out and the keys are not dropped.
        QTest::newRow("known texts, back to the defaults")
            << QByteArray("[Settings]\nAlertScreen=primary\nBreakIdeas=OFF\n") << Where::Primary << false
            << Where::Pointer << true << "pointer ON";
    }
    void choicesKeepTextsTheyDoNotKnow()
    {
        QFETCH(QByteArray, file);
        QFETCH(Settings::AlertScreen, savedScreen);
        QFETCH(bool, savedIdeas);
        TempFolder folder;
        if (!file.isEmpty())
            folder.write(QStringLiteral("settings.ini"), file);
        IniFile ini(folder.file(QStringLiteral("settings.ini")));
        SettingsDialog::Values v = SettingsDialog::initialValues(ini, 20, 3, 0, 0, folder.path(), {});
        // What the dialog shows is checked before the choices are replaced, since the same object
        // is then passed on to save.
        QTEST(v.alertScreen, "shownScreen");
        QTEST(v.breakIdeas, "shownIdeas");
        v.alertScreen = savedScreen;
        v.breakIdeas = savedIdeas;
        RecordingEffects effects(ini.path());
        SettingsDialog::save(ini, v, effects);
        // The fallback text tells a missing key from one stored with an empty value.
        const auto stored = [&ini](const QString &key) { return ini.ReadString(S, key, QStringLiteral("<none>")); };
        // QTEST needs exactly the column's type, and the QString wrapper guarantees it even where
        // string concatenation yields a builder expression.
        QTEST(QString(stored(QStringLiteral("AlertScreen")) + u' ' + stored(QStringLiteral("BreakIdeas"))), "stored");
    }

    void idleRowGrowsOnlyAShortWindow_data()
    {
        QTest::addColumn<bool>("showIdle");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("after");
        QTest::newRow("short, idle row on") << true << 85 << 100;
        // The window is only ever raised to the needed height: 85 becomes 100, but 120 is not
        // shrunk to it.
        QTest::newRow("tall enough") << true << 120 << 120;
        QTest::newRow("idle row off") << false << 85 << 85;
    }
    void idleRowGrowsOnlyAShortWindow()
    {
        QFETCH(bool, showIdle);
        QFETCH(int, height);
        TempFolder folder;
        IniFile ini(folder.file(QStringLiteral("settings.ini")));
        RecordingEffects effects(ini.path());
        effects.height = height;
        SettingsDialog::Values v = someValues();
        v.showIdleTime = showIdle;
        SettingsDialog::save(ini, v, effects);
        QTEST(effects.height, "after");
        // With the row off the key must exist and be empty. The "?" fallback would appear if it
        // had not been written.
        QCOMPARE(ini.ReadString(S, QStringLiteral("ShowIdleTime"), QStringLiteral("?")),
                 showIdle ? QStringLiteral("ON") : QString());
    }

    // Save writes before it applies, so a refused first write must leave the program without a
    // single effect and the file with its old value.
    void refusedWriteStopsSave()
    {
        TempFolder folder;
        folder.write(QStringLiteral("settings.ini"), "[Settings]\r\nMinutes=20\r\n");
        IniFile ini(folder.file(QStringLiteral("settings.ini")));
        QFile::setPermissions(ini.path(), QFileDevice::ReadOwner);
        RecordingEffects effects(ini.path());
        // Stays empty if save does not throw, and the message comparison below then fails.
        QString error;
        try {
            SettingsDialog::save(ini, someValues(), effects);
        } catch (const TolvaneError &e) {
            error = e.message();
        }
        QCOMPARE(error, QStringLiteral("Unable to write to ") + ini.path());
        QVERIFY(effects.events.isEmpty());
        // Still the stored 20 and not the 25 from someValues, so the refused save did not change
        // what the ini object returns.
        QCOMPARE(ini.ReadInteger(S, QStringLiteral("Minutes"), 0), 20);
    }
};

// A core application is enough here, because the recorder stands where the real windows would be.
QTEST_GUILESS_MAIN(TestSettingsDialogLogic)
#include "tst_settingsDialogLogic.moc"
