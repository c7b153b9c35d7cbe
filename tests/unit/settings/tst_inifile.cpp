/*
 * Checks how IniFile reads and changes an ini file, down to the exact bytes on disk. Most tests
 * write a small file into a temporary folder, open it through IniFile, read or write one key, and
 * compare the result with the expected text or with the file's raw bytes. The _data functions
 * supply rows for the test of the same name. Reads after a write go through the same IniFile
 * object, so they also show that the object sees its own change. Failed writes are caught as
 * TolvaneError and compared by message.
 */
#include "core/TolvaneError.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <sys/stat.h>

#include <QtTest>

#include <unistd.h>

namespace {

// Section name passed to IniFile throughout. The file contents spell the header out themselves,
// sometimes in other letter case.
const QString S = QStringLiteral("Settings");

// Runs the action and hands back the message of the TolvaneError it throws, or a null string when
// it returns normally. Other exception types pass through and end the test.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const TolvaneError &e) {
        return e.message();
    }
    return QString();
}

// A literal's bytes, NULs included.
template <std::size_t N>
QByteArray raw(const char (&text)[N])
{
    // N counts the terminating NUL, so it is left off: raw("\0") has N = 2 and gives one byte.
    // Passing the length matters, because a QByteArray built from the pointer alone would stop at
    // the first NUL inside the text.
    return QByteArray(text, N - 1);
}

// Permission bits do not stop root, so those refusals can only be shown as a normal user.
bool permissionsApply()
{
    return geteuid() != 0;
}

} // namespace

// The one object lives through the whole run, so m_folder and the files in it are shared by the
// tests. Each test therefore uses file names of its own, and the rows of one test overwrite the
// same file.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void valueExists_data();
    void valueExists();
    void missingFileGivesDefaults();
    void longValuesAreCut();

    void writeReplacesInPlace_data();
    void writeReplacesInPlace();
    void writeCreatesFileAndSection();
    void lineBreaksInValueStayOnOneLine();
    void storedValueIsNotRewritten();
    void garbageFileSurvivesWrite();
    void randomFilesKeepOtherValues();

    void windows1252FileIsRead();
    void windows1252FileKeepsUntouchedLines_data();
    void windows1252FileKeepsUntouchedLines();
    void unicodeFilesKeepTheirEncoding_data();
    void unicodeFilesKeepTheirEncoding();

    void refusedWrites_data();
    void refusedWrites();

private:
    TempFolder m_folder;
};

