// Run twice by ctest: with Qt's own scaling off at 144 dpi (the window scales its
// designed sizes itself), and with Qt scaling by 1.5 (the window must not scale again).
#include "support/TempFolder.h"
#include "settings/IniFile.h"
#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestTForm2Scaling : public QObject {
    Q_OBJECT
private slots:
    void freshStart();
};

void TestTForm2Scaling::freshStart()
{
    const int expectedPpi = qEnvironmentVariableIntValue("EXPECTED_PPI");
    QVERIFY(expectedPpi > 0);
    TempFolder folder;
    IniFile settings(folder.file(QStringLiteral("settings.ini")));
    TForm2 window(settings, QStringLiteral("app"), TForm2::Callbacks{});
    window.restoreFromSettings(20, {});
    QCOMPARE(window.pixelsPerInch(), expectedPpi);
    const bool scaled = expectedPpi == 144;
    QCOMPARE(window.size(), scaled ? QSize(398, 128) : QSize(265, 85));
    QCOMPARE(window.My7Seg1->x(), scaled ? 8 : 5);
    QCOMPARE(window.minimumWidth(), scaled ? 150 : 100);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window.pos(), QPoint(work.width() - window.width(), work.height() - window.height()));
}

QTEST_MAIN(TestTForm2Scaling)
#include "tst_TForm2Scaling.moc"
