/*
 * Tests reading version strings and numbers from ELF files, first from the built program and then
 * from files made with the fixtures. A typical test builds a blob, wraps it in an ELF file, writes
 * that to a temporary folder and reads it back through GetEXEVersionData, which fills a record
 * passed by reference. Failure tests start with a record whose fields all hold a known text and
 * require it to be unchanged after the error. The last test cuts the file at each length and
 * scatters random bytes over it.
 */
#include "VersionFixtures.h"

#include "app/versioninfo/VersionInfo.h"
#include "core/TolvaneError.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

Q_DECLARE_METATYPE(ElfClass)
Q_DECLARE_METATYPE(ByteOrder)

namespace {

// A record with every field set, to see which ones a call changes.
TEXEVersionData sentinel()
{
    TEXEVersionData d;
    for (QString *f : {&d.CompanyName, &d.FileDescription, &d.FileVersion, &d.InternalName, &d.LegalCopyright,
                       &d.LegalTrademarks, &d.OriginalFileName, &d.ProductName, &d.ProductVersion, &d.Comments,
                       &d.PrivateBuild, &d.SpecialBuild})
        *f = QStringLiteral("before");
    return d;
}

// Returns the fields in the order of fullTable(), so that both lists can be compared by position.
// A change of order in one place needs the same change in the other.
QStringList fieldsOf(const TEXEVersionData &d)
{
    return {d.CompanyName,      d.FileDescription, d.FileVersion,    d.InternalName,
            d.LegalCopyright,   d.LegalTrademarks, d.OriginalFileName, d.ProductName,
            d.ProductVersion,   d.Comments,        d.PrivateBuild,   d.SpecialBuild};
}

QStringList expectedFields(const QString &prefix = {})
{
    QStringList out;
    // The expected texts come from the fixture that also fills the files, so the two cannot drift
    // apart.
    for (const auto &[name, text] : fullTable("040904E4", prefix.toUtf8()).strings)
        out << QString::fromUtf8(text);
    return out;
}

} // namespace

class TestVersionInfo : public QObject {
    Q_OBJECT

private slots:
    void readsTheProgramsOwnVersionData()
    {
        const QString program = qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/tolvane");
        // Stops with the path in the message when the program has not been built or the
        // environment variable is not set.
        QVERIFY2(QFile::exists(program), qPrintable(program));

        TEXEVersionData data;
        GetEXEVersionData(program, data);
        QCOMPARE(data.CompanyName, QStringLiteral("QUARNIX"));
        QCOMPARE(data.ProductName, QStringLiteral("Tolvane"));
        QCOMPARE(data.LegalCopyright, QStringLiteral("Copyright (C) QUARNIX"));
        QCOMPARE(data.OriginalFileName, QStringLiteral("tolvane"));
        for (const QString &field : fieldsOf(data))
            QVERIFY(!field.isEmpty());

        // The project's version, as the build gives it.
        const QStringList release = QStringLiteral(TOLVANE_PROJECT_VERSION).split(u'.');
        // Must come before the parts are used: with fewer than four, release[3] would be outside
        // the list.
        QCOMPARE(release.size(), 4);
        const FixedFileVersion version = GetEXEFixedFileVersion(program);
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // commas between the braces.
        QCOMPARE(version, (FixedFileVersion{release[0].toUShort(), release[1].toUShort(), release[2].toUShort(),
                                            release[3].toUShort()}));
        QCOMPARE(version.majorMinor(), release[0] + u'.' + release[1]);
        // The strings and the numbers come from the same project version.
        QCOMPARE(data.FileVersion, version.text());
        QCOMPARE(data.ProductVersion, version.text());
    }

    void readsEveryFileLayout_data()
    {
        QTest::addColumn<ElfClass>("elfClass");
        QTest::addColumn<ByteOrder>("order");
        QTest::newRow("64-bit little endian") << ElfClass::Bits64 << ByteOrder::Little;
        QTest::newRow("32-bit little endian") << ElfClass::Bits32 << ByteOrder::Little;
        QTest::newRow("64-bit big endian") << ElfClass::Bits64 << ByteOrder::Big;
        QTest::newRow("32-bit big endian") << ElfClass::Bits32 << ByteOrder::Big;
    }