// The expected text DEF is the default that readString() passes, so such a row says the key was
// not found. A key that is present but empty must give an empty string instead.
void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("[Settings]\r\nAlert=Hello\r\n") << "Alert" << "Hello";
    QTest::newRow("names ignore case") << QByteArray("[sEtTiNgS]\nALERT=x\n") << "alert" << "x";
    QTest::newRow("blanks trimmed") << QByteArray("[Settings]\n  Alert \t=  a b \t\n") << "Alert" << "a b";
    QTest::newRow("double quotes") << QByteArray("[Settings]\nAlert=\" a \"\n") << "Alert" << " a ";
    QTest::newRow("single quotes") << QByteArray("[Settings]\nAlert='x'\n") << "Alert" << "x";
    QTest::newRow("mixed quotes kept") << QByteArray("[Settings]\nAlert=\"x'\n") << "Alert" << "\"x'";
    // A single character is both the first and the last one, so a check of the two ends alone
    // would take it for a quoted pair. It must come back unchanged.
    QTest::newRow("lone quote kept") << QByteArray("[Settings]\nAlert=\"\n") << "Alert" << "\"";
    QTest::newRow("equals in value") << QByteArray("[Settings]\nAlert=a=b\n") << "Alert" << "a=b";
    QTest::newRow("empty value") << QByteArray("[Settings]\nAlert=\n") << "Alert" << "";
    // The two keys differ in case and still count as the same name. Writing follows the same rule
    // and updates the first one.
    QTest::newRow("first duplicate wins") << QByteArray("[Settings]\nAlert=1\nalert=2\n") << "Alert" << "1";
    QTest::newRow("key before any header") << QByteArray("Alert=no\n[Settings]\n") << "Alert" << "DEF";
    QTest::newRow("other section") << QByteArray("[Other]\nAlert=no\n[Settings]\nX=1\n") << "Alert" << "DEF";
    QTest::newRow("after other section") << QByteArray("[Settings]\n[Other]\nAlert=no\n") << "Alert" << "DEF";
    QTest::newRow("indented header") << QByteArray("  [Settings]  \nAlert=y\n") << "Alert" << "y";
    QTest::newRow("CR-only endings") << QByteArray("[Other]\rAlert=no\r[Settings]\rAlert=cr\r") << "Alert" << "cr";
    QTest::newRow("no final newline") << QByteArray("[Settings]\r\nAlert=end") << "Alert" << "end";
    QTest::newRow("line without equals") << QByteArray("[Settings]\nAlert\n") << "Alert" << "DEF";
    // NULs are ordinary characters in names and values: the odd key must not end the parsing, and
    // the value comes back with all three characters. raw() is needed to get the bytes past the
    // first NUL into the row.
    QTest::newRow("NUL bytes") << raw("[Settings]\nA\0x=1\nAlert=v\0w\n") << "Alert" << QStringLiteral("v") + QChar(0) + u'w';
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    m_folder.write("r.ini", content);
    IniFile ini(m_folder.file("r.ini"));
    QCOMPARE(ini.ReadString(S, key, "DEF"), expected);
}

// Values go into the file unquoted and untrimmed, exactly as the row gives them. The default has
// to stay equal to the -77 passed in readInteger(), and no row may use it as a real result, or a
// refused number would look like a parsed one.
void TestIniFile::readInteger_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    const int def = -77;
    QTest::newRow("decimal") << "20" << 20;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("blanks and quotes") << "  '42' " << 42;
    QTest::newRow("0x") << "0x1E" << 30;
    QTest::newRow("0X lower digits") << "0X1e" << 30;
    QTest::newRow("dollar") << "$1F" << 31;
    // Eight hex digits fill 32 bits, and the pattern is taken as a signed int: $FFFFFFFF is
    // 4294967295 unsigned and -1 signed. One digit more, as in $100000000, needs 33 bits and gives
    // the default.
    QTest::newRow("hex is a 32-bit pattern") << "$FFFFFFFF" << -1;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Spelled as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied to the literal afterwards.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("too large") << "2147483648" << def;
    QTest::newRow("hex too large") << "$100000000" << def;
    QTest::newRow("letters") << "abc" << def;
    QTest::newRow("trailing letters") << "12abc" << def;
    QTest::newRow("empty") << "" << def;
    QTest::newRow("plus sign") << "+5" << def;
    QTest::newRow("minus only") << "-" << def;
    QTest::newRow("prefix only") << "0x" << def;
    QTest::newRow("negative hex") << "-$10" << def;
    QTest::newRow("inner blank") << "1 2" << def;
    // U+0663 is a digit in Unicode's eyes, so a parser that asks for Unicode digits would read 3.
    // Only ASCII digits count here.
    QTest::newRow("non-ASCII digits") << QStringLiteral("\u0663") << def;
    QTest::newRow("fraction") << "1.5" << def;
}

void TestIniFile::readInteger()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    m_folder.write("i.ini", "[Settings]\nMinutes=" + value.toUtf8() + "\n");
    IniFile ini(m_folder.file("i.ini"));
    QCOMPARE(ini.ReadInteger(S, "Minutes", -77), expected);
}

void TestIniFile::valueExists_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("with value") << QByteArray("[Settings]\nLeft=3\n") << true;
    // Existence depends on the key's line being there, not on it holding text.
    QTest::newRow("empty value") << QByteArray("[settings]\nleft=\n") << true;
    QTest::newRow("absent") << QByteArray("[Settings]\nTop=3\n") << false;
    QTest::newRow("other section") << QByteArray("[Other]\nLeft=3\n") << false;
    QTest::newRow("before header") << QByteArray("Left=3\n[Settings]\n") << false;
}

