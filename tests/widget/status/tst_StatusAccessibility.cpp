// What a screen reader gets from the status window: LED labels read as caption and
// count, the state in the window's description, events only when the state changes,
// and the tray menu from the keyboard.
#include "settings/IniFile.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"
#include "support/AccessibleEventSpy.h"
#include "support/FakeWindowStacking.h"
#include "support/TempFolder.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QTest>
#include <memory>

namespace {

// A status window with its surroundings. The form is given the settings by reference and the
// stacking by pointer, so both are declared before it and are destroyed after it.
struct Window {
    Window()
    {
        settings = std::make_unique<IniFile>(folder.file(QStringLiteral("settings.ini")));
        TForm2::Callbacks callbacks;
        // Records the position instead of showing a menu. The lambda holds this, so a Window must
        // stay where it was built; the tests keep it as a local.
        callbacks.openTrayMenu = [this](const QPoint &at) { menuAt.append(at); };
        callbacks.stacking = &stacking;
        form = std::make_unique<TForm2>(*settings, QStringLiteral("QUARNIX - Tolvane"), callbacks);
    }

    QString name(QObject *object, QAccessible::Text which = QAccessible::Name) const
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(which) : QStringLiteral("<none>");
    }

    TempFolder folder;
    std::unique_ptr<IniFile> settings;
    FakeWindowStacking stacking;
    std::unique_ptr<TForm2> form;
    // One entry per request, so its size tells how often the menu was asked for and its entries
    // tell where.
    QList<QPoint> menuAt;
};

} // namespace

class TestStatusAccessibility : public QObject {
    Q_OBJECT
private slots:
    void ledsReadAsCaptionAndCount()
    {
        Window w;
        // Handing each text back unchanged keeps the captions in English, as the expected names
        // below need.
        w.form->translateCaptions([](const QString &text) { return text; });
        w.form->setNextRestText(QStringLiteral("019:58"));
        w.form->setIdleTimeText(QStringLiteral("000:12"));
        QAccessibleInterface *led = QAccessible::queryAccessibleInterface(w.form->My7Seg1);
        // A failed QVERIFY leaves the test here, before the null pointer would be used.
        QVERIFY(led);
        QCOMPARE(led->role(), QAccessible::StaticText);
        QCOMPARE(led->text(QAccessible::Name), QStringLiteral("Next Rest: 019:58"));
        // The value is the count alone, while the name puts the caption and a space in front of
        // it.
        QCOMPARE(led->text(QAccessible::Value), QStringLiteral("019:58"));
        QCOMPARE(w.name(w.form->My7Seg2), QStringLiteral("Idle Time: 000:12"));
        // Read when asked: the name follows the count without any event.
        w.form->setNextRestText(QStringLiteral("019:57"));
        QCOMPARE(led->text(QAccessible::Name), QStringLiteral("Next Rest: 019:57"));
        // The window itself is listed as a window with the LEDs inside it.
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w.form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        // indexOfChild gives -1 for anything that is not a direct child, so this also pins the
        // panel's place in the tree.
        QVERIFY(window->indexOfChild(QAccessible::queryAccessibleInterface(w.form->Panel1)) >= 0);
    }

    void captionsFollowTheLanguage()
    {
        Window w;
        // Translates one caption and passes the others through. The key includes the colon, so the
        // colon in the name comes from the translation.
        w.form->translateCaptions([](const QString &text) {
            return text == QLatin1String("Next Rest:") ? QStringLiteral("Nächste Pause:") : text;
        });
        w.form->setNextRestText(QStringLiteral("020:00"));
        QCOMPARE(w.name(w.form->My7Seg1), QStringLiteral("Nächste Pause: 020:00"));
    }

    // A minute of counting is read on query only; a change of state is announced at once.
    void onlyStateChangesSendEvents()
    {
        Window w;
        w.form->translateCaptions([](const QString &text) { return text; });
        // Sets the starting state before the spy exists, so that this first change is not among
        // the recorded events.
        w.form->setStatusText(QStringLiteral("Next break in 20 min"), false);
        if (!AccessibleEventSpy::bridgeActive())
            QSKIP("Qt passes accessibility events on only while its bridge to the desktop is active");
        AccessibleEventSpy spy;
        for (int second = 0; second < 60; ++second) {
            // Counts down from 019:59 to 019:00 while the idle time counts up from 000:00 to
            // 000:59. Padding to two digits turns 5 into 05.
            w.form->setNextRestText(QStringLiteral("019:%1").arg(59 - second, 2, 10, QLatin1Char('0')));
            w.form->setIdleTimeText(QStringLiteral("000:%1").arg(second, 2, 10, QLatin1Char('0')));
        }
        // The text changes but the flag stays false, so no event is expected even though the
        // description already reads 19 min.
        w.form->setStatusText(QStringLiteral("Next break in 19 min"), false);
        QCOMPARE(spy.within(w.form.get()), QList<QAccessible::Event>());
        QCOMPARE(w.name(w.form.get(), QAccessible::Description), QStringLiteral("Next break in 19 min"));

        // Here the flag turns from false to true along with the text, and that has to be
        // announced. The list was empty just before, so the events found next come from this call.
        w.form->setStatusText(QStringLiteral("Breaks off"), true);
        const QList<QAccessible::Event> sent = spy.within(w.form.get());
        QVERIFY2(sent.contains(QAccessible::DescriptionChanged), qPrintable(QString::number(sent.size())));
        QVERIFY(sent.contains(QAccessible::NameChanged));
        QCOMPARE(w.name(w.form.get(), QAccessible::Description), QStringLiteral("Breaks off"));
    }

    // The rows that must not open the menu matter as much as the others: ctrl+shift+F10 contains
    // shift+F10, so a handler that only tested for shift would fail. Keys and modifiers travel as
    // int and are cast back in the test.
    void menuKeysOpenTheTrayMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl+shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
    }
    void menuKeysOpenTheTrayMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Window w;
        QTest::keyClick(w.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An exact count also catches a key press that opens the menu twice.
        QCOMPARE(w.menuAt.size(), opens ? 1 : 0);
        if (opens) // at the window, not wherever the mouse happens to be
            QCOMPARE(w.menuAt.first(), w.form->mapToGlobal(w.form->rect().center()));
    }

    // Covers the other route to the menu, where the request arrives as a context menu event and
    // not as a key press.
    void desktopMenuRequestOpensTheTrayMenu()
    {
        Window w;
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(1, 1), w.form->mapToGlobal(QPoint(1, 1)));
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and the count can be checked straight away.
        QCoreApplication::sendEvent(w.form.get(), &keyboard);
        QCOMPARE(w.menuAt.size(), 1);
    }
};

// Supplies main with the application object, which has to exist before a Window creates its
// widgets.
QTEST_MAIN(TestStatusAccessibility)
#include "tst_StatusAccessibility.moc"
