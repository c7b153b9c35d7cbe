// The identity readers' text rules, and the readers on this machine.
#include "platform/ClientIdentity.h"

#include <QFile>
#include <QTest>

// Most slots feed fixed text to the IdentityText functions, which makes their results the same on
// each machine. Only the last slot calls the real system readers, so it checks the form of the
// answers and not their exact values.
class TestClientIdentity : public QObject {
    Q_OBJECT
private slots:
    void osReleaseValue_data();
    void osReleaseValue();
    void osDescription_data();
    void osDescription();
    void localeName_data();
    void localeName();
    void machineGuid_data();
    void machineGuid();
    void systemReadersNeverSendTheRawMachineId();
};

void TestClientIdentity::osReleaseValue_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("value");
    QTest::newRow("double quotes") << u"NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"_qs
                                   << u"Debian GNU/Linux 12 (bookworm)"_qs;
    // Inside single quotes a backslash is an ordinary character. The doubled one is C++ spelling;
    // file and result each hold one.
    QTest::newRow("single quotes keep backslash") << u"PRETTY_NAME='A \\ B'"_qs << u"A \\ B"_qs;
    // Inside double quotes a backslash escapes the quote after it, so the value does not end at
    // the inner quote.
    QTest::newRow("escaped quote") << u"PRETTY_NAME=\"Say \\\"hi\\\"\""_qs << u"Say \"hi\""_qs;
    QTest::newRow("bare") << u"PRETTY_NAME=Arch"_qs << u"Arch"_qs;
    // The key has to match right up to the equals sign; a mere prefix match would return "no"
    // here.
    QTest::newRow("longer key not taken") << u"PRETTY_NAME_X=no\n"_qs << QString();
    QTest::newRow("missing") << u"NAME=x"_qs << QString();
}

void TestClientIdentity::osReleaseValue()
{
    QFETCH(QString, file);
    QFETCH(QString, value);
    QCOMPARE(IdentityText::osReleaseValue(file, u"PRETTY_NAME"), value);
}

void TestClientIdentity::osDescription_data()
{
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("text");
    // The first two numbers of the release form the version and the third the build:
    // 6.1.0-18-amd64 gives 6.1 and 0, and the rest is dropped.
    QTest::newRow("Debian amd64") << u"Debian GNU/Linux 12 (bookworm)"_qs << u"6.1.0-18-amd64"_qs << u"x86_64"_qs
                                  << u"Debian GNU/Linux 12 (bookworm) (Version 6.1, Build 0, 64-bit Edition)"_qs;
    QTest::newRow("32-bit ARM") << u"Raspbian"_qs << u"5.15.84-v7+"_qs << u"armv7l"_qs
                                << u"Raspbian (Version 5.15, Build 84, 32-bit Edition)"_qs;
    // Missing parts get defaults: no name becomes Linux, and no third number becomes build 0.
    QTest::newRow("no name, short release") << QString() << u"6.8"_qs << u"aarch64"_qs
                                            << u"Linux (Version 6.8, Build 0, 64-bit Edition)"_qs;
    // CR and LF are removed, not replaced, so a name cannot start a new line in the text. A
    // release without numbers counts as 0.0, build 0.
    QTest::newRow("line break in name") << u"Evil\r\nos=x"_qs << u"x"_qs << u"i686"_qs
                                        << u"Evilos=x (Version 0.0, Build 0, 32-bit Edition)"_qs;
}

void TestClientIdentity::osDescription()
{
    QFETCH(QString, pretty);
    QFETCH(QString, release);
    QFETCH(QString, machine);
    QFETCH(QString, text);
    QCOMPARE(IdentityText::osDescription(pretty, release, machine), text);
}

void TestClientIdentity::localeName_data()
{
    QTest::addColumn<QString>("posix");
    QTest::addColumn<QString>("name");
    QTest::newRow("full") << u"de_DE.UTF-8"_qs << u"de-DE"_qs;
    QTest::newRow("modifier") << u"sr_RS@latin"_qs << u"sr-RS"_qs;
    QTest::newRow("territory kept") << u"de_AT"_qs << u"de-AT"_qs;
    // A language without a territory gets a default one, since the result is expected to hold both
    // parts.
    QTest::newRow("language alone") << u"tr"_qs << u"tr-TR"_qs;
    QTest::newRow("C") << u"C"_qs << u"en-US"_qs;
    QTest::newRow("C.UTF-8") << u"C.UTF-8"_qs << u"en-US"_qs;
    QTest::newRow("POSIX") << u"POSIX"_qs << u"en-US"_qs;
    QTest::newRow("empty") << QString() << u"en-US"_qs;
    // An unknown language is replaced as a whole; qq-ZZ is not passed through.
    QTest::newRow("unknown") << u"qq_ZZ"_qs << u"en-US"_qs;
}

void TestClientIdentity::localeName()
{
    QFETCH(QString, posix);
    QFETCH(QString, name);
    QCOMPARE(IdentityText::localeName(posix), name);
}

void TestClientIdentity::machineGuid_data()
{
    QTest::addColumn<QByteArray>("machineId");
    QTest::addColumn<QString>("guid");
    // Worked out independently with Python's hmac module.
    QTest::newRow("known id") << QByteArray("0123456789abcdef0123456789abcdef\n")
                              << u"3642076c-2549-410c-9234-ec8696d1da1e"_qs;
    // Differs from the row above in letter case and in the missing line break, yet gives the same
    // GUID, so both must be evened out before the hash is taken.
    QTest::newRow("upper-case hex is the same id") << QByteArray("0123456789ABCDEF0123456789ABCDEF")
                                                   << u"3642076c-2549-410c-9234-ec8696d1da1e"_qs;
    // From here on the input is no usable id of 32 hex digits. The result is empty and not a hash,
    // because machines sharing such a placeholder would otherwise share a GUID.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("uninitialized") << QByteArray("uninitialized\n") << QString();
    QTest::newRow("all zero") << QByteArray(32, '0') << QString();
    QTest::newRow("too short") << QByteArray("0123456789abcdef") << QString();
}

void TestClientIdentity::machineGuid()
{
    QFETCH(QByteArray, machineId);
    QFETCH(QString, guid);
    QCOMPARE(IdentityText::appSpecificMachineGuid(machineId), guid);
}

void TestClientIdentity::systemReadersNeverSendTheRawMachineId()
{
    const ClientIdentity &id = systemIdentity();
    QVERIFY(!id.ReadUserName().isEmpty());
    QVERIFY(!id.ReadComputerName().isEmpty());
    QVERIFY(id.OsDescription().contains(u" (Version "_qs));
    QVERIFY(id.UserLocaleName().contains(u'-'));
    QFile file(u"/etc/machine-id"_qs);
    // QSKIP leaves the function, but the reader checks above have already run by then.
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("no /etc/machine-id here");
    const QByteArray raw = file.readAll().trimmed();
    const QString guid = id.ReadMachineGuid();
    // Ties the system reader to the pure function, so the known values in the machineGuid table
    // vouch for it too.
    QCOMPARE(guid, IdentityText::appSpecificMachineGuid(raw));
    QString plain = guid;
    // The raw id has no dashes. With them left in, the two strings could never be equal and the
    // next check would prove nothing.
    plain.remove(u'-');
    // An empty id is let through, because its GUID is empty as well and the two would compare
    // equal.
    QVERIFY(raw.isEmpty() || plain.compare(QString::fromLatin1(raw), Qt::CaseInsensitive) != 0);
}

QTEST_APPLESS_MAIN(TestClientIdentity)
#include "tst_ClientIdentity.moc"