void TestIniFile::valueExists()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    m_folder.write("e.ini", content);
    QCOMPARE(IniFile(m_folder.file("e.ini")).ValueExists(S, "Left"), exists);
}

void TestIniFile::missingFileGivesDefaults()
{
    const IniFile ini(m_folder.file("absent.ini"));
    QCOMPARE(ini.ReadString(S, "Alert", "d"), QStringLiteral("d"));
    QCOMPARE(ini.ReadInteger(S, "Minutes", 20), 20);
    QVERIFY(!ini.ValueExists(S, "Minutes"));
    // Asking for values must not create the file as a side effect.
    QVERIFY(!QFile::exists(ini.path()));
}

// Reading returns at most 2047 characters, but the limit applies to the returned text and not to
// the file. Writing another key must therefore carry the full 100000-character line over, not the
// cut text.
void TestIniFile::longValuesAreCut()
{
    const QByteArray longValue(100000, 'x');
    m_folder.write("long.ini", "[Settings]\r\nAlert=" + longValue + "\r\nMinutes=" + longValue + "\r\n");
    IniFile ini(m_folder.file("long.ini"));
    QCOMPARE(ini.ReadString(S, "Alert", ""), QString(2047, u'x'));
    // A long run of letters is no number, so the default comes back.
    QCOMPARE(ini.ReadInteger(S, "Minutes", 5), 5);

    ini.WriteInteger(S, "Minutes", 9);
    QCOMPARE(ini.ReadInteger(S, "Minutes", 5), 9);
    QVERIFY2(m_folder.read("long.ini").contains(QByteArray("Alert=" + longValue + "\r\n")), "a long line is kept whole");
}

// Each expected result is the original with one small replacement, which shows that mixed line
// endings, comments, duplicates and the Minutes key of [Other] are left alone.
void TestIniFile::writeReplacesInPlace_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // Comments, another section, every line-ending style, a blank line and no final newline.
    const QByteArray head = "; written by hand\r\n"
                            "Orphan=1\n"
                            "[Other]\r"
                            "Minutes=99\r\n"
                            "[Settings]\n"
                            "  minutes = 20 \r\n"
                            "# note\r"
                            "Alert=hi\n"
                            "alert=second\r\n"
                            "\r\n";
    const QByteArray tail = "[Last]\r\n"
                            "X=1";
    // What stands up to and including the equals sign is kept, with its indent and lower-case
    // spelling. The blanks around the old value go: "  minutes = 20 " becomes "  minutes =30".
    QTest::newRow("replace keeps key spelling and ending")
        << "Minutes" << "30" << QByteArray(head).replace("  minutes = 20 \r\n", "  minutes =30\r\n") + tail;
    // Reading returns the first duplicate, so changing the second would leave the new value
    // unseen.
    QTest::newRow("first duplicate is the one updated")
        << "ALERT" << "new" << QByteArray(head).replace("Alert=hi\n", "Alert=new\n") + tail;
    QTest::newRow("empty value keeps the key")
        << "Alert" << "" << QByteArray(head).replace("Alert=hi\n", "Alert=\n") + tail;
    // The key goes behind alert=second and before the blank line, so the gap in front of [Last]
    // survives.
    QTest::newRow("new key after last line of its section")
        << "Top" << "7" << QByteArray(head).replace("alert=second\r\n", "alert=second\r\nTop=7\r\n") + tail;
}

void TestIniFile::writeReplacesInPlace()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    // Must stay byte for byte the same as head plus tail in writeReplacesInPlace_data(), since the
    // expected results are built from those.
    const QByteArray original = "; written by hand\r\nOrphan=1\n[Other]\rMinutes=99\r\n[Settings]\n"
                                "  minutes = 20 \r\n# note\rAlert=hi\nalert=second\r\n\r\n[Last]\r\nX=1";
    m_folder.write("w.ini", original);
    IniFile ini(m_folder.file("w.ini"));
    ini.WriteString(S, key, value);
    QCOMPARE(m_folder.read("w.ini"), expected);
    QCOMPARE(ini.ReadString(S, key, "DEF"), value);
}

