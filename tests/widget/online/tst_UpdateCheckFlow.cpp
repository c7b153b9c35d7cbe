// The tray form's side of the update check: timer, thread, notice, menu item, popup.
#include "online/FormPoster.h"
#include "online/UpdateCheckFlow.h"
#include "support/online/FakeIdentity.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {
// Company and Product name the native settings store that init() clears, so they must not match
// those of a real installation, or a test run would wipe that user's preferences.
const QString Company = QStringLiteral("Quarnix Flow");
const QString Product = QStringLiteral("Tolvane Flow");

// The result is put between its tags unaltered, so a caller can pass " 1" with a leading space to
// get an answer that the flow does not recognise.
QString reply(const QString &version, const QString &result, const QString &important = {})
{
    return u"<version>" + version + u"</version>\n<url>https://dl.example/</url>\n<x></x>\n<result>" + result
           + u"</result>\n<y></y>\n<important>" + important + u"</important>\n";
}
} // namespace

class TestUpdateCheckFlow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void acceptedReplyEnablesTheItemAndOpensThePopup_data();
    void acceptedReplyEnablesTheItemAndOpensThePopup();
    void noticeComesBeforeThePopup();
    void togglingWritesThePreferenceOnly();

private:
    // The inputs carry the addresses of m_identity and m_item and a callback into this object, so
    // the flow must not outlive the test object.
    std::unique_ptr<UpdateCheckFlow> makeFlow(std::function<QString()> answer);
    // Ticks by hand until the check has finished and the timer has stopped.
    void runToEnd(UpdateCheckFlow &flow);

    FakeIdentity m_identity;
    QAction m_item{u"Update Notifications"_qs};
    QStringList m_notices;
};

// Qt Test calls this before each test function and each data row. The menu item and the notices
// are members, so what one row left behind would otherwise decide the next.
void TestUpdateCheckFlow::init()
{
    // Cleared, not removed: on Windows the native store is the registry, not a file.
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, Company, Product);
    stored.clear();
    stored.sync();
    m_item.setCheckable(true);
    m_item.setChecked(true);
    // The item starts disabled, so finding it enabled later shows that the flow accepted a reply.
    m_item.setEnabled(false);
    m_notices.clear();
}

std::unique_ptr<UpdateCheckFlow> TestUpdateCheckFlow::makeFlow(std::function<QString()> answer)
{
    UpdateCheckInputs in;
    in.companyName = Company;
    in.productName = Product;
    in.appName = u"Quarnix - Tolvane"_qs;
    in.appVersion = u"5.9"_qs;
    in.serviceHost = u"www.quarnix.example"_qs;
    in.identity = &m_identity;
    // The callable is copied into the lambda and stays valid for as long as the flow holds the
    // post function. An exception thrown by answer() passes straight to the flow.
    in.post = [answer](const QString &, const QStringList &) { return answer(); };
    in.showNotice = [this](const QString &title, const QString &text) { m_notices << title + u'|' + text; };
    // Only this one word is translated, so WICHTIG in a notice shows that its title went through
    // the translator, while the text after the bar came through as it was.
    in.translate = [](const QString &text) { return text == u"IMPORTANT"_qs ? u"WICHTIG"_qs : text; };
    in.today = [] { return u"15.12.26"_qs; };
    in.menuItem = &m_item;
    return std::make_unique<UpdateCheckFlow>(std::move(in));
}

// The first tick starts the check and the second, after CheckFinished is set, takes up its outcome
// and stops the timer. Ticking a second time before the wait is over would find no result yet.
void TestUpdateCheckFlow::runToEnd(UpdateCheckFlow &flow)
{
    flow.TimerChecker.start();
    flow.TimerCheckerTimer();
    QVERIFY(flow.CheckStarted);
    QTRY_VERIFY(flow.findings().CheckFinished.load(std::memory_order_acquire));
    flow.TimerCheckerTimer();
    QVERIFY(!flow.TimerChecker.isActive());
    // Nothing of the check stays behind: its thread frees itself.
    QTRY_VERIFY(!flow.checkRunning());
}

