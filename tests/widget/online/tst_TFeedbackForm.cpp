// The feedback form against a loopback stand-in of the web service.
#include "online/ChoicePanel.h"
#include "ui/Mnemonics.h"
#include "online/TFeedbackForm.h"
#include "support/online/LoopbackService.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Stands in for a translation. A caption that skips the translator shows no brackets, and one put
// together from two translated pieces would show two pairs, so "<Tolvane feedback>" proves a
// single sentence.
QString marked(const QString &text)
{
    return QStringLiteral("<") + text + u'>';
}

LoopbackReply answer(int status, const QString &body)
{
    LoopbackReply r;
    r.status = status;
    r.body = body;
    return r;
}

// One call of showMessage, kept instead of shown, so no message box waits for a click during a
// test.
struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Builds and shows a form whose beeps and messages are recorded and whose posts go to the loopback
// service. An empty translate function leaves the captions in English. The callbacks capture this,
// so the fixture must not be moved or outlived by the form.
struct FormFixture {
    explicit FormFixture(LoopbackService &service, std::function<QString(const QString &)> translate = {})
    {
        FeedbackServices s;
        s.productName = QStringLiteral("Tolvane");
        s.appName = QStringLiteral("QUARNIX - Tolvane");
        s.appVersion = QStringLiteral("5.7");
        s.translate = std::move(translate);
        // The poster is made once and serves all sends of this fixture. Its 800 ms are the
        // time-out that failureKeepsTheInputAndTheEventLoopRuns waits for.
        s.post = [post = service.poster(800ms)](const QString &path, const QStringList &fields, QObject *context,
                                                std::function<void(const PostOutcome &)> done) {
            startServicePost(post, path, fields, context, std::move(done));
        };
        s.beep = [this] { ++beeps; };
        s.showMessage = [this](QMessageBox::Icon icon, const QString &title, const QString &text) {
            messages.append({icon, title, text});
        };
        form = std::make_unique<TFeedbackForm>(std::move(s));
        form->show();
    }

    int beeps = 0;
    QList<Message> messages;
    // Declared last, so it is destroyed first, while the beeps and messages that its callbacks
    // write to still exist.
    std::unique_ptr<TFeedbackForm> form;
};

// Compares with the application palette, so the result does not depend on the desktop theme. It
// asks for both colours and the sunken frame: a panel with just one of them changed fails this
// check and looksUnselected() too, so the two are not opposites.
bool looksSelected(const ChoicePanel *panel)
{
    return panel->palette().color(QPalette::Window) == QPalette().color(QPalette::Highlight)
           && panel->palette().color(QPalette::WindowText) == QPalette().color(QPalette::HighlightedText)
           && panel->frameShadow() == QFrame::Sunken;
}

bool looksUnselected(const ChoicePanel *panel)
{
    return panel->palette().color(QPalette::Window) == QPalette().color(QPalette::Button)
           && panel->palette().color(QPalette::WindowText) == QPalette().color(QPalette::WindowText)
           && panel->frameShadow() == QFrame::Raised;
}

} // namespace