void TestIniFile::writeCreatesFileAndSection()
{
    IniFile fresh(m_folder.file("new.ini"));
    fresh.WriteInteger(S, "Minutes", 25);
    // U+2615 becomes the three bytes E2 98 95: a new file is written as UTF-8, without a byte
    // order mark.
    fresh.WriteString(S, "Alert", QStringLiteral("Pause \u2615"));
    QCOMPARE(m_folder.read("new.ini"), QByteArray("[Settings]\r\nMinutes=25\r\nAlert=Pause \xE2\x98\x95\r\n"));

    // The last line has no line break. One must be added first, or the new header would be glued
    // to it as A=1[Settings]. The added lines end in CR LF although the file's own break is a bare
    // LF.
    m_folder.write("other.ini", "[Other]\nA=1");
    IniFile other(m_folder.file("other.ini"));
    other.WriteString(S, "StayOnTop", "ON");
    QCOMPARE(m_folder.read("other.ini"), QByteArray("[Other]\nA=1\r\n[Settings]\r\nStayOnTop=ON\r\n"));

    m_folder.write("header.ini", "[Settings]");
    IniFile header(m_folder.file("header.ini"));
    header.WriteInteger(S, "Left", -4);
    QCOMPARE(m_folder.read("header.ini"), QByteArray("[Settings]\r\nLeft=-4\r\n"));
}

// Rewriting means a new file (atomic rename) and a wait for the disk: a value that
// is already there must leave the file as it is.
void TestIniFile::storedValueIsNotRewritten()
{
    m_folder.write("same.ini", "[Settings]\r\nLeft=10\r\n");
    const QString path = m_folder.file("same.ini");
    // The inode number serves as the file's identity. It changes when a new file is renamed over
    // the old one, even if name, size and content stay the same.
    const auto inode = [&path] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    IniFile ini(path);
    ini.WriteInteger(S, "Left", 10);
    QCOMPARE(inode(), before);
    ini.WriteInteger(S, "Left", 11);
    // Proves that the comparison above can fail at all: with a rename the old file still exists
    // while its replacement is made, so the two cannot share a number.
    QVERIFY(inode() != before);
    QCOMPARE(m_folder.read("same.ini"), QByteArray("[Settings]\r\nLeft=11\r\n"));
}

// Written as it stands, this value would add a Minutes key and an [Other] section. Each break
// turns into one blank, and CR LF counts as a single break, hence one blank after the a.
void TestIniFile::lineBreaksInValueStayOnOneLine()
{
    IniFile ini(m_folder.file("breaks.ini"));
    ini.WriteString(S, "Alert", "a\r\nMinutes=1\n[Other]\rb");
    QCOMPARE(ini.ReadString(S, "Alert", ""), QStringLiteral("a Minutes=1 [Other] b"));
    QVERIFY(!ini.ValueExists(S, "Minutes"));
}

void TestIniFile::garbageFileSurvivesWrite()
{
    // 167 is odd, so 256 steps in a row yield each byte value once, and 4096 steps do so sixteen
    // times. The content is the same on each run and includes NUL, CR and LF.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 167 + 13) % 256));
    // Adds near-headers, a line with an empty key and a very long last line without a line break.
    // With no [Settings] section to be found, the write has to append, which is why the old bytes
    // can be checked as a prefix.
    garbage += raw("\0[Settings\0]\n=\n[\n]]=[\n") + QByteArray(100000, '\xFF');
    m_folder.write("garbage.ini", garbage);
    IniFile ini(m_folder.file("garbage.ini"));
    QCOMPARE(ini.ReadString(S, "Minutes", "d"), QStringLiteral("d"));
    QVERIFY(!ini.ValueExists(S, "Minutes"));

    ini.WriteInteger(S, "Minutes", 12);
    QCOMPARE(ini.ReadInteger(S, "Minutes", 0), 12);
    QVERIFY2(m_folder.read("garbage.ini").startsWith(garbage), "garbage lines are kept byte for byte");
}

