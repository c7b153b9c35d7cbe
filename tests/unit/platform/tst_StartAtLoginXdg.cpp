/*
 * Switches start-at-login on and off and reads the autostart entry this leaves on disk.
 * XDG_CONFIG_HOME is pointed at a temporary folder before createStartAtLogin is called, which
 * keeps the entries out of the user's own configuration. The login object is then driven through
 * setEnabled and isEnabled, while the text of the .desktop file is compared directly. The tests
 * before the failure cases share one folder and one id, so an entry left by one is visible to the
 * next.
 */
#include "platform/StartAtLogin.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kId = QStringLiteral("example.test.Tolvane");

// Returns the raw text after the first "key=", or a null string if there is none. Nothing is
// unescaped, so expected values must be written just as they stand in the file.
QString lineStarting(const QByteArray &entry, const QString &key)
{
    for (const QString &line : QString::fromUtf8(entry).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return {};
}

} // namespace

class TestStartAtLoginXdg : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row as well, and so also undoes the change of folder made by
    // failuresLeaveNoEntry.
    void init() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    // Has to run before execKeepsPathOneArgument, which leaves its entry switched on in the same
    // folder and would make the first isEnabled check fail.
    void offByDefaultThenOnThenOff()
    {
        const auto login = createStartAtLogin(kId, QStringLiteral("Tolvane"), QStringLiteral("/opt/t/tolvane"));
        const QString file = m_config.path() + QStringLiteral("/autostart/") + kId + QStringLiteral(".desktop");
        QCOMPARE(login->location(), file);
        QVERIFY(!login->isEnabled());
        QVERIFY(login->setEnabled(false)); // nothing to remove is no failure

        QVERIFY(login->setEnabled(true));
        QVERIFY(login->isEnabled());
        QVERIFY(login->setEnabled(true)); // rewriting an existing entry
        QVERIFY(login->setEnabled(false));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!login->isEnabled());
    }

    // The program path must stay one argument whatever it holds: the entry is
    // read by the desktop's launcher, which expands field codes and quoting.
    void execKeepsPathOneArgument_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("tryExec");
        QTest::newRow("plain") << QStringLiteral("/usr/lib/tolvane/tolvane")
                               << QStringLiteral("\"/usr/lib/tolvane/tolvane\"")
                               << QStringLiteral("/usr/lib/tolvane/tolvane");
        QTest::newRow("blank") << QStringLiteral("/home/a b/tolvane") << QStringLiteral("\"/home/a b/tolvane\"")
                               << QStringLiteral("/home/a b/tolvane");
        // Exec is escaped twice. Quoting puts a backslash before $, ` and ", then the rules for
        // string values double each backslash, so $ ends up as \\$ in the file. TryExec is not
        // quoted and keeps these characters as they are.
        QTest::newRow("shell characters") << QStringLiteral("/tmp/$(x)`y`\"q/t")
                                          << QStringLiteral("\"/tmp/\\\\$(x)\\\\`y\\\\`\\\\\"q/t\"")
                                          << QStringLiteral("/tmp/$(x)`y`\"q/t");
        // In Exec a percent sign starts a field code and is doubled to stay literal. One backslash
        // becomes two by quoting and four by the string rules; in TryExec just the second step
        // applies, giving two, and the percent sign stays single.
        QTest::newRow("field code and backslash") << QStringLiteral("/tmp/50%f/a\\b")
                                                  << QStringLiteral("\"/tmp/50%%f/a\\\\\\\\b\"")
                                                  << QStringLiteral("/tmp/50%f/a\\\\b");
    }

    void execKeepsPathOneArgument()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QFETCH(QString, tryExec);
        const auto login = createStartAtLogin(kId, QStringLiteral("Tolvane"), program);
        QVERIFY(login->setEnabled(true));
        const QByteArray entry = m_config.read(QStringLiteral("autostart/") + kId + QStringLiteral(".desktop"));
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QCOMPARE(lineStarting(entry, QStringLiteral("Exec")), exec);
        QCOMPARE(lineStarting(entry, QStringLiteral("TryExec")), tryExec);
        QCOMPARE(lineStarting(entry, QStringLiteral("Type")), QStringLiteral("Application"));

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // The validator is an optional tool. Where it is not installed the row ends here and
        // passes on the comparisons above.
        if (validator.isEmpty())
            return;
        QProcess check;
        check.start(validator, {login->location()});
        QVERIFY(check.waitForFinished());
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        QVERIFY2(check.readAllStandardOutput().isEmpty(), "validator complained");
    }

    void failuresLeaveNoEntry_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("blockFolder");
        // A line break would end the Exec line early and let the rest of the path be read as a new
        // line of the entry.
        QTest::newRow("line break in path") << QStringLiteral("/tmp/a\nb/tolvane") << false;
        QTest::newRow("autostart is a file") << QStringLiteral("/opt/t/tolvane") << true;
    }

    // Uses a folder of its own, because an entry left in m_config by an earlier test would make
    // isEnabled true.
    void failuresLeaveNoEntry()
    {
        QFETCH(QString, program);
        QFETCH(bool, blockFolder);
        TempFolder config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // A plain file with the name of the autostart folder keeps that folder from being created,
        // so the entry has nowhere to go.
        if (blockFolder)
            config.write(QStringLiteral("autostart"), "not a folder");
        const auto login = createStartAtLogin(kId, QStringLiteral("Tolvane"), program);
        QVERIFY(!login->setEnabled(true));
        QVERIFY(!login->isEnabled());
    }

private:
    TempFolder m_config;
};

QTEST_GUILESS_MAIN(TestStartAtLoginXdg)
#include "tst_StartAtLoginXdg.moc"
