/*
 * Checks which PNG picture() and pictureIcon() take from a folder, and what pixel size and ratio
 * the result carries. Each case builds its own temporary folder, and the drawn files in it are
 * filled with one flat colour, so a single pixel read back tells which file was used. The picture
 * choice is driven by data rows that all run against the same set of files.
 */
#include "ui/Pictures.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QTest>

namespace {

// PNGs as the build draws them, each filled with a colour of its own so that a test
// sees which file was read.
void writePng(const TempFolder &folder, const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // Ends the whole run, because a file that was never written would otherwise look like a wrong
    // choice by the code under test.
    if (!image.save(folder.file(name), "PNG"))
        qFatal("cannot write %s", qPrintable(name));
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    // The smallest file that covers the size on the screen's ratio, scaled only where
    // none fits; the size a window lays out with stays the asked one.
    void picksTheFileForTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("banner at 1") << "banner" << QSize(344, 105) << 1.0 << QSize(344, 105) << QColor(Qt::red);
        QTest::newRow("banner at 2") << "banner" << QSize(344, 105) << 2.0 << QSize(688, 210) << QColor(Qt::blue);
        // 344 x 1.5 is 516 and 105 x 1.5 is 157.5, rounded up to 158. The 344 wide file is too
        // small for that, so the blue 688 wide one is scaled down.
        QTest::newRow("banner at 1.5, from 2") << "banner" << QSize(344, 105) << 1.5 << QSize(516, 158)
                                               << QColor(Qt::blue);
        // 10 x 3 needs 30 pixels and the largest file has 20, so that one is enlarged rather than
        // the red one of 10.
        QTest::newRow("arrow past the largest") << "arrowdown" << QSize(10, 10) << 3.0 << QSize(30, 30)
                                                << QColor(Qt::green);
        QTest::newRow("like smaller than drawn") << "like" << QSize(16, 16) << 1.0 << QSize(16, 16)
                                                 << QColor(Qt::yellow);
    }
    void picksTheFileForTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        QFETCH(QColor, colour);
        TempFolder icons;
        writePng(icons, QStringLiteral("banner-344x105.png"), {344, 105}, Qt::red);
        writePng(icons, QStringLiteral("banner-688x210.png"), {688, 210}, Qt::blue);
        writePng(icons, QStringLiteral("arrowdown-10.png"), {10, 10}, Qt::red);
        writePng(icons, QStringLiteral("arrowdown-20.png"), {20, 20}, Qt::green);
        writePng(icons, QStringLiteral("like-32.png"), {32, 32}, Qt::yellow);
        // Another picture whose name starts alike, and a file that only looks like one.
        writePng(icons, QStringLiteral("dislike-16.png"), {16, 16}, Qt::black);
        icons.write(QStringLiteral("like-big.png"), "not a picture");

        const QPixmap pixmap = picture(icons.path(), name, size, ratio);
        QCOMPARE(pixmap.size(), pixels);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // With the ratio divided out the layout size must come back: 158 / 1.5 is 105.33, which
        // rounds to 105.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        QCOMPARE(pixmap.toImage().pixelColor(pixels.width() / 2, pixels.height() / 2), colour);
    }

    void nothingWithoutAFile()
    {
        TempFolder icons;
        QVERIFY(picture(icons.path(), QStringLiteral("banner"), {344, 105}, 1.0).isNull());
        QVERIFY(pictureIcon(icons.path(), QStringLiteral("feedback")).isNull());
    }

    void iconAtTheTraySizes()
    {
        TempFolder icons;
        writePng(icons, QStringLiteral("feedback-16.png"), {16, 16}, Qt::red);
        writePng(icons, QStringLiteral("feedback-32.png"), {32, 32}, Qt::blue);
        const QIcon icon = pictureIcon(icons.path(), QStringLiteral("feedback"));
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
        // Pixel (8, 8) lies inside the 16 pixel picture too, so a wrong choice shows as red and
        // not as a read outside the image.
        QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).toImage().pixelColor(8, 8), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