// Files stitched from fragments that mix sections, duplicates, line-ending styles,
// BOMs and code-page bytes: a write must change the written key and nothing else.
void TestIniFile::randomFilesKeepOtherValues()
{
    const QList<QByteArray> fragments = {
        "[Settings]", "[settings]", "[Other]", "Alert=Caf\xE9", "alert=\xC3\xA9t\xC3\xA9", "Sound=  'x' ",
        "Minutes=7", "Top", "=", "; Top=1", "Left=\x80\x9F\xFF", "\xEF\xBB\xBF", "\xE2\x82\xAC", "",
        "Top=\"\"", raw("\0"),
    };
    // The empty ending joins a fragment to the next one: "Minutes=7" and "Top" become the single
    // line Minutes=7Top.
    const QList<QByteArray> endings = {"\r\n", "\n", "\r", ""};
    const QStringList keys = {"Alert", "Sound", "Minutes", "Top", "Left"};
    // The last entry is converted from UTF-8 and is the one letter U+00E9. The list mixes text
    // that fits Windows-1252 with U+266B, which does not.
    const QStringList values = {"1", "", QStringLiteral("\u00E9\u20AC"), QStringLiteral("\u266B"), "\xC3\xA9"};
    // A fixed seed builds the same 300 files on each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 300; ++round) {
        QByteArray content;
        // Gives 0 to 11 fragments, so an empty file is among the possible cases.
        for (int i = random.bounded(12); i > 0; --i)
            content += fragments.at(random.bounded(fragments.size())) + endings.at(random.bounded(endings.size()));
        m_folder.write("random.ini", content);
        IniFile ini(m_folder.file("random.ini"));
        QHash<QString, QString> before;
        // Read before the write as the reference for the comparison. The default tells a missing
        // key from one with an empty value, as no fragment contains it.
        for (const QString &key : keys)
            before[key] = ini.ReadString(S, key, "<none>");

        const QString key = keys.at(random.bounded(keys.size()));
        const QString value = values.at(random.bounded(values.size()));
        ini.WriteString(S, key, value);

        // Percent encoding makes the content printable and keeps a NUL from cutting the failure
        // message short.
        const QByteArray context = content.toPercentEncoding();
        for (const QString &other : keys) {
            const QString expected = other.compare(key, Qt::CaseInsensitive) == 0 ? value : before[other];
            QVERIFY2(ini.ReadString(S, other, "<none>") == expected, context.constData());
        }
    }
}

void TestIniFile::windows1252FileIsRead()
{
    // Byte E9 is the accented e, 80 the euro sign, and 93 and 94 the curly quotes. The last three
    // would be control codes in Latin-1, so this tells the two code pages apart.
    m_folder.write("cp.ini", "[Settings]\r\nAlert=Caf\xE9 \x80 \x93ok\x94\r\n");
    IniFile ini(m_folder.file("cp.ini"));
    QCOMPARE(ini.ReadString(S, "Alert", ""), QStringLiteral("Caf\u00E9 \u20AC \u201Cok\u201D"));
    // A stray byte on one line leaves the UTF-8 of the others as it is.
    m_folder.write("mixed.ini", QByteArray("[Settings]\r\nAlert=Caf\xC3\xA9\r\nLeft=2\0\x01\xFF\r\n", 36));
    IniFile mixed(m_folder.file("mixed.ini"));
    QCOMPARE(mixed.ReadString(S, "Alert", ""), QStringLiteral("Caf\u00E9"));
}

