/*
 * Checks how the stored text of a setting becomes a value and how a value becomes stored text. A
 * table of readers, indexed by ini key, turns each result into a QVariant, so the default test and
 * the row-driven rule test can compare settings of different types in one way. The writer test
 * goes in the other direction and compares the bytes of a whole file, and a last test takes the
 * alert screen through both directions. All tests share one temporary folder and stay apart by
 * using different file names.
 */
#include "settings/Settings.h"
#include "support/TempFolder.h"

#include <QTimeZone>
#include <QtTest>

#include <functional>
#include <map>

namespace {

using Reader = std::function<QVariant(const IniFile &)>;

// Turns a missing number into the text "absent", so that no stored value, not even 0, can be
// mistaken for a key that is not there.
QVariant optionalInt(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant(QStringLiteral("absent"));
}

// Every reader by its key, giving a comparable value.
const std::map<QString, Reader> &readers()
{
    // Built once, on the first call, and handed out by reference afterwards. The keys must match
    // those in noFileGivesDefaults exactly, so a new setting needs an entry in both tables.
    static const std::map<QString, Reader> all = {
        {"Minutes", [](const IniFile &f) { return QVariant(Settings::minutes(f)); }},
        {"IdleMinutes", [](const IniFile &f) { return QVariant(Settings::idleMinutes(f)); }},
        {"7SegmentOn", [](const IniFile &f) { return QVariant(Settings::segmentOnColor(f)); }},
        {"7SegmentOff", [](const IniFile &f) { return QVariant(Settings::segmentOffColor(f)); }},
        {"Sound", [](const IniFile &f) {
             // Two fields are folded into one string so that a single comparison covers both: kind
             // 2 with path /a b/c.wav becomes "2:/a b/c.wav". The number is the enumerator's
             // value, so reordering the kinds changes what the rows must expect.
             const auto s = Settings::sound(f);
             return QVariant(QString::number(int(s.kind)) + u':' + s.path);
         }},
        {"Alert", [](const IniFile &f) { return QVariant(Settings::alertText(f)); }},
        {"ShowIdleTime", [](const IniFile &f) { return QVariant(Settings::showIdleTime(f)); }},
        {"ScreenSnap", [](const IniFile &f) { return QVariant(Settings::screenSnap(f)); }},
        {"TrayNotifications", [](const IniFile &f) { return QVariant(Settings::trayNotifications(f)); }},
        {"StayOnTop", [](const IniFile &f) { return QVariant(Settings::stayOnTop(f)); }},
        {"Height", [](const IniFile &f) { return optionalInt(Settings::height(f)); }},
        {"Width", [](const IniFile &f) { return optionalInt(Settings::width(f)); }},
        {"Left", [](const IniFile &f) { return optionalInt(Settings::left(f)); }},
        {"Top", [](const IniFile &f) { return optionalInt(Settings::top(f)); }},
        {"LanguageFile", [](const IniFile &f) { return QVariant(Settings::languageFile(f)); }},
        {"PausedUntil", [](const IniFile &f) {
             // Converting to UTC first makes equal moments compare equal whatever offset they were
             // stored with. 14:30 at +01:00 comes out as 13:30 with a Z.
             const auto at = Settings::pausedUntil(f);
             return at ? QVariant(at->toUTC().toString(Qt::ISODate)) : QVariant(QStringLiteral("absent"));
         }},
        {"PostponeLimit", [](const IniFile &f) { return QVariant(Settings::postponeLimit(f)); }},
        {"HoldForDoNotDisturb", [](const IniFile &f) { return QVariant(Settings::holdForDoNotDisturb(f)); }},
        {"HoldForFullScreen", [](const IniFile &f) { return QVariant(Settings::holdForFullScreen(f)); }},
        {"HoldForPrograms", [](const IniFile &f) { return QVariant(Settings::holdForPrograms(f)); }},
        {"BreakIdeas", [](const IniFile &f) { return QVariant(Settings::breakIdeas(f)); }},
        {"AlertScreen", [](const IniFile &f) { return QVariant(int(Settings::alertScreen(f))); }},
        {"HeadsUpSeconds", [](const IniFile &f) { return QVariant(Settings::headsUpSeconds(f)); }},
        {"ShortBreakMinutes", [](const IniFile &f) { return QVariant(Settings::shortBreakMinutes(f)); }},
        {"ShortBreakSeconds", [](const IniFile &f) { return QVariant(Settings::shortBreakSeconds(f)); }},
    };
    return all;
}

// Must stay the same text as the literals in optionalInt and the PausedUntil reader, because the
// expected values are compared with what those return.
const QString absent = QStringLiteral("absent");
const QString defaultSound = QStringLiteral("0:");

} // namespace

