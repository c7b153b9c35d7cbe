/*
 * Opens the about box on substitute services and checks its texts, layout, links, license lookup,
 * animation, menu, dragging and closing. AboutFixture supplies a temporary program folder,
 * callbacks that record opened addresses and error messages, a fixed random source and a clock
 * moved by hand. Each test creates the fixture before the box, so the objects its callbacks write
 * to outlive the window. Tests that look at the animation call RainTick themselves, and
 * PaintWatcher collects the area repainted as a result.
 */
#include "about/TAboutBox.h"
#include "ui/Mnemonics.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSet>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Marks every translated text, so a test sees which texts went through the language.
QString marked(const QString &text)
{
    return QStringLiteral("<") + text + u'>';
}

// The callbacks capture this, so a fixture must stay where it was built and live longer than the
// box that uses it. Changes to services, such as another translate, belong before the box is
// constructed.
struct AboutFixture {
    AboutFixture()
    {
        services.productName = QStringLiteral("Tolvane");
        services.appVersion = QStringLiteral("5.7");
        services.programFolder = program.path();
        services.serviceHost = QStringLiteral("host.test");
        services.translate = marked;
        services.openUrl = [this](const QUrl &url) { opened.append(url); };
        services.showError = [this](const QString &title, const QString &text) { errors.append({title, text}); };
        // Returns the highest value below the bound each time, so the animation runs the same way
        // in every test.
        services.random = [](int bound) { return bound - 1; };
        // Reads ticks at the moment of the call: adding to f.ticks moves the clock forward without
        // waiting.
        services.tickCount = [this] { return ticks; };
    }

    TempFolder program;
    AboutServices services;
    QList<QUrl> opened;
    QList<QPair<QString, QString>> errors;
    quint32 ticks = 1000;
};

