#include "status/StatusLook.h"

#include <QLabel>
#include <QTest>

// The captions read at 4.5:1 or better on the window's colours in both states.
class TestStatusLook : public QObject {
    Q_OBJECT

private slots:
    void ratioOfKnownPairs()
    {
        QCOMPARE(qRound(StatusLook::contrastRatio(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(StatusLook::contrastRatio(Qt::white, Qt::white) * 100), 100);
        // The design's grey on its light yellow: the figure the captions failed with.
        QCOMPARE(qRound(StatusLook::contrastRatio(QColor(128, 128, 128), QColor(255, 255, 128)) * 100), 374);
    }

    void captionsReadInEveryState_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("running") << true;
        QTest::newRow("paused") << false;
    }
    void captionsReadInEveryState()
    {
        QFETCH(bool, enabled);
        QWidget row;
        QLabel *caption = StatusLook::makeCaption(&row, 16);
        StatusLook::showEngineState({&row, caption}, enabled);
        const QPalette shown = caption->palette();
        QCOMPARE(shown.color(QPalette::Window), enabled ? QColor(255, 255, 128) : QColor(255, 0, 0));
        QVERIFY2(StatusLook::contrastRatio(shown.color(QPalette::WindowText), shown.color(QPalette::Window)) >= 4.5,
                 qPrintable(shown.color(QPalette::WindowText).name()));
    }
};

QTEST_MAIN(TestStatusLook)
#include "tst_StatusLook.moc"
