/*
 * Drives a StatusPlaceStore against a real settings.ini in a temporary folder and reads the keys
 * back through the IniFile the store was built on. One test follows which of Height, Width, Left
 * and Top get written as the save switches change. The other makes the file read-only to provoke
 * failed writes and collects the messages from the callback given to the store. Within a test the
 * order of steps matters, because each one builds on what the store and the file hold from the
 * steps before.
 */
#include "support/TempFolder.h"
#include "settings/IniFile.h"
#include "status/StatusPlaceStore.h"

#include <QFile>
#include <QTest>

namespace {

const QString Section = QStringLiteral("Settings");

// setPermissions replaces the whole set, so write access is taken away simply by leaving it out.
// Reading stays allowed in both cases.
void setReadOnly(const QString &path, bool readOnly)
{
    QFile::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    if (!readOnly)
        permissions |= QFileDevice::WriteOwner;
    QFile::setPermissions(path, permissions);
}

} // namespace

class TestStatusPlaceStore : public QObject {
    Q_OBJECT
private slots:
    void writesWhatIsSwitchedOnAndMoved();
    void failureReportedOncePerRunFromTheEventLoop();
};

void TestStatusPlaceStore::writesWhatIsSwitchedOnAndMoved()
{
    TempFolder folder;
    IniFile file(folder.file(QStringLiteral("settings.ini")));
    StatusPlaceStore store(file, {});
    // The default of -1 differs from every number written here, so a missing key cannot pass for a
    // stored value.
    const auto value = [&file](const char *key) { return file.ReadInteger(Section, QLatin1String(key), -1); };

    // Before start-up switches the writes on, nothing goes to the file.
    store.sizeChanged(QSize(300, 90));
    store.placeChanged(QPoint(5, 6), true);
    QVERIFY(!file.ValueExists(Section, QStringLiteral("Height")));
    QVERIFY(!file.ValueExists(Section, QStringLiteral("Left")));

    store.setSaveSizeEnabled(true);
    store.setSaveLeftEnabled(true);
    store.sizeChanged(QSize(300, 90));
    store.placeChanged(QPoint(5, 6), false);
    QCOMPARE(value("Height"), 90);
    QCOMPARE(value("Width"), 300);
    QCOMPARE(value("Left"), 5);
    QVERIFY(!file.ValueExists(Section, QStringLiteral("Top")));

    // An edge that did not move since it was written is left alone, unless forced.
    store.setSaveTopEnabled(true);
    // Changed behind the store's back: had the next call written Left again, 99 would have gone
    // back to 5.
    file.WriteInteger(Section, QStringLiteral("Left"), 99);
    store.placeChanged(QPoint(5, 6), false);
    QCOMPARE(value("Left"), 99);
    QCOMPARE(value("Top"), 6);
    store.placeChanged(QPoint(5, 6), true);
    QCOMPARE(value("Left"), 5);

    // The settings reset switches the size off again.
    store.setSaveSizeEnabled(false);
    store.sizeChanged(QSize(400, 120));
    QCOMPARE(value("Height"), 90);
}

void TestStatusPlaceStore::failureReportedOncePerRunFromTheEventLoop()
{
    TempFolder folder;
    folder.write(QStringLiteral("settings.ini"), "[Settings]\r\nLeft=1\r\n");
    IniFile file(folder.file(QStringLiteral("settings.ini")));
    QStringList reports;
    StatusPlaceStore store(file, [&reports](const QString &message) { reports.append(message); });
    store.setSaveSizeEnabled(true);
    store.setSaveLeftEnabled(true);

    setReadOnly(file.path(), true);
    // Two failing changes in a row, before the event loop has run, must end in a single report.
    store.sizeChanged(QSize(300, 90));
    store.placeChanged(QPoint(7, 8), false);
    QVERIFY(reports.isEmpty()); // never from inside the move or resize
    // Waiting here runs the event loop, which is what lets the pending report arrive.
    QTRY_COMPARE(reports.size(), 1);
    QVERIFY(reports.first().startsWith(QStringLiteral("Unable to write to ")));

    // A write that succeeds ends the run; the next failure is reported again.
    setReadOnly(file.path(), false);
    store.sizeChanged(QSize(301, 90));
    setReadOnly(file.path(), true);
    store.sizeChanged(QSize(302, 90));
    QTRY_COMPARE(reports.size(), 2);
    // Windows refuses to delete a read-only file, so write access is given back before the
    // temporary folder goes.
    setReadOnly(file.path(), false);
}

QTEST_GUILESS_MAIN(TestStatusPlaceStore)
#include "tst_StatusPlaceStore.moc"