// Counts the area the window repaints.
struct PaintWatcher : QObject {
    // Grows with each paint event until a test resets it.
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning true would swallow the paint event and the window would not draw itself.
        return false;
    }
};

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    // The pictures come from the PNGs the build draws, with no SVG beside them (the
    // Windows Qt cannot read SVG).
    void picturesFromTheBuiltPngs()
    {
        AboutFixture f;
        // Needs TOLVANE_BUILD_DIR in the environment. Without it the list of pictures would come
        // from /icons.
        const QDir built(qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/icons"));
        // QFile::copy does not create folders, so the target must exist before the loop.
        QVERIFY(QDir(f.program.path()).mkdir(QStringLiteral("icons")));
        for (const QString &png : built.entryList({QStringLiteral("banner-*.png"), QStringLiteral("arrowdown-*.png")}))
            QVERIFY(QFile::copy(built.filePath(png), f.program.file(QStringLiteral("icons/") + png)));
        // The pictures have to be in place by now, because the pixmap is read straight after
        // construction.
        TAboutBox box(f.services);
        const QPixmap banner = box.Image2->pixmap();
        QVERIFY(!banner.isNull());
        // Measured in logical pixels, so a picture of 688 by 210 at a ratio of 2 passes as well.
        QCOMPARE(banner.deviceIndependentSize().toSize(), QSize(344, 105));
        // Not blank: the banner is dark with a lighter picture on it.
        const QImage image = banner.toImage();
        // Takes every eighth pixel along the middle row and counts the different colours. A plain
        // fill would give just one.
        QSet<QRgb> colours;
        for (int x = 0; x < image.width(); x += 8)
            colours.insert(image.pixel(x, image.height() / 2));
        QVERIFY2(colours.size() > 3, "the banner is blank");
        QVERIFY(!box.BitBtn2->icon().isNull());
    }

    void captionTextsAndLook()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        QCOMPARE(box.windowTitle(), QStringLiteral("<About Tolvane>")); // one sentence for the translation
        QCOMPARE(box.Label2->text(), QStringLiteral("Tolvane 5.7"));
        QCOMPARE(box.Tagline->text(), QStringLiteral("<stand up, look away, breathe>"));
        // The buttons may carry a mnemonic mark, which is removed here so that only the translated
        // caption is compared.
        QCOMPARE(withoutMnemonic(box.BitBtn1->text()), QStringLiteral("<OK>"));
        QCOMPARE(withoutMnemonic(box.BitBtn2->text()), QStringLiteral("<Info>"));
        QCOMPARE(box.Credits1->text(), QStringLiteral("<Credits...>"));
        QCOMPARE(box.Howtouninstall1->text(), QStringLiteral("<How to uninstall...>"));
        QCOMPARE(box.LicensePrivacyPolicy1->text(), QStringLiteral("<License...>"));
        QCOMPARE(box.Label5->toolTip(), QStringLiteral("http://host.test/"));
        QCOMPARE(box.size(), QSize(446, 374));
        QVERIFY(box.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(box.Panel1->geometry(), QRect(48, 42, 350, 291));
        QCOMPARE(box.BitBtn1->geometry(), QRect(49, 224, 122, 33));
        QCOMPARE(box.BitBtn2->geometry(), QRect(177, 224, 122, 33));
    }

    // Longer captions widen their buttons, the panel and the window at the same font
    // size, and the animation covers the grown window.
    void longerCaptionsGrowTheWindow()
    {
        AboutFixture f;
        // The stated return type forces a QString. Where QStringBuilder is switched on, the sum
        // would otherwise be an expression object that refers to its parts.
        f.services.translate = [](const QString &text) -> QString {
            return text + QStringLiteral(" — a much longer caption");
        };
        TAboutBox box(f.services);
        QCOMPARE(box.BitBtn1->font().pixelSize(), 16);
        for (QPushButton *button : {box.BitBtn1, box.BitBtn2})
            QVERIFY(button->width() > button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text())));
        QVERIFY(box.BitBtn1->geometry().right() < box.BitBtn2->x());
        QVERIFY(box.width() > 446);
        // The button's position counts from the panel's corner and the panel's from the window's,
        // so the button is moved by the panel's position before the two are compared.
        QVERIFY(box.Panel1->geometry().contains(box.BitBtn2->geometry().translated(box.Panel1->pos())));
        QCOMPARE(box.surface().size(), box.size());
    }

    void linksOpenTheirPages()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        QTest::mouseClick(box.Label5, Qt::LeftButton);
        // The keyboard opens it too: Tab reaches it, Space or Enter opens it.
        QVERIFY(box.Label5->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(box.Label5, Qt::Key_Space);
        QTest::keyClick(box.Label5, Qt::Key_Return);
        // An ordinary key must do nothing. The list below holds the front page three times, for
        // the click, Space and Return; a fourth entry would come from this key.
        QTest::keyClick(box.Label5, Qt::Key_A);
        box.Credits1->trigger();
        box.Howtouninstall1->trigger();
        QCOMPARE(f.opened, (QList<QUrl>{QUrl(QStringLiteral("http://host.test/")),
                                        QUrl(QStringLiteral("http://host.test/")),
                                        QUrl(QStringLiteral("http://host.test/")),
                                        QUrl(QStringLiteral("http://host.test/blog/credits/")),
                                        QUrl(QStringLiteral("http://host.test/blog/how-to-uninstall-quarnix-software/"))}));
    }

    void licenseOpensTheFileBesideTheProgramOrSaysItIsMissing()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        box.LicensePrivacyPolicy1->trigger();
        QCOMPARE(f.errors, (QList<QPair<QString, QString>>{{QStringLiteral("<License>"), QStringLiteral("<File not found!>")}}));
        QVERIFY(f.opened.isEmpty());

        // The file appears while the box is already open, so its presence must be checked on each
        // trigger and not once at construction. The error count staying at 1 shows that the second
        // attempt did not complain.
        f.program.write(QStringLiteral("license.txt"), "text");
        box.LicensePrivacyPolicy1->trigger();
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(f.program.file(QStringLiteral("license.txt")))});
    }

    void animationDrawsInTheMarginAndRepaintsOnlyChangedCells()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.tmTimer->isActive());
        QCOMPARE(box.tmTimer->interval(), 50);
        // From here on only the explicit RainTick moves the animation, so the measured repaint
        // belongs to exactly one step.
        box.tmTimer->stop();
        // Two drops for each column of the character matrix.
        QCOMPARE(box.rain().dropCount(), 2 * box.rain().matrixWidth());
        QVERIFY(box.rain().dropCount() >= 110);

        PaintWatcher watcher;
        box.installEventFilter(&watcher);
        // Lets paint events left over from showing the window run first. They would otherwise be
        // counted as part of the step and cover far too much.
        QApplication::processEvents();
        watcher.painted = QRegion();
        box.RainTick();
        QApplication::processEvents();
        // Some cells changed; none of the repaint lies under the panel, and the
        // repaint is far smaller than the window.
        QVERIFY(!watcher.painted.isEmpty());
        // The panel is shrunk by 8 pixels at the sides and 12 at the top and bottom, because a
        // character cell that straddles its border may be repainted as a whole.
        QVERIFY(!watcher.painted.intersects(box.Panel1->geometry().adjusted(8, 12, -8, -12)));
        // The rectangles of a QRegion do not overlap, so their areas can be added up. The limit is
        // a quarter of the window, 41701 pixels.
        qint64 area = 0;
        for (const QRect &r : watcher.painted)
            area += qint64(r.width()) * r.height();
        QVERIFY2(area < 446 * 374 / 4, qPrintable(QString::number(area)));

        // The screen shows the picture: a lit character somewhere in the margin.
        const QImage shown = box.grab().toImage();
        // Both loops stop at the first pixel outside the panel with any green in it.
        bool lit = false;
        for (int y = 0; y < shown.height() && !lit; ++y)
            for (int x = 0; x < shown.width() && !lit; ++x)
                lit = !box.Panel1->geometry().contains(x, y) && qGreen(shown.pixel(x, y)) > 0;
        QVERIFY(lit);
    }

    void escapeOnEitherButtonClosesAndStopsTheAnimation_data()
    {
        // The column holds object names, which the test passes to findChild.
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << QStringLiteral("BitBtn1");
        QTest::newRow("Info") << QStringLiteral("BitBtn2");
    }

    void escapeOnEitherButtonClosesAndStopsTheAnimation()
    {
        QFETCH(QString, button);
        AboutFixture f;
        TAboutBox box(f.services);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *target = box.findChild<QPushButton *>(button);
        target->setFocus();
        // The key goes to the button and not to the box, so it has to find its way from the
        // focused child to the dialog.
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(box.isHidden());
        QVERIFY(!box.tmTimer->isActive());
        // Read after closing and compared 120 ms later. At an interval of 50 ms a timer still
        // running would have advanced the step by then.
        const int step = box.rain().step();
        QTest::qWait(120);
        QCOMPARE(box.rain().step(), step);
    }

    void okCloses()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        box.show();
        QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
        QVERIFY(box.isHidden());
        // Tells a close through OK apart from a dismissal, which would leave Rejected.
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void infoOpensItsMenuBelowTheButtonNotAgainAtOnce()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        int shown = 0;
        // Counts openings and not visibility, so a menu that opened and closed again would still
        // be noticed.
        connect(box.PopupMenu1, &QMenu::aboutToShow, &box, [&] { ++shown; });
        box.BitBtn2Click();
        // Shown and returned at once: nothing waits for the menu.
        QCOMPARE(shown, 1);
        QVERIFY(box.PopupMenu1->isVisible());
        // The menu's top-left corner sits at the button's bottom-left corner, in screen
        // coordinates.
        QCOMPARE(box.PopupMenu1->pos(), box.BitBtn2->mapToGlobal(QPoint(0, box.BitBtn2->height())));
        box.PopupMenu1->close();
        // The press that closed the menu arrives within 100 ms: swallowed.
        f.ticks += 30;
        box.BitBtn2Click();
        QCOMPARE(shown, 1);
        // Only 40 ms have passed since the menu closed, still within the 100 ms, and yet this
        // press opens it. Just one press is swallowed after a close, not all presses in that time.
        f.ticks += 10;
        box.BitBtn2Click();
        QCOMPARE(shown, 2);
    }

    // On a scaled screen the characters are drawn at the screen's pixels, not drawn
    // at 1x and enlarged: an enlarged picture is made of uniform 2x2 blocks.
    void rainIsDrawnAtTheScreensPixelRatio()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const qreal ratio = box.devicePixelRatioF();
        // The test can be run at another scale by setting this variable. It then first makes sure
        // that the scale really took effect.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QCOMPARE(box.surface().devicePixelRatio(), ratio);
        // The image holds real pixels: a surface of 446 by 374 at a ratio of 2 needs an image of
        // 892 by 748.
        QCOMPARE(box.surface().image().size(), (QSizeF(box.surface().size()) * ratio).toSize());
        // Gives the drops time to spread characters over the margin, so that there is something to
        // examine.
        for (int i = 0; i < 60; ++i)
            box.RainTick();
        const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.devicePixelRatio(), ratio);
        // The screenshot is read in real pixels, so the panel's logical rectangle is scaled up to
        // match before its area is left out.
        const QRect panel(box.Panel1->geometry().topLeft() * ratio, box.Panel1->geometry().size() * ratio);
        int lit = 0, split = 0;
        for (int y = 0; y + 1 < shot.height(); y += 2) {
            for (int x = 0; x + 1 < shot.width(); x += 2) {
                if (panel.contains(x, y))
                    continue;
                const QRgb p = shot.pixel(x, y);
                lit += p != qRgb(0, 0, 0);
                // Counts the 2x2 blocks whose four pixels are not all equal. In a picture enlarged
                // from 1x to 2x there would be none, since each block comes from a single pixel.
                split += p != shot.pixel(x + 1, y) || p != shot.pixel(x, y + 1) || p != shot.pixel(x + 1, y + 1);
            }
        }
        QVERIFY(lit > 0);
        // At lower ratios the count proves nothing about enlarging, so it is not checked.
        if (ratio >= 2)
            QVERIFY2(split > 0, "the characters are enlarged from a 1x picture");
    }

    void dragMovesTheWindowButNotWithTheRightButton()
    {
        AboutFixture f;
        TAboutBox box(f.services);
        box.move(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mousePress(box.Label2, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!box.dragging);
        QTest::mouseRelease(box.Label2, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mousePress(box.Label2, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(box.dragging);
        const QPoint before = box.pos();
        // Built by hand so that it reports the left button as held while no button changes. The
        // pointer goes from (5, 5) to (25, 15) within the label, so the window has to follow by
        // (20, 10).
        QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), box.Label2->mapToGlobal(QPointF(25, 15)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.Label2, &move);
        QCOMPARE(box.pos(), before + QPoint(20, 10));
        QTest::mouseRelease(box.Label2, Qt::LeftButton);
        QVERIFY(!box.dragging);
    }
};

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestAboutBox)
#include "tst_TAboutBox.moc"
