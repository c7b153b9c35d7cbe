#include "platform/ActivityBackends.h"
#include "platform/ActivitySource.h"

#include <QProcess>
#include <QTest>

// The Wayland source inside a real compositor (sway), with input sent through it
// as a user's would be.
class TestSwayIdle : public QObject {
    Q_OBJECT
private slots:
    void seesInputThroughTheCompositor()
    {
        const auto source = createActivitySource();
        QVERIFY(source && source->canSeeActivity());
        QCOMPARE(source->mechanism(), QStringLiteral("org_kde_kwin_idle"));

        // Nobody has touched anything: idle once a second has passed.
        QTest::qWait(2500);
        QVERIFY(!source->takeActivity());

        // Polled, not slept: a loaded machine may deliver late. A true answer can
        // only come from the compositor's "resumed".
        run(QStringLiteral("wtype"), {QStringLiteral("a")});
        QTRY_VERIFY_WITH_TIMEOUT(source->takeActivity(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!source->takeActivity(), 5000);

        run(QStringLiteral("swaymsg"), {QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"),
                                        QStringLiteral("move"), QStringLiteral("10"), QStringLiteral("10")});
        QTRY_VERIFY_WITH_TIMEOUT(source->takeActivity(), 5000);
    }

private:
    static void run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(program, args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSwayIdle)
#include "tst_swayIdle.moc"
