/*
 * Checks how a failed D-Bus call to the running copy becomes an outcome and a line of text for the
 * user. Each row names a D-Bus error; failedCall() builds an error reply from it in memory and
 * hands it to the client's two static functions, so no bus or running copy is needed.
 */
#include "platform/linux/RemoteControlDBus.h"

#include <QDBusMessage>
#include <QtTest>

using Client = RemoteControlDBus::Client;
using Outcome = ControlClient::Outcome;
// Lets the outcome be the type of a test data column.
Q_DECLARE_METATYPE(ControlClient::Outcome)

// What the command line says when a call to the running copy fails: a name without
// an owner is "not running"; an owner that lets the time limit pass is not.
class TestControlClientErrors : public QObject {
    Q_OBJECT
private slots:
    void failedCall_data()
    {
        QTest::addColumn<QString>("errorName");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("line");
        const QString notRunning = QStringLiteral("Tolvane is not running.");
        const QString noAnswer = QStringLiteral("Tolvane did not answer within 5 seconds.");
        QTest::newRow("no owner") << QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") << Outcome::NotRunning << notRunning;
        QTest::newRow("name has no owner") << QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner") << Outcome::NotRunning
                                           << notRunning;
        // Something did answer here, but without the expected object it still counts as not
        // running.
        QTest::newRow("no object") << QStringLiteral("org.freedesktop.DBus.Error.UnknownObject") << Outcome::NotRunning << notRunning;
        QTest::newRow("busy: no reply in time") << QStringLiteral("org.freedesktop.DBus.Error.NoReply") << Outcome::NoAnswer
                                                << noAnswer;
        QTest::newRow("busy: timeout") << QStringLiteral("org.freedesktop.DBus.Error.Timeout") << Outcome::NoAnswer << noAnswer;
        QTest::newRow("refused") << QStringLiteral("org.example.Tolvane.Error.NotNow") << Outcome::Refused
                                 << QStringLiteral("The break alert is open.");
    }
    void failedCall()
    {
        QFETCH(QString, errorName);
        // Every row carries this same text, but only the refused one expects to see it; the others
        // must replace it with their fixed line.
        const QDBusMessage reply = QDBusMessage::createError(errorName, QStringLiteral("The break alert is open."));
        QTEST(Client::outcomeOf(reply), "outcome");
        QTEST(Client::errorText(reply).english(), "line");
    }
};

QTEST_GUILESS_MAIN(TestControlClientErrors)
#include "tst_controlClientErrors.moc"