// Encoding is settled line by line: untouched lines keep their bytes, while the written line uses
// the code page where the text fits and reads back the same, and UTF-8 otherwise.
void TestIniFile::windows1252FileKeepsUntouchedLines_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("other line keeps its code-page bytes")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\nMinutes=1\r\n") << "Minutes" << "2"
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\nMinutes=2\r\n");
    QTest::newRow("new text that fits is written in the code page")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\n") << "Sound" << QStringLiteral("/m\u00FCsic/\u20AC.wav")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\nSound=/m\xFCsic/\x80.wav\r\n");
    QTest::newRow("text outside the code page is a UTF-8 line, the others stay")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\n") << "Sound" << QStringLiteral("/\u266B.wav")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\nSound=/\xE2\x99\xAB.wav\r\n");
    // Each line reads on its own: a UTF-8 line keeps its text and its bytes once the
    // last byte that was not UTF-8 is gone.
    QTest::newRow("edit that removes the only code-page byte")
        << QByteArray("[Settings]\r\nLanguageFile=\xC3\xA9\r\nAlert=Caf\xE9\r\n") << "Alert" << "Cafe"
        << QByteArray("[Settings]\r\nLanguageFile=\xC3\xA9\r\nAlert=Cafe\r\n");
    // The literal holds a NUL, so its length is given by hand and must be updated with the text:
    // 12 + 11 + 13 + 11 = 47 bytes. The next row's result adds the 7 bytes of Top=5 and its line
    // end, which makes 54.
    QTest::newRow("a stray byte in a UTF-8 file")
        << QByteArray("[Settings]\r\nMinutes=7\r\nAlert=Caf\xC3\xA9\r\nLeft=2\0\x01\xFF\r\n", 47) << "Left"
        << "40" << QByteArray("[Settings]\r\nMinutes=7\r\nAlert=Caf\xC3\xA9\r\nLeft=40\r\n");
    QTest::newRow("a stray byte, a key added")
        << QByteArray("[Settings]\r\nMinutes=7\r\nAlert=Caf\xC3\xA9\r\nLeft=2\0\x01\xFF\r\n", 47) << "Top"
        << "5"
        << QByteArray("[Settings]\r\nMinutes=7\r\nAlert=Caf\xC3\xA9\r\nLeft=2\0\x01\xFF\r\nTop=5\r\n", 54);
    // New text that would read back otherwise ("\u00C3\u00A9" in the code page is UTF-8 "é").
    QTest::newRow("code-page bytes that would read as UTF-8 are written as UTF-8")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\n") << "Sound" << QStringLiteral("\u00C3\u00A9")
        << QByteArray("[Settings]\r\nAlert=Caf\xE9\r\nSound=\xC3\x83\xC2\xA9\r\n");
}

void TestIniFile::windows1252FileKeepsUntouchedLines()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    m_folder.write("cpw.ini", original);
    IniFile ini(m_folder.file("cpw.ini"));
    // Keys that should read the same before and after the write, less the one being written. A key
    // the row's file lacks reads as empty both times.
    QStringList others{QStringLiteral("Alert"), QStringLiteral("LanguageFile")};
    others.removeAll(key);
    QStringList before;
    for (const QString &other : others)
        before << ini.ReadString(S, other, "");
    ini.WriteString(S, key, value);
    QCOMPARE(m_folder.read("cpw.ini"), expected);
    QCOMPARE(ini.ReadString(S, key, ""), value);
    for (qsizetype i = 0; i < others.size(); ++i)
        QCOMPARE(ini.ReadString(S, others.at(i), ""), before.at(i));
}

void TestIniFile::unicodeFilesKeepTheirEncoding_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF[Settings]\r\nAlert=\xC3\xA9\r\n")
        << QByteArray("\xEF\xBB\xBF[Settings]\r\nAlert=\xC3\xA9\r\nMinutes=5\r\n");
    // Each character takes two bytes, low byte first, and raw() keeps the final NUL that is the
    // high byte of the last one. In \0005 the escape ends after three octal digits, giving a NUL
    // and then the digit 5; \05 would be a single control character.
    QTest::newRow("UTF-16 LE with BOM")
        << raw("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0A\0=\0\xE9\0\n\0")
        << raw("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0A\0=\0\xE9\0\n\0M\0i\0n\0u\0t\0e\0s\0=\0005\0\r\0\n\0");
}