    void readsEveryFileLayout()
    {
        QFETCH(ElfClass, elfClass);
        QFETCH(ByteOrder, order);
        VersionFixture fixture;
        // 513 is 0x0201, so reading it in the wrong byte order would give 0x0102 = 258. 65535 is
        // the largest value a 16-bit part can hold.
        fixture.version = {1, 2, 513, 65535};
        fixture.tables = {fullTable()};
        TempFolder dir;
        dir.write(QStringLiteral("prog"),
                  elfFile({{".data", "xyz"}, {".tolvane_version", versionBlob(fixture)}, {".bss", "", 8}}, elfClass,
                          order));

        TEXEVersionData data;
        GetEXEVersionData(dir.file(QStringLiteral("prog")), data);
        QCOMPARE(fieldsOf(data), expectedFields());
        QCOMPARE(GetEXEFixedFileVersion(dir.file(QStringLiteral("prog"))), fixture.version);
    }

    void readsOnlyTheFirstTranslation()
    {
        // The first translation's table is found by its key, not by its place.
        VersionFixture fixture;
        // Language and code page together form the key in hexadecimal: 0x0407 and 0x04E4 give
        // 040704E4, the table listed second below. Picking the first table would return the
        // English texts.
        fixture.translations = QList<QPair<quint16, quint16>>{{0x0407, 0x04E4}, {0x0409, 0x04E4}};
        fixture.tables = {fullTable("040904E4", "English "), fullTable("040704E4", "German ")};
        TempFolder dir;
        dir.write(QStringLiteral("prog"), elfWithVersion(versionBlob(fixture)));

        TEXEVersionData data;
        GetEXEVersionData(dir.file(QStringLiteral("prog")), data);
        QCOMPARE(fieldsOf(data), expectedFields(QStringLiteral("German ")));
    }

    void missingStringLeavesItsFieldAsItWas()
    {
        VersionFixture fixture;
        StringTableFixture table = fullTable();
        table.strings.removeIf([](const auto &s) { return s.first == "Comments"; });
        fixture.tables = {table};
        TempFolder dir;
        dir.write(QStringLiteral("prog"), elfWithVersion(versionBlob(fixture)));

        TEXEVersionData data;
        GetEXEVersionData(dir.file(QStringLiteral("prog")), data);
        // A missing string is no error, and the other eleven fields are still filled.
        QVERIFY(data.Comments.isEmpty());
        QStringList expected = expectedFields();
        // Position 9 is Comments in the order of fieldsOf().
        expected[9].clear();
        QCOMPARE(fieldsOf(data), expected);

        // The same read again with a text already in the field: it must survive, which shows that
        // the field is left alone and not cleared.
        data.Comments = QStringLiteral("kept");
        GetEXEVersionData(dir.file(QStringLiteral("prog")), data);
        QCOMPARE(data.Comments, QStringLiteral("kept"));
    }

    void failsClearlyAndFillsNothing_data()
    {
        QTest::addColumn<bool>("createFile");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        VersionFixture good;
        good.tables = {fullTable()};
        const QByteArray goodFile = elfWithVersion(versionBlob(good));

        VersionFixture noTable = good;
        // No translation node at all, as opposed to the empty one below. Both must end in the same
        // message.
        noTable.translations.reset();
        VersionFixture emptyTable = good;
        emptyTable.translations = QList<QPair<quint16, quint16>>{};

        QByteArray oddClass = goodFile;
        // Byte 4 of the header gives the word size, 1 for 32 bits and 2 for 64, so 7 is neither.
        oddClass[4] = 7;
        QByteArray noSectionHeaders = goodFile;
        // Zeroes the 8-byte offset of the section headers at 0x28. A file without section headers
        // counts as one without version data, not as a damaged one.
        noSectionHeaders.replace(0x28, 8, QByteArray(8, '\0'));
        QByteArray overlongNode = versionBlob(good);
        overlongNode[0] = char(0xFF); // the root claims more bytes than there are

        QTest::newRow("missing file") << false << QByteArray() << "Cannot read";
        QTest::newRow("empty file") << true << QByteArray() << "is not an ELF file";
        QTest::newRow("text file") << true << QByteArray("CompanyName=QUARNIX\n") << "is not an ELF file";
        QTest::newRow("unknown ELF class") << true << oddClass << "unknown kind";
        // The 64-bit header takes 64 bytes. The first 40 still contain the ELF mark, so the file
        // is recognised and then found too short.
        QTest::newRow("cut inside the header") << true << goodFile.left(40) << "truncated";
        // The header is complete here, but the section headers it points to lie behind the cut.
        QTest::newRow("cut before the section headers") << true << goodFile.left(goodFile.size() / 2) << "truncated";
        QTest::newRow("no version section") << true << elfFile({{".text", "code"}}) << "carries no version data";
        QTest::newRow("no section headers") << true << noSectionHeaders << "carries no version data";
        QTest::newRow("no translation table") << true << elfWithVersion(versionBlob(noTable))
                                              << "has no translation table";
        QTest::newRow("empty translation table") << true << elfWithVersion(versionBlob(emptyTable))
                                                 << "has no translation table";
        QTest::newRow("section of other data") << true << elfWithVersion("Tolvane 5.7") << "is damaged";
        QTest::newRow("node longer than the data") << true << elfWithVersion(overlongNode) << "is damaged";
    }