class TestFeedbackForm : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The service is shared by all of them, so its records carry
    // over unless init() clears them.
    void initTestCase()
    {
        QString error;
        if (!m_service.start(&error))
            LOOPBACK_SERVICE_MISSING(error);
    }

    // Runs before each test and each data row, so the request counts below start at zero.
    void init() { m_service.clearRecords(); }

    void captionsThroughTheLanguageAndLimits()
    {
        FormFixture f(m_service, marked);
        TFeedbackForm &form = *f.form;
        QCOMPARE(form.windowTitle(), QStringLiteral("<Tolvane feedback>")); // one sentence for the translation
        QCOMPARE(withoutMnemonic(form.Label1->text()), QStringLiteral("<We would really appreciate your feedback.>"));
        QCOMPARE(withoutMnemonic(form.Label2->text()), QStringLiteral("<What did you like or dislike?>"));
        QCOMPARE(withoutMnemonic(form.Label3->text()), QStringLiteral("<Include my e-mail:>"));
        QCOMPARE(withoutMnemonic(form.BitBtn1->text()), QStringLiteral("<Send>"));
        QCOMPARE(form.Panel4->caption(), QStringLiteral("<I like it!>"));
        QCOMPARE(form.Panel5->caption(), QStringLiteral("<I dislike it!>"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Memo1)->text(QAccessible::Name),
                 QStringLiteral("<What did you like or dislike?>"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Edit1)->text(QAccessible::Name),
                 QStringLiteral("<Include my e-mail:>"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Panel4)->text(QAccessible::Name),
                 QStringLiteral("<I like it!>"));
        QCOMPARE(form.size(), QSize(525, 326));
        QCOMPARE(form.Edit1->maxLength(), 100);
        // Too long a text is cut and not refused: of 10005 characters 10000 stay. The box is then
        // full, and one more character adds nothing.
        form.Memo1->insertPlainText(QString(10005, u'x'));
        QCOMPARE(form.Memo1->toPlainText().size(), 10000);
        form.Memo1->insertPlainText(QStringLiteral("y"));
        QCOMPARE(form.Memo1->toPlainText().size(), 10000);
        // Emoji are two units each: 6,000 pasted keep 5,000, none cut in half.
        form.Memo1->clear();
        form.Memo1->insertPlainText(QStringLiteral("\U0001F642").repeated(6000));
        QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("\U0001F642").repeated(5000));
    }

    void selectionMovesButIsNeverCleared()
    {
        FormFixture f(m_service);
        TFeedbackForm &form = *f.form;
        QVERIFY(looksUnselected(form.Panel4));
        QVERIFY(looksUnselected(form.Panel5));
        QTest::mouseClick(form.Panel4, Qt::LeftButton);
        QVERIFY(looksSelected(form.Panel4));
        QVERIFY(looksUnselected(form.Panel5));
        // The picture is a widget of its own, so a click on it must be passed on to the panel.
        // This one hits the panel already chosen and must not switch it off.
        QTest::mouseClick(form.Panel4->image(), Qt::LeftButton);
        QVERIFY(looksSelected(form.Panel4));
        QTest::mouseClick(form.Panel5->image(), Qt::LeftButton);
        QVERIFY(looksUnselected(form.Panel4));
        QVERIFY(looksSelected(form.Panel5));
        QCOMPARE(form.choice(), FeedbackMessage::Choice::Dislike);
    }

    // The panels are reached with Tab and chosen with Space or Enter, which never sends
    // the form; a screen reader reads them as radio buttons named by their captions.
    void panelsByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // A modifier decides too: Ctrl with Space chooses nothing, while the keypad modifier that
        // comes with keypad Enter is allowed.
        QTest::addColumn<bool>("chooses");
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_L) << int(Qt::NoModifier) << false;
    }
    void panelsByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, chooses);
        FormFixture f(m_service);
        TFeedbackForm &form = *f.form;
        QVERIFY(form.Panel4->focusPolicy() & Qt::TabFocus);
        QVERIFY(form.Panel5->focusPolicy() & Qt::TabFocus);
        // The key goes straight to the panel whatever has the focus, which is why the reach with
        // Tab is checked separately through focusPolicy().
        QTest::keyClick(form.Panel5, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(looksSelected(form.Panel5), chooses);
        QVERIFY(looksUnselected(form.Panel4));
        // An Enter that the panel leaves unused would go on to the dialog, which presses its
        // default button. No beep, no message and a form still visible are the signs that this did
        // not happen.
        QCOMPARE(f.beeps, 0);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(form.isVisible());

        QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(form.Panel5);
        QCOMPARE(panel->role(), QAccessible::RadioButton);
        QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("I dislike it!"));
        QCOMPARE(panel->state().checked, chooses);
        // The screen reader's own "press" chooses too.
        QAccessibleInterface *like = QAccessible::queryAccessibleInterface(form.Panel4);
        // Panel5 is selected at this point in three of the rows and nothing in the other two, so
        // this also covers taking the choice over from the other panel.
        like->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(looksSelected(form.Panel4));
    }

    void escapeClosesWithoutSending_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("message") << QStringLiteral("Memo1");
        QTest::newRow("e-mail") << QStringLiteral("Edit1");
        QTest::newRow("Send") << QStringLiteral("BitBtn1");
    }

    void escapeClosesWithoutSending()
    {
        QFETCH(QString, place);
        FormFixture f(m_service);
        f.form->Memo1->setPlainText(QStringLiteral("text"));
        auto *target = f.form->findChild<QWidget *>(place);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(f.form->isHidden());
        QCOMPARE(f.form->result(), int(QDialog::Rejected));
        // A post would start without blocking, so its request could arrive after the form is
        // hidden; the wait gives it time before the count.
        QTest::qWait(50);
        QVERIFY(m_service.requests().isEmpty());
    }

    void nothingToSendOnlyBeeps()
    {
        FormFixture f(m_service);
        // Blank text counts as none, and an address alone is not enough to send. With no panel
        // chosen either, Send beeps and leaves the form open.
        f.form->Memo1->setPlainText(QStringLiteral("  \n\t \n"));
        f.form->Edit1->setText(QStringLiteral("user@example.com"));
        QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);
        QCOMPARE(f.beeps, 1);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(!f.form->isPosting());
        QVERIFY(f.form->isVisible());
    }

    void malformedAddressIsRefusedBeforeAnyRequest()
    {
        FormFixture f(m_service);
        f.form->Memo1->setPlainText(QStringLiteral("hello"));
        // The blanks around it are not the reason for the refusal:
        // successPostsTheFieldsInOrderAndCloses sends an address with blanks, which are removed
        // there. Here the field keeps exactly what was typed, so the user can correct it.
        f.form->Edit1->setText(QStringLiteral(" user@localhost "));
        QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(f.messages[0].title, QStringLiteral("Failure"));
        QCOMPARE(f.messages[0].text, QStringLiteral("Invalid e-mail address!"));
        QVERIFY(!f.form->isPosting());
        QTest::qWait(50);
        QVERIFY(m_service.requests().isEmpty());
        QCOMPARE(f.form->Edit1->text(), QStringLiteral(" user@localhost "));
    }

    void successPostsTheFieldsInOrderAndCloses()
    {
        // The first list answers HTTPS, the second plain HTTP. The blank and line end around "OK"
        // are ignored, so the first answer is a success and the second is not used.
        m_service.script({answer(200, QStringLiteral(" OK\r\n"))}, {answer(200, QStringLiteral("OK"))});
        FormFixture f(m_service);
        QTest::mouseClick(f.form->Panel4, Qt::LeftButton);
        // The outer blanks go, leaving "50% & more = better", a line end and "second line". The
        // inner line end becomes CR LF, and the chosen panel's caption goes in front with a single
        // CR between. The characters %, & and = must arrive unchanged through the form encoding.
        f.form->Memo1->setPlainText(QStringLiteral("\n  50% & more = better\nsecond line  \n"));
        f.form->Edit1->setText(QStringLiteral("  first.last@example.org "));
        QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 1, 10000);
        QCOMPARE(f.messages[0].icon, QMessageBox::Information);
        QCOMPARE(f.messages[0].title, QStringLiteral("Success"));
        QCOMPARE(f.messages[0].text, QStringLiteral("Your feedback is received.\n\nThank you!"));
        QVERIFY(f.form->isHidden());
        QCOMPARE(f.form->result(), int(QDialog::Accepted));

        const QList<LoopbackRecord> requests = m_service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].scheme, QStringLiteral("https"));
        QCOMPARE(requests[0].path, QStringLiteral("/php/feedback.php"));
        const QList<QPair<QString, QString>> expected{
            {"cmd", "feedback"},
            {"appname", "QUARNIX - Tolvane"},
            {"version", "5.7"},
            {"feedback", "I like it!\r50% & more = better\r\nsecond line"},
            {"email", "first.last@example.org"},
        };
        QCOMPARE(requests[0].fields, expected);
    }

    void failureKeepsTheInputAndTheEventLoopRuns()
    {
        // HTTPS never answers (the post waits for its time-out), plain HTTP refuses.
        LoopbackReply silent;
        silent.silent = true;
        // The 500 has the body "OK": the status must be checked too, or this would pass for a
        // success.
        m_service.script({silent}, {answer(500, QStringLiteral("OK"))});
        FormFixture f(m_service);
        QTest::mouseClick(f.form->Panel5, Qt::LeftButton);
        f.form->Memo1->setPlainText(QStringLiteral("slow"));
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(50);
        QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);

        // While the post is under way: busy, nothing to change, no second Send, no close.
        QVERIFY(f.form->isPosting());
        QVERIFY(!f.form->BitBtn1->isEnabled());
        QVERIFY(f.form->Memo1->isReadOnly());
        QVERIFY(f.form->Edit1->isReadOnly());
        QVERIFY(QApplication::overrideCursor());
        QTest::mouseClick(f.form->Panel4, Qt::LeftButton);
        QCOMPARE(f.form->choice(), FeedbackMessage::Choice::Dislike);
        QTest::keyClick(f.form->Memo1, Qt::Key_Escape);
        // close() returns false when the form ignores the close event, so leaving is refused here
        // as with Escape above.
        QVERIFY(f.form->close() == false);
        QVERIFY(f.form->isVisible());

        QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 1, 10000);
        ticker.stop();
        // A 50 ms timer fires about 16 times in 800 ms; 10 leaves room for a slow machine, while a
        // post that blocked the event loop would give almost none.
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // the post took at least 800 ms
        QCOMPARE(f.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(f.messages[0].title, QStringLiteral("Failure"));
        QCOMPARE(f.messages[0].text,
                 QStringLiteral("Something went wrong. Your feedback could not be delivered.\n\nPlease try again later."));
        QVERIFY(f.form->isVisible());
        QVERIFY(!f.form->isPosting());
        QVERIFY(f.form->BitBtn1->isEnabled());
        QVERIFY(!f.form->Memo1->isReadOnly());
        // Override cursors form a stack that belongs to the application, so the form must take off
        // exactly what it put on; one left over would keep the busy pointer after the post has
        // ended.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.form->choice(), FeedbackMessage::Choice::Dislike);
        QCOMPARE(f.form->Memo1->toPlainText(), QStringLiteral("slow"));
    }

    void sendingAgainAfterAFailurePostsTheSameContent()
    {
        // "ok" is not "OK"; the second answer is.
        m_service.script({answer(200, QStringLiteral("ok")), answer(200, QStringLiteral("OK"))}, {});
        FormFixture f(m_service);
        f.form->Memo1->setPlainText(QStringLiteral("again"));
        QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 1, 10000);
        QCOMPARE(f.messages[0].title, QStringLiteral("Failure"));
        QVERIFY(f.form->isVisible());
        QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 2, 10000);
        QCOMPARE(f.messages[1].title, QStringLiteral("Success"));
        const QList<LoopbackRecord> requests = m_service.requests();
        // Two clicks make two requests, so the refused "ok" led to no further one by itself.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].fields, requests[0].fields);
        QCOMPARE(requests[0].fields.size(), 4); // no e-mail given: no "email" field
    }

private:
    LoopbackService m_service;
};

QTEST_MAIN(TestFeedbackForm)
#include "tst_TFeedbackForm.moc"