// Qt Test runs the private slots on one object, and readRules is called once for each row that
// readRules_data adds.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void noFileGivesDefaults();
    void readRules_data();
    void readRules();
    void writersStoreTheirForms();
    void alertScreenReadsBackAsWritten();

private:
    // Lives as long as the test object, so a file written by one slot is still there for the next.
    // A new test needs a file name of its own.
    TempFolder m_folder;
};

// No test writes none.ini, so every reader here meets a missing key and has to fall back on its
// default.
void TestSettings::noFileGivesDefaults()
{
    const IniFile file(m_folder.file("none.ini"));
    const std::map<QString, QVariant> expected = {
        {"Minutes", 20}, {"IdleMinutes", 3}, {"7SegmentOn", 0x00E5E5D5u}, {"7SegmentOff", 0x00050505u},
        {"Sound", defaultSound}, {"Alert", QString()}, {"ShowIdleTime", false}, {"ScreenSnap", false},
        {"TrayNotifications", true}, {"StayOnTop", false}, {"Height", absent}, {"Width", absent},
        {"Left", absent}, {"Top", absent}, {"LanguageFile", QString()}, {"PausedUntil", absent},
        {"PostponeLimit", 2}, {"HoldForDoNotDisturb", true}, {"HoldForFullScreen", true}, {"HoldForPrograms", QString()},
        {"BreakIdeas", true}, {"AlertScreen", int(Settings::AlertScreen::Pointer)},
        {"HeadsUpSeconds", 30}, {"ShortBreakMinutes", 0}, {"ShortBreakSeconds", 20},
    };
    // Equal sizes, together with at() throwing for an unknown key in the loop, prove that both
    // tables hold the same keys. Without this check, an expected value with no reader would go
    // unnoticed.
    QCOMPARE(expected.size(), readers().size());
    for (const auto &[key, reader] : readers())
        QVERIFY2(reader(file) == expected.at(key), qPrintable(key));
}

