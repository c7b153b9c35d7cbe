/*
 * Opens a dialog from the tray menu, puts the focus on one of its controls, sends Return and looks
 * at what followed: the dialog closed, the settings were written, the restart question was asked
 * or a menu opened. Each data row names a control and its outcome; shownDialog() finds the window
 * by class name and control() turns the row's name into a widget.
 */
#include "TrayFormFixture.h"
#include "about/TAboutBox.h"
#include "i18n/TTranslateForm.h"
#include "settings/TForm3.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Takes the first visible top-level window whose class name matches exactly, so a subclass is not
// found. The result is null when there is none.
QDialog *shownDialog(const QString &className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// The dialog's control by the name the dialog gives it.
QWidget *control(QDialog *dialog, const QString &name)
{
    // The casts find out which dialog this is. A name missing from its table gives a null pointer,
    // as value() does for an unknown key, and the test then fails at its check of the target.
    if (auto *d = qobject_cast<TForm3 *>(dialog)) {
        const QHash<QString, QWidget *> parts{{QStringLiteral("Save"), d->BitBtn1},
                                              {QStringLiteral("Cancel"), d->BitBtn2},
                                              {QStringLiteral("No Sound"), d->SpeedButton1},
                                              {QStringLiteral("Work Time"), d->SpinEdit1},
                                              {QStringLiteral("Show Idle Time"), d->CheckBox1}};
        return parts.value(name);
    }
    if (auto *d = qobject_cast<TTranslateForm *>(dialog)) {
        const QHash<QString, QWidget *> parts{{QStringLiteral("OK"), d->BitBtn1},
                                              {QStringLiteral("Cancel"), d->BitBtn2},
                                              {QStringLiteral("Language"), d->ComboBox1}};
        return parts.value(name);
    }
    if (auto *d = qobject_cast<TAboutBox *>(dialog)) {
        const QHash<QString, QWidget *> parts{{QStringLiteral("OK"), d->BitBtn1},
                                              {QStringLiteral("Info"), d->BitBtn2}};
        return parts.value(name);
    }
    return nullptr;
}

} // namespace

// Enter on a focused button presses that button; Enter anywhere else goes to the
// dialog's default button.
class TestDialogKeys : public QObject {
    Q_OBJECT

private slots:
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");    // Settings: Minutes=25 written
        QTest::addColumn<bool>("asked");    // Language: "Restart Application?"
        QTest::addColumn<bool>("menuOpen"); // About: the Info menu
        QTest::newRow("Settings, Cancel") << "Settings1" << "TForm3" << "Cancel" << true << false << false << false;
        QTest::newRow("Settings, Save") << "Settings1" << "TForm3" << "Save" << true << true << false << false;
        // Return in the spin edit goes on to the default button, so the row expects the same as
        // Save: the dialog closes and Minutes=25 is written.
        QTest::newRow("Settings, spin edit") << "Settings1" << "TForm3" << "Work Time" << true << true << false << false;
        QTest::newRow("Settings, check box") << "Settings1" << "TForm3" << "Show Idle Time" << true << true << false << false;
        // The button takes Return for itself: had the key gone on to Save, the dialog would have
        // closed and the file been written.
        QTest::newRow("Settings, No Sound") << "Settings1" << "TForm3" << "No Sound" << false << false << false << false;
        QTest::newRow("Language, Cancel") << "Language1" << "TTranslateForm" << "Cancel" << true << false << false << false;
        // answerYes is false in the fixture, so the question is counted and answered with no, and
        // the dialog stays open.
        QTest::newRow("Language, OK") << "Language1" << "TTranslateForm" << "OK" << false << false << true << false;
        QTest::newRow("Language, list") << "Language1" << "TTranslateForm" << "Language" << false << false << true << false;
        QTest::newRow("About, Info") << "About1" << "TAboutBox" << "Info" << false << false << false << true;
        QTest::newRow("About, OK") << "About1" << "TAboutBox" << "OK" << true << false << false << false;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialogClass);
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        QFETCH(bool, asked);
        QFETCH(bool, menuOpen);
        TrayFormFixture f;
        TAppForm &form = f.create();
        form.menu().PopupMenu1.findChild<QAction *>(item)->trigger();
        // A QPointer turns null if the dialog is deleted when it closes, and the last check takes
        // null as closed.
        QPointer<QDialog> dialog = shownDialog(dialogClass);
        QVERIFY(dialog);
        // Focus and key presses need an active window, so this comes before setFocus and keyClick.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Something for OK and Save to do.
        if (auto *settings = qobject_cast<TForm3 *>(dialog))
            settings->SpinEdit1->setValue(25);
        // Picks an entry other than the current one, so that OK has a change to act on: index 0
        // becomes 1, any other becomes 0.
        if (auto *language = qobject_cast<TTranslateForm *>(dialog))
            language->ComboBox1->setCurrentIndex(language->ComboBox1->currentIndex() == 0 ? 1 : 0);

        QWidget *target = control(dialog, focus);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);

        auto *about = qobject_cast<TAboutBox *>(dialog);
        // For the other dialogs about is null, so menuShown is false and the comparison still
        // holds. The menu is closed before the first QCOMPARE because a failed comparison returns
        // at once and would leave the popup open.
        const bool menuShown = about && about->PopupMenu1->isVisible();
        if (menuShown)
            about->PopupMenu1->close();
        QCOMPARE(menuShown, menuOpen);
        QCOMPARE(f.setting(QStringLiteral("Minutes")) == QStringLiteral("25"), saved);
        QCOMPARE(f.questions.size(), asked ? 1 : 0);
        // Closing may need the event loop, so it is waited for; a dialog that should stay open is
        // checked at once.
        if (closes)
            QTRY_VERIFY(!dialog || !dialog->isVisible());
        else
            QVERIFY(dialog && dialog->isVisible());
    }
};

QTEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
