// What a screen reader gets from the break alert: the window announces itself by its
// text when it appears, its buttons are named by what they do, and the ticking break
// time is not announced every second.
#include "alert/TForm4.h"
#include "support/AccessibleEventSpy.h"
#include "support/FakeSoundPlayer.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct Harness {
    QHash<QString, QString> settings;
    FakeSoundPlayer media;
    FakeSoundPlayer chime;

    AlertServices services()
    {
        AlertServices s;
        s.alertText = [this] { return settings.value(QStringLiteral("Alert")); };
        s.soundSetting = [this] { return settings.value(QStringLiteral("Sound")); };
        s.sound = {&media, &chime, QStringLiteral("/opt/tolvane/break.wav"), [] {}};
        return s;
    }
};

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

class TestAlertAccessibility : public QObject {
    Q_OBJECT

private slots:
    void announcesItselfOnceByItsText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typing");
        QTest::newRow("built-in") << QString() << QStringLiteral("BREAK TIME !") << false;
        QTest::newRow("own text, lines joined") << QStringLiteral("Stand up\nand stretch")
                                                << QStringLiteral("Stand up and stretch") << false;
        // Shown without the keyboard, it is still heard at once.
        QTest::newRow("while the user types") << QString() << QStringLiteral("BREAK TIME !") << true;
    }
    void announcesItselfOnceByItsText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(bool, typing);
        Harness h;
        h.settings.insert(QStringLiteral("Alert"), stored);
        if (!AccessibleEventSpy::bridgeActive())
            QSKIP("Qt passes accessibility events on only while its bridge to the desktop is active");
        AccessibleEventSpy spy;
        AlertServices services = h.services();
        services.typing = [typing] { return typing; };
        TForm4 form(services);
        QCOMPARE(spy.within(&form).count(QAccessible::Alert), 0);
        form.present();
        QCOMPARE(form.takesKeys(), !typing);
        form.Timer1->stop();
        form.Timer2->stop();
        QCOMPARE(spy.within(&form).count(QAccessible::Alert), 1);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
        QCOMPARE(window->role(), QAccessible::AlertMessage);
        QCOMPARE(window->text(QAccessible::Name), name);
        // Shown again (after Dismiss slides it back in): no second announcement.
        form.hide();
        form.show();
        QCOMPARE(spy.within(&form).count(QAccessible::Alert), 1);
        form.done(0);
    }

    void buttonsNamedByWhatTheyDo()
    {
        Harness h;
        TForm4 form(h.services());
        QCOMPARE(form.Button1->text(), QStringLiteral("5"));
        QCOMPARE(accessibleName(form.Button1), QStringLiteral("Start Working"));
        QCOMPARE(accessibleName(form.Button2), QStringLiteral("Dismiss"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Button1)->role(), QAccessible::Button);
        // Presented as an alert also where no event reaches the reader.
        QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::AlertMessage);
    }

    // The fifth second: "Start Working" is enabled and announced, once.
    void startWorkingAnnounced()
    {
        Harness h;
        TForm4 form(h.services());
        form.Timer1->stop();
        form.Timer2->stop();
        if (!AccessibleEventSpy::bridgeActive())
            QSKIP("Qt passes accessibility events on only while its bridge to the desktop is active");
        AccessibleEventSpy spy;
        for (int i = 0; i < 4; ++i)
            form.Timer1Timer();
        QCOMPARE(spy.within(form.Button1).count(QAccessible::Alert), 0);
        form.Timer1Timer();
        QVERIFY(form.Button1->isEnabled());
        QCOMPARE(spy.within(form.Button1).count(QAccessible::Alert), 1);
        form.Timer1Timer();
        QCOMPARE(spy.within(form.Button1).count(QAccessible::Alert), 1);
        form.done(0);
    }

    // Two minutes of break: the elapsed time is read as hours and minutes, so it is
    // announced when a minute turns over, not 111 times.
    void elapsedTimeChangesOncePerMinute()
    {
        Harness h;
        TForm4 form(h.services());
        form.Timer1->stop();
        form.Timer2->stop();
        if (!AccessibleEventSpy::bridgeActive())
            QSKIP("Qt passes accessibility events on only while its bridge to the desktop is active");
        AccessibleEventSpy spy;
        for (int i = 0; i < 120; ++i)
            form.Timer2Timer();
        QCOMPARE(form.Label2->text(), QStringLiteral("00:02:00"));
        QCOMPARE(spy.within(form.Label2).count(QAccessible::NameChanged), 3);
        QCOMPARE(accessibleName(form.Label2), QStringLiteral("00:02"));
        form.done(0);
    }
};

QTEST_MAIN(TestAlertAccessibility)
#include "test_alert_accessibility.moc"