void TestIniFile::unicodeFilesKeepTheirEncoding()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, expected);
    m_folder.write("u.ini", original);
    IniFile ini(m_folder.file("u.ini"));
    ini.WriteInteger(S, "Minutes", 5);
    QCOMPARE(m_folder.read("u.ini"), expected);
    QCOMPARE(ini.ReadInteger(S, "Minutes", 0), 5);
}

// The setup word selects a branch in refusedWrites(); "notdir" has no branch by that name and
// lands in the final else. Rows marked true rest on permission bits and are skipped for root.
void TestIniFile::refusedWrites_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("needsPermissions");
    QTest::newRow("read-only file") << "file" << true;
    QTest::newRow("unreadable file") << "unreadable" << true;
    QTest::newRow("read-only folder") << "folder" << true;
    QTest::newRow("missing folder") << "missing" << false;
    QTest::newRow("folder is a file") << "notdir" << false;
    QTest::newRow("file is a folder") << "isdir" << false;
}

void TestIniFile::refusedWrites()
{
    QFETCH(QString, setup);
    QFETCH(bool, needsPermissions);
    if (needsPermissions && !permissionsApply())
        QSKIP("permission bits do not apply to root");

    const QByteArray original = "[Settings]\r\nMinutes=20\r\n";
    // A folder per row instead of the shared one, so that the count of files at the end sees
    // nothing from other tests or rows.
    TempFolder folder;
    QString path = folder.file("settings.ini");
    QFile::Permissions restore = {};
    QString restorePath;
    if (setup == "file" || setup == "unreadable") {
        folder.write("settings.ini", original);
        restorePath = path;
        restore = QFile::permissions(path);
        // With write permission alone the old content cannot be read. The write has to be refused
        // then, since replacing the file without knowing its content would lose the other lines.
        QFile::setPermissions(path, setup == "file" ? QFile::ReadOwner : QFile::WriteOwner);
    } else if (setup == "folder") {
        QDir().mkpath(folder.file("ro"));
        path = folder.file("ro/settings.ini");
        restorePath = folder.file("ro");
        restore = QFile::permissions(restorePath);
        // Read and execute still allow looking names up in the folder, but no file can be created
        // or renamed there.
        QFile::setPermissions(restorePath, QFile::ReadOwner | QFile::ExeOwner);
    } else if (setup == "missing") {
        path = folder.file("nowhere/settings.ini");
    } else if (setup == "isdir") {
        QDir().mkpath(path);
    } else {
        folder.write("plain", "x");
        path = folder.file("plain/settings.ini");
    }

    IniFile ini(path);
    const QString error = errorOf([&] { ini.WriteInteger(S, "Minutes", 30); });
    // Comes before the checks, because they read the file again and because a failing check leaves
    // the function at once, which would leave the permissions changed.
    if (!restorePath.isEmpty())
        QFile::setPermissions(restorePath, restore);

    // Had the write gone through without an exception, the error would be empty and differ here.
    QCOMPARE(error, QStringLiteral("Unable to write to ") + path);
    // The two cases with an existing file must still hold the old 20. In the others there is
    // nothing to read, so the default -1 comes back.
    QCOMPARE(ini.ReadInteger(S, "Minutes", -1), setup == "file" || setup == "unreadable" ? 20 : -1);
    if (setup == "file" || setup == "unreadable")
        QCOMPARE(folder.read("settings.ini"), original);
    else if (setup == "isdir")
        QVERIFY(QFileInfo(path).isDir());
    else
        QVERIFY(!QFileInfo::exists(path));
    // Looks for temporary files left by the failed write, hidden ones included, whose names
    // contain "settings". The 1 is settings.ini itself; a folder of that name is not counted, as
    // the listing takes files alone.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter("settings").size(),
             setup == "file" || setup == "unreadable" ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