    void failsClearlyAndFillsNothing()
    {
        QFETCH(bool, createFile);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TempFolder dir;
        const QString path = dir.file(QStringLiteral("prog"));
        // Without this step the path names a file that does not exist, which is the first row's
        // case.
        if (createFile)
            dir.write(QStringLiteral("prog"), bytes);

        TEXEVersionData data = sentinel();
        try {
            GetEXEVersionData(path, data);
            // Reached only when the call returns normally. The macro records the failure and
            // leaves the test function.
            QFAIL("no error raised");
        } catch (const TolvaneError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // The message must also name the file, so that a user can tell which one could not be
            // read.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
        // Compares all twelve fields, so a record filled halfway before the error is noticed.
        QCOMPARE(fieldsOf(data), fieldsOf(sentinel()));
    }

    void folderIsNoProgramFile()
    {
        TempFolder dir;
        TEXEVersionData data = sentinel();
        // A folder exists and has a path like a file, but must end in the same kind of error as a
        // file that cannot be read.
        QVERIFY_THROWS_EXCEPTION(TolvaneError, GetEXEVersionData(dir.path(), data));
        QCOMPARE(fieldsOf(data), fieldsOf(sentinel()));
    }

    // Damaged files must end in TolvaneError with the record untouched, never in a
    // crash or a read outside the file (the sanitizer build checks the latter).
    void survivesDamagedFiles()
    {
        VersionFixture fixture;
        fixture.translations = QList<QPair<quint16, quint16>>{{0x0409, 0x04E4}, {0x0407, 0x04E4}};
        fixture.tables = {fullTable(), fullTable("040704E4")};
        const QByteArray good = elfWithVersion(versionBlob(fixture));
        TempFolder dir;
        const QString path = dir.file(QStringLiteral("prog"));

        int failures = 0;
        // True when the call either succeeded or failed cleanly.
        const auto cleanOutcome = [&](const QByteArray &bytes) {
            dir.write(QStringLiteral("prog"), bytes);
            TEXEVersionData data = sentinel();
            try {
                GetEXEVersionData(path, data);
                (void)GetEXEFixedFileVersion(path);
            } catch (const TolvaneError &) {
                ++failures;
                return fieldsOf(data) == fieldsOf(sentinel());
            }
            return true;
        };

        // Covers each length from 0 to one byte less than the whole file, so the intact file is
        // not among them.
        for (qsizetype size = 0; size < good.size(); ++size)
            QVERIFY2(cleanOutcome(good.left(size)), qPrintable(QString::number(size)));
        // Has to be compared before the random rounds, which raise the same counter by an unknown
        // amount.
        QCOMPARE(failures, good.size()); // the section headers come last: every cut loses them

        // The fixed seed gives the same bytes in each run, so the round number in a failure
        // message is enough to repeat the case.
        QRandomGenerator random(20261215);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = good;
            // The upper bound is excluded, so 1 to 4 bytes change. A change may hit padding or
            // repeat the old value, which is why a successful read is accepted too.
            const int changes = random.bounded(1, 5);
            for (int i = 0; i < changes; ++i)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            QVERIFY2(cleanOutcome(bytes), qPrintable(QString::number(round)));
        }
        for (int round = 0; round < 200; ++round) {
            // The header passes the first checks and its offsets still refer to the original file,
            // while the 512 bytes behind it are random. Each file is 576 bytes long.
            QByteArray bytes = good.left(64); // a valid header, then noise
            for (int i = 0; i < 512; ++i)
                bytes += char(random.bounded(256));
            QVERIFY2(cleanOutcome(bytes), qPrintable(QString::number(round)));
        }
    }
};

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "test_version_info.moc"