// A row gives the key, the raw text placed after the equals sign, and the value in the form the
// reader table returns. Similar texts are repeated under different keys on purpose, since the
// switches do not share one rule.
void TestSettings::readRules_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("expected");

    // Hexadecimal is accepted: 0x1E is 16 + 14 = 30.
    QTest::newRow("minutes hex") << "Minutes" << "0x1E" << QVariant(30);
    QTest::newRow("minutes not a number") << "Minutes" << "abc" << QVariant(20);
    // Zero is a readable number, so it is neither replaced by the default of 20 nor raised to a
    // minimum.
    QTest::newRow("minutes zero as stored") << "Minutes" << "0" << QVariant(0);
    QTest::newRow("idle not a number") << "IdleMinutes" << "3.5" << QVariant(3);

    QTest::newRow("colour name any case") << "7SegmentOn" << "clblack" << QVariant(0u);
    QTest::newRow("colour as number") << "7SegmentOff" << "$00000000" << QVariant(0u);
    // An unknown name gives the default of its own key, here the lit colour, and not black.
    QTest::newRow("colour nonsense gives default") << "7SegmentOn" << "pink" << QVariant(0x00E5E5D5u);
    // A system colour keeps its marker byte 0xFF and its index, 15, instead of being resolved to
    // red, green and blue.
    QTest::newRow("system colour") << "7SegmentOff" << "clBtnFace" << QVariant(0xFF00000Fu);

    // Blanks alone count as no sound setting, which gives the same result as a missing key.
    QTest::newRow("sound blank") << "Sound" << "   " << QVariant(defaultSound);
    QTest::newRow("sound none") << "Sound" << "[No Sound]" << QVariant(QStringLiteral("1:"));
    // Blanks around the path are dropped while the one inside it stays.
    QTest::newRow("sound file") << "Sound" << " /a b/c.wav " << QVariant(QStringLiteral("2:/a b/c.wav"));
    QTest::newRow("alert text") << "Alert" << "Rest now" << QVariant(QStringLiteral("Rest now"));

    // This switch is on for any text that is not blank, so even "OFF" turns it on. That is why its
    // writer stores off as an empty value.
    QTest::newRow("idle time OFF still on") << "ShowIdleTime" << "OFF" << QVariant(true);
    QTest::newRow("idle time empty is off") << "ShowIdleTime" << "" << QVariant(false);
    QTest::newRow("idle time blanks are off") << "ShowIdleTime" << "  " << QVariant(false);
    // The quotes do not count as content, so a quoted blank is still blank.
    QTest::newRow("idle time quoted blanks are off") << "ShowIdleTime" << "\" \"" << QVariant(false);
    // ScreenSnap and StayOnTop are on only for the exact text "ON"; other spellings such as "on"
    // or "On" leave them off.
    QTest::newRow("snap ON") << "ScreenSnap" << "ON" << QVariant(true);
    QTest::newRow("snap lower case is off") << "ScreenSnap" << "on" << QVariant(false);
    // The rule is reversed for a switch whose default is on: only the exact "OFF" turns it off,
    // and an empty or lower-case text leaves it on.
    QTest::newRow("tray OFF") << "TrayNotifications" << "OFF" << QVariant(false);
    QTest::newRow("tray lower case off is on") << "TrayNotifications" << "off" << QVariant(true);
    QTest::newRow("tray empty is on") << "TrayNotifications" << "" << QVariant(true);
    QTest::newRow("on top ON") << "StayOnTop" << "ON" << QVariant(true);
    QTest::newRow("on top On is off") << "StayOnTop" << "On" << QVariant(false);

    QTest::newRow("height") << "Height" << "300" << QVariant(300);
    // A key that is present but unreadable gives a number, 85 here, whereas a missing key gives no
    // value at all.
    QTest::newRow("height not a number") << "Height" << "tall" << QVariant(85);
    // An empty value still counts as present, so the result is 265 and not "absent".
    QTest::newRow("width empty") << "Width" << "" << QVariant(265);
    // Positions may be negative and pass through unchanged, unlike sizes.
    QTest::newRow("left negative") << "Left" << "-20" << QVariant(-20);
    QTest::newRow("left not a number") << "Left" << "x" << QVariant(0);
    QTest::newRow("top not a number") << "Top" << "x" << QVariant(0);
    // Values near the integer limits would overflow every sum made with them.
    QTest::newRow("left at int max") << "Left" << "2147483647" << QVariant(32767);
    // Positions are held to -32767 to 32767. A sum such as left plus width then stays at 65534 or
    // less, far inside the range of an int.
    QTest::newRow("top at int min") << "Top" << "-2147483648" << QVariant(-32767);
    QTest::newRow("width at int max") << "Width" << "2147483647" << QVariant(32767);
    // Sizes share the upper limit of 32767 but stop at 0 below.
    QTest::newRow("height negative") << "Height" << "-5" << QVariant(0);

    QTest::newRow("language") << "LanguageFile" << "English.lang.txt" << QVariant(QStringLiteral("English.lang.txt"));

    QTest::newRow("pause end in UTC") << "PausedUntil" << "2026-12-15T13:30:00Z" << QVariant(QStringLiteral("2026-12-15T13:30:00Z"));
    // The blanks around the text are ignored, and 14:30 at one hour ahead of UTC is the moment
    // 13:30 in UTC.
    QTest::newRow("pause end with offset") << "PausedUntil" << " 2026-12-15T14:30:00+01:00 " << QVariant(QStringLiteral("2026-12-15T13:30:00Z"));
    QTest::newRow("pause end garbage") << "PausedUntil" << "tomorrow" << QVariant(absent);
    // A date that does not exist gives no pause; it is not rolled over into March.
    QTest::newRow("pause end impossible date") << "PausedUntil" << "2026-02-30T10:00:00Z" << QVariant(absent);
    QTest::newRow("pause end blank") << "PausedUntil" << "" << QVariant(absent);

    QTest::newRow("postpone limit") << "PostponeLimit" << "4" << QVariant(4);
    QTest::newRow("postpone limit zero") << "PostponeLimit" << "0" << QVariant(0);
    // Readable numbers are pulled to the nearest end of 0 to 9, so this becomes 9 and -3 becomes
    // 0. Text that is no number takes the default of 2 instead.
    QTest::newRow("postpone limit above the range") << "PostponeLimit" << "2147483647" << QVariant(9);
    QTest::newRow("postpone limit negative") << "PostponeLimit" << "-3" << QVariant(0);
    QTest::newRow("postpone limit not a number") << "PostponeLimit" << "often" << QVariant(2);
    // The two hold switches and BreakIdeas follow the same rule as TrayNotifications: on unless
    // the text is exactly "OFF".
    QTest::newRow("do not disturb OFF") << "HoldForDoNotDisturb" << "OFF" << QVariant(false);
    QTest::newRow("do not disturb lower case off is on") << "HoldForDoNotDisturb" << "off" << QVariant(true);
    QTest::newRow("full screen OFF") << "HoldForFullScreen" << "OFF" << QVariant(false);
    QTest::newRow("full screen empty is on") << "HoldForFullScreen" << "" << QVariant(true);
    QTest::newRow("ideas OFF") << "BreakIdeas" << "OFF" << QVariant(false);
    QTest::newRow("ideas lower case off is on") << "BreakIdeas" << "off" << QVariant(true);
    QTest::newRow("screen primary") << "AlertScreen" << "primary" << QVariant(int(Settings::AlertScreen::Primary));
    QTest::newRow("screen all") << "AlertScreen" << "all" << QVariant(int(Settings::AlertScreen::All));
    // An unknown word gives the same screen as a missing key.
    QTest::newRow("screen unknown is the pointer's")
        << "AlertScreen" << "left" << QVariant(int(Settings::AlertScreen::Pointer));
    QTest::newRow("heads-up") << "HeadsUpSeconds" << "45" << QVariant(45);
    QTest::newRow("heads-up zero is off") << "HeadsUpSeconds" << "0" << QVariant(0);
    // The range is 0 to 300, and 0 is kept as a real choice rather than replaced by the default of
    // 30.
    QTest::newRow("heads-up above the range") << "HeadsUpSeconds" << "301" << QVariant(300);
    QTest::newRow("heads-up negative") << "HeadsUpSeconds" << "-1" << QVariant(0);
    QTest::newRow("heads-up not a number") << "HeadsUpSeconds" << "soon" << QVariant(30);
    QTest::newRow("short breaks") << "ShortBreakMinutes" << "15" << QVariant(15);
    // The range is 0 to 120. The default is 0 as well, so negative and unreadable texts both end
    // there.
    QTest::newRow("short breaks above the range") << "ShortBreakMinutes" << "121" << QVariant(120);
    QTest::newRow("short breaks negative: off") << "ShortBreakMinutes" << "-5" << QVariant(0);
    QTest::newRow("short breaks not a number: off") << "ShortBreakMinutes" << "often" << QVariant(0);
    QTest::newRow("short break length") << "ShortBreakSeconds" << "45" << QVariant(45);
    // The lower limit is 5 here, so zero is raised to 5 and does not mean off.
    QTest::newRow("short break length below the range") << "ShortBreakSeconds" << "0" << QVariant(5);
    // A number too big for an int counts as unreadable and gives the default of 20, while 301 can
    // be read and is cut to 300.
    QTest::newRow("short break length past any integer: the default") << "ShortBreakSeconds" << "99999999999" << QVariant(20);
    QTest::newRow("short break length too long") << "ShortBreakSeconds" << "301" << QVariant(300);
    // The list comes back as one string, with its comma and blank untouched.
    QTest::newRow("programs as written") << "HoldForPrograms" << "slides, call" << QVariant(QStringLiteral("slides, call"));
}