void TestUpdateCheckFlow::acceptedReplyEnablesTheItemAndOpensThePopup_data()
{
    QTest::addColumn<QString>("showUpdate");
    QTest::addColumn<QString>("answer"); // "" makes the post fail
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("popup");
    QTest::newRow("new version") << QString() << reply(u"5.10"_qs, u"1"_qs) << true << true << true;
    QTest::newRow("same version") << QString() << reply(u"5.9"_qs, u"0"_qs) << true << true << false;
    // The reply is accepted here and the item enabled, but the stored "0" takes the tick away and
    // keeps the popup from opening.
    QTest::newRow("notifications off") << u"0"_qs << reply(u"5.10"_qs, u"1"_qs) << true << false << false;
    // The leading space alone makes the result unknown, so the item stays disabled and no popup
    // opens despite the newer version.
    QTest::newRow("unrecognised reply") << QString() << reply(u"5.10"_qs, u" 1"_qs) << false << true << false;
    QTest::newRow("service unreachable") << QString() << QString() << false << true << false;
}

void TestUpdateCheckFlow::acceptedReplyEnablesTheItemAndOpensThePopup()
{
    QFETCH(QString, showUpdate);
    QFETCH(QString, answer);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, popup);
    // An empty column leaves the key absent, which counts as notifications on. The temporary
    // QSettings is gone at the end of the statement, before the flow is made.
    if (!showUpdate.isEmpty())
        QSettings(QSettings::NativeFormat, QSettings::UserScope, Company, Product)
            .setValue(u"Settings/ShowUpdate"_qs, showUpdate);
    auto flow = makeFlow([answer]() -> QString {
        if (answer.isEmpty())
            throw PostError(u"Host not found"_qs);
        return answer;
    });
    runToEnd(*flow);
    QCOMPARE(m_item.isEnabled(), enabled);
    QCOMPARE(m_item.isChecked(), checked);
    QCOMPARE(flow->popup() != nullptr, popup);
    QVERIFY(m_notices.isEmpty());
    // Deleting a null pointer does nothing, so the rows without a popup need no check here.
    delete flow->popup();
}

void TestUpdateCheckFlow::noticeComesBeforeThePopup()
{
    auto flow = makeFlow([] { return reply(u"6.0"_qs, u"1"_qs, u"Please <b>update</b>"_qs); });
    runToEnd(*flow);
    QCOMPARE(m_notices, QStringList{u"WICHTIG|Please <b>update</b>"_qs});
    QVERIFY(flow->popup());
    delete flow->popup();
}

void TestUpdateCheckFlow::togglingWritesThePreferenceOnly()
{
    // The version equals the 5.9 given in makeFlow(), so the result "1" enables the item but opens
    // no popup.
    auto flow = makeFlow([] { return reply(u"5.9"_qs, u"1"_qs); });
    runToEnd(*flow);
    QVERIFY(m_item.isEnabled());
    const auto stored = [] {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, Company, Product)
            .value(u"Settings/ShowUpdate"_qs)
            .toString();
    };
    // trigger() on a checkable action flips it: the first call unticks the item and stores "0",
    // the second ticks it and stores "1".
    m_item.trigger();
    QVERIFY(!m_item.isChecked());
    QCOMPARE(stored(), u"0"_qs);
    m_item.trigger();
    QVERIFY(m_item.isChecked());
    QCOMPARE(stored(), u"1"_qs);
    // Ticking the item again must neither restart the check nor open a popup.
    QVERIFY(!flow->TimerChecker.isActive());
    QVERIFY(!flow->popup());
}

QTEST_MAIN(TestUpdateCheckFlow)
#include "tst_UpdateCheckFlow.moc"