// Writes a file with a single key and reads it back through the table, so a row passes through the
// ini parser as well as the setting's own rule.
void TestSettings::readRules()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QVariant, expected);
    // The text goes in without quoting or trimming, because several rows depend on their blanks or
    // quotes reaching the parser.
    m_folder.write("rules.ini", "[Settings]\r\n" + key.toUtf8() + '=' + stored.toUtf8() + "\r\n");
    const QVariant actual = readers().at(key)(IniFile(m_folder.file("rules.ini")));
    QCOMPARE(actual, expected);
}

// Comparing the whole file checks the key order, the line ends and the absence of extra lines
// along with the form of each value. The lines appear in the order in which the keys were first
// written.
void TestSettings::writersStoreTheirForms()
{
    IniFile file(m_folder.file("written.ini"));
    Settings::setSegmentOnColor(file, 0);
    Settings::setSegmentOffColor(file, 0x00050505);
    Settings::setMinutes(file, 25);
    Settings::setIdleMinutes(file, 4);
    Settings::setSound(file, "[No Sound]");
    Settings::setAlertText(file, "BREAK TIME!");
    // Stored as an empty value, since the reader would take the word "OFF" as on.
    Settings::setShowIdleTime(file, false);
    Settings::setScreenSnap(file, true);
    Settings::setTrayNotifications(file, false);
    Settings::setStayOnTop(file, false);
    Settings::setHeight(file, 90);
    Settings::setWidth(file, 270);
    Settings::setLeft(file, -3);
    Settings::setTop(file, 700);
    Settings::setLanguageFile(file, "English.lang.txt");
    // StayOnTop was already written above. Its line must change in place, between
    // TrayNotifications and Height, and not be added again at the end.
    Settings::setStayOnTop(file, true);
    // The offset is in seconds, so 14:30:05 at 3600 is stored as 13:30:05Z. The calls that follow
    // store another moment, clear it and set the first one again; only one line with the last
    // value may remain.
    Settings::setPausedUntil(file, QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5), QTimeZone(3600)));
    Settings::setPausedUntil(file, QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5), QTimeZone(7200)));
    Settings::setPausedUntil(file, std::nullopt);
    Settings::setPausedUntil(file, QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5), QTimeZone(3600)));
    Settings::setPostponeLimit(file, 0);
    Settings::setHoldForDoNotDisturb(file, false);
    Settings::setHoldForFullScreen(file, true);
    Settings::setHoldForPrograms(file, "slides, call");
    Settings::setHeadsUpSeconds(file, 0);
    Settings::setBreakIdeas(file, false);
    Settings::setAlertScreen(file, Settings::AlertScreen::Primary);
    Settings::setShortBreakMinutes(file, 10);
    Settings::setShortBreakSeconds(file, 30);

    // Zero is written by its colour name, while a colour without one becomes a dollar sign and
    // eight hex digits.
    QCOMPARE(m_folder.read("written.ini"), QByteArray("[Settings]\r\n"
                                                      "7SegmentOn=clBlack\r\n"
                                                      "7SegmentOff=$00050505\r\n"
                                                      "Minutes=25\r\n"
                                                      "IdleMinutes=4\r\n"
                                                      "Sound=[No Sound]\r\n"
                                                      "Alert=BREAK TIME!\r\n"
                                                      "ShowIdleTime=\r\n"
                                                      "ScreenSnap=ON\r\n"
                                                      "TrayNotifications=OFF\r\n"
                                                      "StayOnTop=ON\r\n"
                                                      "Height=90\r\n"
                                                      "Width=270\r\n"
                                                      "Left=-3\r\n"
                                                      "Top=700\r\n"
                                                      "LanguageFile=English.lang.txt\r\n"
                                                      "PausedUntil=2026-12-15T13:30:05Z\r\n"
                                                      "PostponeLimit=0\r\n"
                                                      "HoldForDoNotDisturb=OFF\r\n"
                                                      "HoldForFullScreen=ON\r\n"
                                                      "HoldForPrograms=slides, call\r\n"
                                                      "HeadsUpSeconds=0\r\n"
                                                      "BreakIdeas=OFF\r\n"
                                                      "AlertScreen=primary\r\n"
                                                      "ShortBreakMinutes=10\r\n"
                                                      "ShortBreakSeconds=30\r\n"));
    // The same object is read after writing: the empty text must come back as off, and the name
    // clBlack as 0.
    QVERIFY(!Settings::showIdleTime(file));
    QCOMPARE(Settings::segmentOnColor(file), 0u);
}

// Looks at the stored word as well as the value read back. A wrong word for Pointer would
// otherwise pass, because the reader turns unknown words into Pointer.
void TestSettings::alertScreenReadsBackAsWritten()
{
    IniFile file(m_folder.file("screen.ini"));
    const std::pair<Settings::AlertScreen, QString> forms[] = {{Settings::AlertScreen::All, QStringLiteral("all")},
                                                                {Settings::AlertScreen::Pointer, QStringLiteral("pointer")},
                                                                {Settings::AlertScreen::Primary, QStringLiteral("primary")}};
    for (const auto &[where, text] : forms) {
        // All passes write the same key, so each one also shows that the previous word is
        // replaced.
        Settings::setAlertScreen(file, where);
        QCOMPARE(file.ReadString(QStringLiteral("Settings"), QStringLiteral("AlertScreen"), QString()), text);
        QCOMPARE(Settings::alertScreen(file), where);
    }
}

// Supplies main with a core application only, as no window is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
