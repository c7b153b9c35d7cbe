/*
 * Drives the settings dialog TForm3 through opening, editing, Save, cancel and reset, and checks
 * its layout, keyboard use and languages. Most tests make a Fixture, let open() build the dialog
 * over faked services, work the controls, then compare the ini file, the recorded effects and the
 * errors. The fakes read their answers from the fixture when called, but whatever the dialog shows
 * at the start must be set before open(). A closed dialog deletes itself, so tests watch it
 * through a QPointer that turns null. Layout tests that need no answers fill in the services
 * themselves.
 */
#include "core/TolvaneError.h"
#include "i18n/LanguageEngine.h"
#include "ui/Mnemonics.h"
#include "i18n/LanguageFiles.h"
#include "settings/IniFile.h"
#include "settings/TForm3.h"
#include "support/FakeStartAtLogin.h"
#include "support/TempFolder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// stored() reads from this section, the same one that the ini texts in the tests open with.
const QString S = QStringLiteral("Settings");

// Each effect is noted as a word in the order of the calls, so a test can ask whether nothing was
// applied, whether one effect was among them, or which came last. The two height getters leave no
// trace.
class FakeEffects final : public SettingsDialog::SaveEffects {
public:
    void applyLedColors(quint32, quint32) override { events << QStringLiteral("colors"); }
    int statusWindowHeight() const override { return 85; }
    int idleRowWindowHeight() const override { return 100; }
    void setStatusWindowHeight(int) override { events << QStringLiteral("height"); }
    void setScreenSnap(bool) override { events << QStringLiteral("snap"); }
    void applyDurations(int w, int i) override { events << QStringLiteral("durations %1 %2").arg(w).arg(i); }
    void refreshStatusWindow() override { events << QStringLiteral("refresh"); }
    void applyQuietTimes() override { events << QStringLiteral("quiet"); }
    QStringList events;
};

// One dialog over a private program folder, every outside service faked and
// answered in advance.
struct Fixture {
    // With no text given, no settings file is written at all. The dialog then shows its defaults,
    // and a test can tell from the missing file that nothing was saved.
    explicit Fixture(const QByteArray &settingsText = QByteArray())
    {
        if (!settingsText.isEmpty())
            program.write(QStringLiteral("settings.ini"), settingsText);
        // Four bytes are enough, as the fake player only asks whether the file exists. The path
        // matters: it is the one the dialog offers as its default sound.
        program.write(QStringLiteral("break.wav"), "RIFF");
        settings = std::make_unique<IniFile>(program.file(QStringLiteral("settings.ini")));
    }

    // The callbacks capture this fixture, so it must stay where it is while the dialog can still
    // call them. Answers such as answerYes or pickedFile may change after this call. The
    // translation and the login entry may not, as the dialog uses them while it is being built.
    TForm3 &open()
    {
        TForm3::Services s;
        s.settings = settings.get();
        s.effects = &effects;
        s.programFolder = program.path();
        // The prefix marks a text that went through the translator: "Save" comes out as "de:Save",
        // and as "de:Save (longer text)" when the suffix is set.
        s.translate = [this](const QString &t) -> QString { return QStringLiteral("de:") + t + translation; };
        s.workPeriodMinutes = 20;
        s.idleLimitMinutes = 3;
        // Red sits in the lowest byte and blue in the third, so 0x00E5E5D5 is red 0xD5 = 213,
        // green 0xE5 = 229 and blue 0xE5 = 229.
        s.ledOn = 0x00E5E5D5;
        s.ledOff = 0x00050505;
        s.playSound = [this](const QString &file) {
            // A missing file throws before it is noted, so played lists only the files that were
            // found. The dialog turns the exception into a beep.
            if (!QFile::exists(file))
                throw TolvaneError(QStringLiteral("cannot play"));
            played << file;
        };
        s.closePlayer = [this] { ++closes; };
        s.beep = [this] { ++beeps; };
        s.pickSoundFile = [this](QWidget *, const QString &filterName) {
            pickerFilters << filterName;
            // An empty optional stands for a cancelled picker, and that is the starting state. The
            // filter name is noted in either case.
            return pickedFile;
        };
        s.pickColor = [this](QWidget *, const QColor &initial) {
            // The colour stays invalid until a picker is opened, so its validity tells whether one
            // was.
            offeredColor = initial;
            return pickedColor;
        };
        s.confirm = [this](QWidget *, const QString &question, const ConfirmAnswer &answer) {
            questions << question;
            // The answer comes through the callback, before this call has returned.
            answer(answerYes);
        };
        s.resetToDefaults = [this] {
            // The failure is thrown ahead of the count, so resets holds only the ones that went
            // through.
            if (resetFails)
                throw TolvaneError(QStringLiteral("Unable to write to x"));
            ++resets;
        };
        s.reportError = [this](const QString &message) { errors << message; };
        s.startAtLogin = &login;
        // The dialog gets no parent and nothing here owns it. It goes when it closes, when a test
        // deletes it, or in cleanup().
        dialog = new TForm3(std::move(s));
        return *dialog;
    }

    // The fallback tells a key that was not written from one stored with an empty text.
    QString stored(const QString &key) const { return settings->ReadString(S, key, QStringLiteral("<none>")); }

    // Declared first and so destroyed last, which keeps the folder in place until the IniFile
    // inside it is gone.
    TempFolder program;
    std::unique_ptr<IniFile> settings;
    FakeEffects effects;
    FakeStartAtLogin login;
    // Turns null when the dialog is deleted, so !f.dialog means that it has closed and freed
    // itself.
    QPointer<TForm3> dialog;
    QStringList played, questions, errors, pickerFilters;
    int closes = 0, beeps = 0, resets = 0;
    std::optional<QString> pickedFile;
    std::optional<QColor> pickedColor;
    QColor offeredColor;
    bool answerYes = false;
    bool resetFails = false;
    QString translation; // added to every translated text
};

QColor base(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

} // namespace

class TestTForm3 : public QObject {
    Q_OBJECT

private slots:
    // Runs after the test function has returned, when its Fixture is already destroyed. It also
    // picks up the dialogs of tests that stopped early at a failed check.
    void cleanup()
    {
        // Dialogs delete themselves on close; any left open go here.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TForm3 *>(w))
                delete w;
    }

    void opensWithProgramValuesAndFileDefaults()
    {
        Fixture f;
        TForm3 &d = f.open();
        QCOMPARE(d.windowTitle(), QStringLiteral("de:Settings"));
        QCOMPARE(withoutMnemonic(d.Label1->text()), QStringLiteral("de:Work Time:"));
        QCOMPARE(withoutMnemonic(d.CheckBox3->text()), QStringLiteral("de:Enabled"));
        QCOMPARE(d.SpeedButton6->toolTip(), QStringLiteral("de:Play"));
        // There is no settings file here, so 20 and 3 can only come from the services.
        QCOMPARE(d.SpinEdit1->value(), 20);
        QCOMPARE(d.SpinEdit2->value(), 3);
        QCOMPARE(withoutMnemonic(d.Edit1->text()), f.program.file(QStringLiteral("break.wav")));
        QCOMPARE(withoutMnemonic(d.Edit2->text()), QStringLiteral("de:BREAK TIME !"));
        QVERIFY(!d.CheckBox1->isChecked());
        QVERIFY(!d.CheckBox2->isChecked());
        QVERIFY(d.CheckBox3->isChecked());
        // The swatch shows the packed value 0x00E5E5D5 taken apart with red lowest, hence 213,
        // 229, 229.
        QCOMPARE(d.Panel3->palette().color(QPalette::Window), QColor(213, 229, 229));
        QVERIFY(!d.isModal());
    }

    void englishKeepsTheDesignPlaces()
    {
        // At 96 dpi the rows keep their design places; the start-at-login and quiet-time
        // rows add theirs below them, and the break rows stand beside them on the right,
        // so the dialog fits a laptop screen.
        Fixture f;
        // No translator is given, so the texts stay in built-in English, whose widths the places
        // below depend on.
        TForm3::Services s;
        s.settings = f.settings.get();
        s.effects = &f.effects;
        // This dialog lives on the stack, which works only because it is not closed: closing would
        // make it delete itself.
        TForm3 d(std::move(s));
        QCOMPARE(d.size(), QSize(975, 602));
        QCOMPARE(d.SpinEdit1->geometry(), QRect(185, 8, 73, 33));
        QCOMPARE(d.Panel4->geometry(), QRect(185, 335, 24, 23));
        QCOMPARE(d.Label5->geometry(), QRect(336, 8, 209, 81));
        // The right edge is 185 + 360 = 545, the same as that of the hint above at 336 + 209, and
        // the break rows begin 15 pixels further on at 560.
        QCOMPARE(d.Edit2->geometry(), QRect(185, 255, 360, 25));
        QCOMPARE(d.Edit3->geometry(), QRect(185, 519, 360, 25));
        // Each break row level with a row on the left.
        QCOMPARE(d.Label18->pos(), QPoint(560, 98));
        QCOMPARE(d.Label19->pos(), QPoint(560, 136));
        QCOMPARE(d.SpinEdit4->geometry(), QRect(737, 136, 73, 27));
        QCOMPARE(d.findChild<QSpinBox *>(QStringLiteral("ShortBreakLength"))->geometry(), QRect(737, 295, 73, 27));
        // The bottom bar across the whole width.
        QCOMPARE(d.BitBtn4->geometry(), QRect(8, 602 - 41 + 7, 170, 27));
        QCOMPARE(d.BitBtn1->geometry(), QRect(759, 602 - 41 + 7, 100, 27));
        QCOMPARE(d.BitBtn2->geometry(), QRect(867, 602 - 41 + 7, 100, 27));
    }

    void longTranslationsFitTheirPlaces()
    {
        Fixture f;
        // Must be set before open(), as the captions are translated and the rows laid out while
        // the dialog is built.
        f.translation = QStringLiteral(" (longer text)");
        TForm3 &d = f.open();
        // These captions are measured as one line. The mnemonic mark is taken out first, because
        // it is not drawn as a character and would add width.
        for (QLabel *caption : {d.Label1, d.Label8, d.Label10, d.Label12, d.Label14, d.Label16, d.Label17})
            QVERIFY2(caption->fontMetrics().horizontalAdvance(withoutMnemonic(caption->text())) <= caption->width(),
                     qPrintable(caption->text()));
        // 20 pixels of the width are kept for the tick box and the gap beside it, so only the rest
        // counts as room for the text.
        for (QCheckBox *box : {d.CheckBox5, d.CheckBox6})
            QVERIFY2(box->fontMetrics().horizontalAdvance(withoutMnemonic(box->text())) <= box->width() - 20, qPrintable(box->text()));
        QVERIFY(d.CheckBox5->geometry().bottom() < d.CheckBox6->y());
        QVERIFY(d.CheckBox6->geometry().bottom() < d.Edit3->y());
        QVERIFY(d.BitBtn4->fontMetrics().horizontalAdvance(d.BitBtn4->text()) < d.BitBtn4->width());
        // The hint wraps, so its height is what counts. It is measured in the label's width less 4
        // pixels, in a rectangle tall enough that the text cannot run out of room.
        const QRect hint = d.Label5->fontMetrics().boundingRect(QRect(0, 0, d.Label5->width() - 4, 100000),
                                                                Qt::TextWordWrap, d.Label5->text());
        QVERIFY(hint.height() <= d.Label5->height());
    }

    // Every caption, switch and button keeps its whole text in every shipped language.
    // With TOLVANE_SHOTS_DIR set, a picture of each dialog goes there for a look.
    void shippedLanguagesFit_data()
    {
        QTest::addColumn<QString>("file");
        // The path is built from TOLVANE_SOURCE_DIR, so the variable must be set for the language
        // files to be found.
        const QString folder = qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/Languages");
        // No file of that name: the built-in English texts.
        QTest::newRow("English") << folder + QStringLiteral("/English.lang.txt");
        for (const QString &file : listLanguageFiles(folder))
            QTest::newRow(qPrintable(file)) << folder + u'/' + file;
    }

    void shippedLanguagesFit()
    {
        QFETCH(QString, file);
        // The whole engine: the count words take their plural forms too.
        LanguageEngine language(QFileInfo(file).dir().absolutePath() + QStringLiteral("/.."), {});
        language.LoadLanguage(QFileInfo(file).fileName());
        // The path is empty exactly when the file does not exist, as in the English row. Without
        // this check a file that failed to load would be measured with the English texts and pass.
        QCOMPARE(language.LanguagePath().isEmpty(), !QFileInfo::exists(file));
        Fixture f;
        TForm3::Services s;
        s.settings = f.settings.get();
        s.effects = &f.effects;
        s.translate = language.translator();
        // Mirrored for a right-to-left language, as the program does.
        QApplication::setLayoutDirection(language.TextDirection());
        // A failed check returns from the function at once. The guard still restores the direction
        // then, so later tests are not laid out mirrored.
        const auto leftToRight = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        auto *d = new TForm3(std::move(s));
        // The count words change with the values set after the layout was made.
        d->layout()->activate();
        // Searching the children rather than listing members takes in labels that have no member
        // of their own, such as the count words.
        for (QLabel *caption : d->findChildren<QLabel *>()) {
            if (caption == d->Label5 || caption->text().isEmpty())
                continue; // the hint wraps; checked below
            QVERIFY2(caption->fontMetrics().horizontalAdvance(withoutMnemonic(caption->text())) <= caption->width(),
                     qPrintable(caption->text()));
        }
        for (QCheckBox *box : d->findChildren<QCheckBox *>())
            QVERIFY2(box->fontMetrics().horizontalAdvance(withoutMnemonic(box->text())) <= box->width() - 20, qPrintable(box->text()));
        for (QPushButton *button : {d->BitBtn1, d->BitBtn2, d->BitBtn3, d->BitBtn4})
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), qPrintable(button->text()));
        const QRect hint = d->Label5->fontMetrics().boundingRect(QRect(0, 0, d->Label5->width() - 4, 100000),
                                                                 Qt::TextWordWrap, d->Label5->text());
        QVERIFY(hint.height() <= d->Label5->height());
        if (const QString shots = qEnvironmentVariable("TOLVANE_SHOTS_DIR"); !shots.isEmpty())
            d->grab().save(shots + u'/' + QFileInfo(file).baseName() + QStringLiteral(".png"));
        delete d;
    }

    // A caption never runs into its control, whichever way the language reads: the
    // gap between them is on the control's side.
    void captionsKeepTheirGap_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void captionsKeepTheirGap()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // Set before open(), so that the rows are placed for this direction from the start.
        QApplication::setLayoutDirection(direction);
        Fixture f;
        TForm3 &d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        int rows = 0;
        for (const QLabel *caption : d.findChildren<QLabel *>()) {
            // The buddy ties a caption to its control. Labels without one, such as the hint or a
            // unit word, have no gap to measure.
            const QWidget *control = caption->buddy();
            if (!control || !control->isVisible())
                continue;
            // QRect::right() is the last pixel inside, so 1 is added to reach the first one past
            // it. A caption covering 8 to 181 before a control at 185 has a gap of 185 - 182 = 3,
            // just enough. Mirrored, the caption stands to the right and the two swap roles.
            const int gap = direction == Qt::LeftToRight ? control->x() - (caption->geometry().right() + 1)
                                                         : caption->x() - (control->geometry().right() + 1);
            QVERIFY2(gap >= 3, qPrintable(QStringLiteral("%1: %2 px").arg(caption->text()).arg(gap)));
            ++rows;
        }
        QApplication::setLayoutDirection(Qt::LeftToRight);
        // Without a least number of rows the test would pass when no caption had a visible buddy
        // and the loop had measured nothing.
        QVERIFY(rows >= 10);
    }

    // Tab goes down the rows on the left, then down the break rows, then along the bar.
    void tabGoesDownEachBlockInTurn()
    {
        Fixture f;
        TForm3 &d = f.open();
        const QList<QWidget *> order{d.SpinEdit1, d.SpinEdit2, d.CheckBox1, d.CheckBox2, d.CheckBox3, d.Edit1,
                                     d.BitBtn3, d.Edit2, d.Panel3, d.Panel4, d.CheckBox4, d.SpinEdit3, d.CheckBox5,
                                     d.CheckBox6, d.Edit3, d.SpinEdit4, d.ComboBox1, d.CheckBox7,
                                     d.findChild<QSpinBox *>(QStringLiteral("ShortBreakEvery")),
                                     d.findChild<QSpinBox *>(QStringLiteral("ShortBreakLength")), d.BitBtn4, d.BitBtn1,
                                     d.BitBtn2};
        QList<QWidget *> chain;
        // The focus chain is a ring, so the walk ends when it is back at the dialog. Widgets not
        // in the expected list are passed over, and comparing whole lists catches a missing
        // control as well as a misplaced one.
        for (QWidget *w = d.nextInFocusChain(); w != &d; w = w->nextInFocusChain())
            if (order.contains(w))
                chain << w;
        QCOMPARE(chain, order);
    }

    void idleWarning_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("idle");
        QTest::addColumn<bool>("gray");
        QTest::newRow("3 and 5") << 3 << 5 << true;
        QTest::newRow("5 and 5") << 5 << 5 << false;
        QTest::newRow("20 and 3") << 20 << 3 << false;
    }
    // The idle field turns gray when the idle limit is longer than the work time. Equal values, as
    // in 5 and 5, keep the normal colour. Setting either value is enough to update it, with no
    // Save.
    void idleWarning()
    {
        QFETCH(int, work);
        QFETCH(int, idle);
        QFETCH(bool, gray);
        Fixture f;
        TForm3 &d = f.open();
        d.SpinEdit1->setValue(work);
        d.SpinEdit2->setValue(idle);
        QCOMPARE(base(d.SpinEdit2), gray ? QColor(128, 128, 128) : d.IdleEditColor);
    }

    void soundField()
    {
        Fixture f;
        TForm3 &d = f.open();
        const QColor normal = base(d.Edit1);
        // The default sound exists, so the field must not start out red. Otherwise the later
        // comparison with the normal colour would prove nothing.
        QVERIFY(normal != QColor(Qt::red));

        // Blank text is replaced by the marker at once, without waiting for the timer.
        d.Edit1->setText(QStringLiteral("   "));
        QCOMPARE(withoutMnemonic(d.Edit1->text()), QStringLiteral("[No Sound]"));
        // The timer's handler is called directly, which spares the wait of 250 ms. The marker
        // names no existing file, so the field turns red.
        d.TimerSoundExistsTimer();
        QCOMPARE(base(d.Edit1), QColor(Qt::red));

        d.Edit1->setText(f.program.file(QStringLiteral("break.wav")));
        d.TimerSoundExistsTimer();
        QCOMPARE(base(d.Edit1), normal);

        // The button puts the marker in the field and also closes the player, so a sound being
        // tried out does not play on.
        d.SpeedButton1->click();
        QCOMPARE(withoutMnemonic(d.Edit1->text()), QStringLiteral("[No Sound]"));
        QCOMPARE(f.closes, 1);
        QVERIFY(d.TimerSoundExists->isActive());
        QCOMPARE(d.TimerSoundExists->interval(), 250);
    }

    void playBrowseAndColour()
    {
        Fixture f;
        TForm3 &d = f.open();
        d.SpeedButton6->click();
        QCOMPARE(f.played, QStringList{f.program.file(QStringLiteral("break.wav"))});

        // This file does not exist, so the fake player throws and the dialog beeps.
        d.Edit1->setText(f.program.file(QStringLiteral("gone.mp3")));
        d.SpeedButton6->click();
        QCOMPARE(f.beeps, 1);
        d.Edit1->setText(QStringLiteral("[No Sound]"));
        // With the marker in the field nothing is played and nothing fails, so the count of beeps
        // stays at 1.
        d.SpeedButton6->click();
        QCOMPARE(f.beeps, 1);
        QCOMPARE(f.played.size(), 1);

        d.BitBtn3->click(); // cancelled
        QCOMPARE(withoutMnemonic(d.Edit1->text()), QStringLiteral("[No Sound]"));
        f.pickedFile = QStringLiteral("/music/bell.mp3");
        d.BitBtn3->click();
        QCOMPARE(withoutMnemonic(d.Edit1->text()), QStringLiteral("/music/bell.mp3"));
        // The picker names the sound files in the interface language.
        QCOMPARE(f.pickerFilters, (QStringList{QStringLiteral("de:Audio File"), QStringLiteral("de:Audio File")}));

        QTest::mouseClick(d.Panel3, Qt::LeftButton); // cancelled
        QCOMPARE(f.offeredColor, QColor(213, 229, 229));
        // The cancelled picker leaves the packed value as it was. It was offered the current
        // colour to start from.
        QCOMPARE(d.ledOnValue(), 0x00E5E5D5u);
        f.pickedColor = QColor(0, 255, 0);
        QTest::mouseClick(d.Panel3, Qt::LeftButton);
        QCOMPARE(d.ledOnValue(), 0x0000FF00u);
        QCOMPARE(d.Panel3->palette().color(QPalette::Window), QColor(0, 255, 0));
        // Nothing is stored before Save.
        QCOMPARE(f.stored(QStringLiteral("7SegmentOn")), QStringLiteral("<none>"));
    }

    // A swatch takes the focus, shows it, and opens the picker on Space or Enter; that
    // Enter neither saves nor closes the dialog.
    void swatchesByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        // The keypad's Enter arrives with a modifier of its own, so a test for no modifiers at all
        // would turn it away. Alt, in the next row, does keep the picker closed.
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("alt+space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }
    void swatchesByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Fixture f;
        TForm3 &d = f.open();
        d.show();
        d.activateWindow();
        // A widget reports the focus only while its window is active, so the checks below have to
        // wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Panel4->setFocus(Qt::TabFocusReason);
        QVERIFY(d.Panel4->hasFocus());
        // The focus shows in the frame: 3 pixels wide on the swatch that has it, 1 on the other.
        QCOMPARE(d.Panel4->lineWidth(), 3);
        QCOMPARE(d.Panel3->lineWidth(), 1);
        f.pickedColor = QColor(0, 0, 255);
        QTest::keyClick(d.Panel4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.offeredColor.isValid(), opens);
        // Pure blue is packed as 0x00FF0000, as blue sits in the third byte. Keys that open no
        // picker leave the starting value 0x00050505.
        QCOMPARE(d.ledOffValue(), opens ? 0x00FF0000u : 0x00050505u);
        // Return would reach the Save button if the swatch let it through, and the dialog would
        // close.
        QVERIFY(d.isVisible());
        QCOMPARE(f.stored(QStringLiteral("7SegmentOff")), QStringLiteral("<none>"));
        d.Panel3->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.Panel4->lineWidth(), 1);
    }

    // Every control is named for a screen reader by its row or its purpose.
    void controlsNamedByTheirRows()
    {
        Fixture f;
        TForm3 &d = f.open();
        const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(name(d.SpinEdit1), QStringLiteral("de:Work Time:"));
        QCOMPARE(name(d.CheckBox1), QStringLiteral("de:Show Idle Time:"));
        // The box's own text is only "Enabled", so it is the caption of the row that tells a
        // listener what it switches.
        QCOMPARE(name(d.CheckBox4), QStringLiteral("de:Start at Login:"));
        QCOMPARE(name(d.Edit1), QStringLiteral("de:Sound:"));
        QCOMPARE(name(d.Edit2), QStringLiteral("de:Alert Text:"));
        QCOMPARE(name(d.Panel3), QStringLiteral("de:LED Color (ON):"));
        QCOMPARE(name(d.SpeedButton6), QStringLiteral("de:Play"));
        QCOMPARE(name(d.SpeedButton1), QStringLiteral("de:No Sound"));
        QCOMPARE(name(d.BitBtn1), QStringLiteral("de:Save"));
        // The description spells the colour in the usual order of red, green, blue, so the packed
        // 0x00E5E5D5 reads as d5e5e5.
        QCOMPARE(QAccessible::queryAccessibleInterface(d.Panel3)->text(QAccessible::Description),
                 QStringLiteral("#d5e5e5"));
    }

    void quietTimeRows()
    {
        Fixture f("[Settings]\r\nPostponeLimit=4\r\nHoldForFullScreen=OFF\r\nHoldForPrograms=slides\r\n");
        TForm3 &d = f.open();
        QCOMPARE(withoutMnemonic(d.Label14->text()), QStringLiteral("de:Postpone Limit:"));
        QCOMPARE(withoutMnemonic(d.CheckBox6->text()), QStringLiteral("de:Full-Screen Windows"));
        QCOMPARE(d.SpinEdit3->value(), 4);
        QVERIFY(d.CheckBox5->isChecked()); // absent: on
        QVERIFY(!d.CheckBox6->isChecked());
        QCOMPARE(withoutMnemonic(d.Edit3->text()), QStringLiteral("slides"));

        d.SpinEdit3->setValue(0);
        d.CheckBox5->setChecked(false);
        d.CheckBox6->setChecked(true);
        // Save trims the ends and keeps the space between the entries: " call, slides " is stored
        // as "call, slides".
        d.Edit3->setText(QStringLiteral(" call, slides "));
        d.BitBtn1Click();
        QCOMPARE(f.stored(QStringLiteral("PostponeLimit")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("HoldForDoNotDisturb")), QStringLiteral("OFF"));
        QCOMPARE(f.stored(QStringLiteral("HoldForFullScreen")), QStringLiteral("ON"));
        QCOMPARE(f.stored(QStringLiteral("HoldForPrograms")), QStringLiteral("call, slides"));
        // The new limits take effect through this call, not by the file alone.
        QVERIFY(f.effects.events.contains(QStringLiteral("quiet")));
    }

    void headsUpRow_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("default, turned off") << QByteArray() << 30 << "0" << "0";
        QTest::newRow("stored, changed") << QByteArray("[Settings]\r\nHeadsUpSeconds=120\r\n") << 120 << "45" << "45";
        // The file's 999 is shown as 300, and the typed 700 is stored as 300, so the limit holds
        // on reading as well as on saving.
        QTest::newRow("out of range, clamped both ways") << QByteArray("[Settings]\r\nHeadsUpSeconds=999\r\n") << 300 << "700" << "300";
    }
    void headsUpRow()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, shown);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f(file);
        TForm3 &d = f.open();
        QCOMPARE(withoutMnemonic(d.Label18->text()), QStringLiteral("de:Breaks"));
        QCOMPARE(withoutMnemonic(d.Label19->text()), QStringLiteral("de:Heads-up:"));
        QCOMPARE(d.SpinEdit4->value(), shown);
        // The unit follows the count through the translator's plural forms.
        QCOMPARE(d.Label20->text(), QStringLiteral("seconds"));
        // Text set on the inner line edit is not held back by the spin box's validator, so "700"
        // can stand there as typed and Save has to settle it.
        d.SpinEdit4->findChild<QLineEdit *>()->setText(typed);
        d.BitBtn1Click();
        QCOMPARE(f.stored(QStringLiteral("HeadsUpSeconds")), stored);
        QVERIFY(f.effects.events.contains(QStringLiteral("quiet")));
    }

    void whereBreaksShowAndTheirIdea_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("shown");     // the list's choice: pointer, primary, all
        QTest::addColumn<bool>("ideas");
        QTest::addColumn<int>("chosen");    // -1: left as shown
        QTest::addColumn<QString>("stored"); // AlertScreen and BreakIdeas after Save
        QTest::newRow("defaults, both changed") << QByteArray() << 0 << true << 2 << "all OFF";
        // Unknown texts are shown as the defaults, yet a Save without a change writes them back as
        // they were, so a value this dialog does not know is not lost.
        QTest::newRow("unknown texts, untouched") << QByteArray("[Settings]\r\nAlertScreen=Left\r\nBreakIdeas=no\r\n")
                                                  << 0 << true << -1 << "Left no";
        QTest::newRow("stored, back to the defaults")
            << QByteArray("[Settings]\r\nAlertScreen=primary\r\nBreakIdeas=OFF\r\n") << 1 << false << 0 << "pointer ON";
    }
    void whereBreaksShowAndTheirIdea()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, chosen);
        QFETCH(bool, ideas);
        Fixture f(file);
        TForm3 &d = f.open();
        QCOMPARE(withoutMnemonic(d.Label21->text()), QStringLiteral("de:Show breaks on:"));
        QCOMPARE(d.ComboBox1->count(), 3);
        QCOMPARE(d.ComboBox1->itemText(0), QStringLiteral("de:Screen with the pointer"));
        QCOMPARE(d.ComboBox1->itemText(1), QStringLiteral("de:Primary screen"));
        QCOMPARE(d.ComboBox1->itemText(2), QStringLiteral("de:All screens"));
        QCOMPARE(withoutMnemonic(d.CheckBox7->text()), QStringLiteral("de:Show a break idea"));
        // QTEST compares with the data column of that name, which is why this column is not
        // fetched above.
        QTEST(d.ComboBox1->currentIndex(), "shown");
        QCOMPARE(d.CheckBox7->isChecked(), ideas);
        // Rows with a choice also flip the tick box, so the third row ends with the pointer and ON
        // after opening with primary and OFF.
        if (chosen >= 0) {
            d.ComboBox1->setCurrentIndex(chosen);
            d.CheckBox7->setChecked(!ideas);
        }
        d.BitBtn1Click();
        // The joined text is turned into a plain QString so that its type matches the column.
        QTEST(QString(f.stored(QStringLiteral("AlertScreen")) + u' ' + f.stored(QStringLiteral("BreakIdeas"))), "stored");
    }

    void shortBreakRows_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("everyShown"); // the box's text as it opens
        QTest::addColumn<QString>("everyUnit");  // the word beside it
        QTest::addColumn<int>("lengthShown");
        QTest::addColumn<QString>("typedEvery");
        QTest::addColumn<QString>("typedLength");
        QTest::addColumn<QString>("stored"); // minutes, seconds
        QTest::newRow("default: off, turned on") << QByteArray() << "de:Off" << "" << 20 << "15" << "30" << "15 30";
        QTest::newRow("stored, turned off") << QByteArray("[Settings]\r\nShortBreakMinutes=10\r\nShortBreakSeconds=45\r\n")
                                             << "10" << "minutes" << 45 << "0" << "45" << "0 45";
        // 999 minutes and 1 second open as 120 and 5, and the typed 500 and 2 are clamped again to
        // 120 and 5 by Save.
        QTest::newRow("out of range, clamped both ways")
            << QByteArray("[Settings]\r\nShortBreakMinutes=999\r\nShortBreakSeconds=1\r\n") << "120" << "minutes" << 5
            << "500" << "2" << "120 5";
        // Text that is no number falls back to a value per field: "often" gives 0, which means
        // off, and "long" gives the default 20.
        QTest::newRow("not numbers: off, the default length") << QByteArray() << "de:Off" << "" << 20 << "often" << "long"
                                                              << "0 20";
    }
    void shortBreakRows()
    {
        QFETCH(QByteArray, file);
        Fixture f(file);
        TForm3 &d = f.open();
        auto *every = d.findChild<QSpinBox *>(QStringLiteral("ShortBreakEvery"));
        auto *length = d.findChild<QSpinBox *>(QStringLiteral("ShortBreakLength"));
        QVERIFY(every && length);
        QTEST(every->text(), "everyShown");
        // The inner line edit is compared too, as it holds what the user sees and types over.
        QTEST(every->findChild<QLineEdit *>()->text(), "everyShown");
        QTEST(length->value(), "lengthShown");
        // The word beside follows the count; "Off" stands alone.
        auto *unit = d.findChild<QLabel *>(QStringLiteral("ShortBreakEveryUnit"));
        QVERIFY(unit);
        QTEST(unit->text(), "everyUnit");
        // One minute gives the singular and 0 clears the unit, since "Off" needs none. This holds
        // in every row, whatever the file said.
        every->setValue(1);
        QCOMPARE(unit->text(), QStringLiteral("minute"));
        every->setValue(0);
        QCOMPARE(unit->text(), QString());
        QCOMPARE(every->text(), QStringLiteral("de:Off"));
        QFETCH(QString, typedEvery);
        QFETCH(QString, typedLength);
        // The text is put in after the checks above, because setValue() would overwrite it.
        every->findChild<QLineEdit *>()->setText(typedEvery);
        length->findChild<QLineEdit *>()->setText(typedLength);
        d.BitBtn1Click();
        QTEST(QString(f.stored(QStringLiteral("ShortBreakMinutes")) + u' ' + f.stored(QStringLiteral("ShortBreakSeconds"))),
              "stored");
        QVERIFY(f.effects.events.contains(QStringLiteral("quiet")));
    }

    void programListTakesNoMoreThanTheFileKeeps()
    {
        Fixture f;
        TForm3 &d = f.open();
        // A list as long as the file keeps, then more typed: the field takes no more.
        const QString full = QStringLiteral("a,").repeated(1023) + u'b';
        d.Edit3->setText(full);
        // Moves the cursor to the end without selecting, so the typed keys would be added there
        // and not replace the text.
        d.Edit3->end(false);
        QTest::keyClicks(d.Edit3, QStringLiteral(",slides"));
        QCOMPARE(withoutMnemonic(d.Edit3->text()), full);
        d.BitBtn1Click();
        QCOMPARE(f.stored(QStringLiteral("HoldForPrograms")), full); // what the field shows is what is kept
    }

    void enterSavesAndCloses()
    {
        Fixture f;
        TForm3 &d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.SpinEdit1->setFocus();
        d.SpinEdit1->setValue(45);
        // An emptied sound field is saved as the marker, not as an empty text.
        d.Edit1->clear();
        QTest::keyClick(d.SpinEdit1, Qt::Key_Return);
        QCOMPARE(f.stored(QStringLiteral("Minutes")), QStringLiteral("45"));
        QCOMPARE(f.stored(QStringLiteral("Sound")), QStringLiteral("[No Sound]"));
        // The alert is saved as shown, so the translated default ends up in the file.
        QCOMPARE(f.stored(QStringLiteral("Alert")), QStringLiteral("de:BREAK TIME !"));
        QCOMPARE(f.effects.events.last(), QStringLiteral("refresh"));
        QVERIFY(f.closes >= 1);
        // The dialog is deleted only once the event loop gets to run, so the test has to wait for
        // the pointer to turn null.
        QTRY_VERIFY(!f.dialog);
    }

    // Enter straight after editing: a text that is no number counts as 1, for what
    // is saved and for the warning colour alike.
    void enterRightAfterEditingTheSpinText_data()
    {
        QTest::addColumn<QString>("workText");
        QTest::addColumn<QString>("idleText");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("idleMinutes");
        QTest::addColumn<bool>("gray");
        // The emptied work time counts as 1, and the idle limit of 3 is longer than that, hence
        // gray. With both at 0 each counts as 1, and equal values give no warning.
        QTest::newRow("work emptied") << "" << "3" << "1" << "3" << true;
        QTest::newRow("work 0") << "0" << "3" << "1" << "3" << true;
        QTest::newRow("idle emptied") << "20" << "" << "20" << "1" << false;
        QTest::newRow("both 0") << "0" << "0" << "1" << "1" << false;
        QTest::newRow("a number") << "7" << "9" << "7" << "9" << true;
    }
    void enterRightAfterEditingTheSpinText()
    {
        QFETCH(QString, workText);
        QFETCH(QString, idleText);
        QFETCH(QString, minutes);
        QFETCH(QString, idleMinutes);
        QFETCH(bool, gray);
        Fixture f;
        TForm3 &d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Types through key events, as a user would. An empty text sends no keys after the
        // deletion and leaves the box empty.
        const auto type = [](QSpinBox *spin, const QString &text) {
            spin->setFocus();
            spin->selectAll();
            QTest::keyClick(spin, Qt::Key_Delete);
            QTest::keyClicks(spin, text);
        };
        type(d.SpinEdit1, workText);
        type(d.SpinEdit2, idleText);
        // Compared before Return is pressed, so the colour must follow the typing and not wait for
        // Save.
        QCOMPARE(base(d.SpinEdit2), gray ? QColor(128, 128, 128) : d.IdleEditColor);
        QTest::keyClick(d.SpinEdit2, Qt::Key_Return);
        QCOMPARE(f.stored(QStringLiteral("Minutes")), minutes);
        QCOMPARE(f.stored(QStringLiteral("IdleMinutes")), idleMinutes);
        QTRY_VERIFY(!f.dialog);
    }

    void escapeWritesNothing()
    {
        Fixture f;
        TForm3 &d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.SpinEdit1->setValue(45);
        QTest::keyClick(&d, Qt::Key_Escape);
        QTRY_VERIFY(!f.dialog);
        // The fixture made no settings file, so even a file with unchanged values would show that
        // something was written.
        QVERIFY(!QFile::exists(f.settings->path()));
        QVERIFY(f.effects.events.isEmpty());
        // Cancelling closes the player too, and does so once.
        QCOMPARE(f.closes, 1);
    }

    void readOnlyFileKeepsDialogOpen()
    {
        Fixture f("[Settings]\r\nMinutes=20\r\n");
        TForm3 &d = f.open();
        d.show();
        // The file is locked after the dialog has opened, so only the write at Save can fail.
        QFile::setPermissions(f.settings->path(), QFileDevice::ReadOwner);
        d.SpinEdit1->setValue(45);
        d.BitBtn1->click();
        QCOMPARE(f.errors, QStringList{QStringLiteral("Unable to write to ") + f.settings->path()});
        // The effects wait for the file: when the write fails, none of the new settings is
        // applied.
        QVERIFY(f.effects.events.isEmpty());
        // Gives the event loop time for a pending deletion, so a dialog about to go would be gone
        // before the next check.
        QTest::qWait(10);
        QVERIFY(f.dialog && f.dialog->isVisible());
        // The 45 that could not be written must not show up as stored either.
        QCOMPARE(f.stored(QStringLiteral("Minutes")), QStringLiteral("20"));
    }

    void resetToDefaults_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("fails");
        QTest::newRow("no") << false << false;
        QTest::newRow("yes") << true << false;
        QTest::newRow("yes, reset fails") << true << true;
    }
    void resetToDefaults()
    {
        QFETCH(bool, yes);
        QFETCH(bool, fails);
        Fixture f;
        TForm3 &d = f.open();
        d.show();
        f.answerYes = yes;
        f.resetFails = fails;
        d.BitBtn4->click();
        QCOMPARE(f.questions, QStringList{QStringLiteral("de:Restart Application?")});
        // Only the row with a yes and no failure counts a reset. Without a yes the reset is not
        // called at all.
        QCOMPARE(f.resets, yes && !fails ? 1 : 0);
        QCOMPARE(f.errors.size(), fails ? 1 : 0);
        QTest::qWait(10);
        // The dialog closes after a reset that worked. A no or a failed reset leaves it open, and
        // the failure is reported once.
        QCOMPARE(bool(f.dialog), !yes || fails);
        QVERIFY(f.effects.events.isEmpty());
    }

    void startAtLogin_data()
    {
        QTest::addColumn<bool>("entryBefore");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("entryAfter");
        QTest::addColumn<bool>("closed");
        QTest::newRow("off stays off, nothing written") << false << false << false << 0 << false << true;
        QTest::newRow("tick writes the entry") << false << true << false << 1 << true << true;
        QTest::newRow("untick removes it") << true << false << false << 1 << false << true;
        // The entry would be refused here, but none is written since the box matches what exists,
        // so the refusal is not met.
        QTest::newRow("on stays on, nothing written") << true << true << true << 0 << true << true;
        // The refused attempt still counts as one change, while the entry stays absent.
        QTest::newRow("refused write keeps the dialog open") << false << true << true << 1 << false << false;
    }

    void startAtLogin()
    {
        QFETCH(bool, entryBefore);
        QFETCH(bool, ticked);
        QFETCH(bool, refuse);
        QFETCH(int, changes);
        QFETCH(bool, entryAfter);
        QFETCH(bool, closed);
        Fixture f;
        // Set before open(), because the box takes its first state from the entry and not from the
        // settings file.
        f.login.enabled = entryBefore;
        f.login.refuse = refuse;
        TForm3 &d = f.open();
        // The box shows whether the entry exists, and sits in a row of its own below the colours.
        QCOMPARE(d.CheckBox4->isChecked(), entryBefore);
        QCOMPARE(withoutMnemonic(d.Label13->text()), QStringLiteral("de:Start at Login:"));
        QCOMPARE(withoutMnemonic(d.CheckBox4->text()), QStringLiteral("de:Enabled"));
        QVERIFY(d.CheckBox4->y() > d.Panel4->y());
        QVERIFY(d.BitBtn1->y() > d.CheckBox4->y() + d.CheckBox4->height());
        d.show();
        d.CheckBox4->setChecked(ticked);
        d.BitBtn1->click();
        QCOMPARE(f.login.changes, changes);
        QCOMPARE(f.login.enabled, entryAfter);
        // The settings are saved either way; only the entry failed.
        QCOMPARE(f.stored(QStringLiteral("Minutes")), QStringLiteral("20"));
        if (closed) {
            QVERIFY(f.errors.isEmpty());
            QTRY_VERIFY(!f.dialog);
        } else {
            // The box speaks the dialog's language, the path filled into the sentence.
            QCOMPARE(f.errors, QStringList{QStringLiteral("de:Unable to write to ") + f.login.location()});
            QTest::qWait(10);
            QVERIFY(f.dialog && f.dialog->isVisible());
        }
    }

    void oneMoreRowGrowsTheDialog()
    {
        // A later row below the last one pushes the bottom bar down.
        struct Grown : TForm3 {
            using TForm3::TForm3;
            // addRow() is called from inside a derived class, which also takes over the
            // constructors so that the dialog is built like the real one.
            void addLowestRow() { addRow(600, QStringLiteral("Start at Login:"), new QCheckBox(this), 200, 23); }
        };
        Fixture f;
        TForm3::Services s;
        s.settings = f.settings.get();
        s.effects = &f.effects;
        auto *d = new Grown(std::move(s));
        d->addLowestRow();
        // The row starts at 600 and is 23 high, then come 17 pixels of space and the bar of 41:
        // 681 in all.
        QCOMPARE(d->height(), 600 + 23 + 17 + 41);
        QVERIFY(d->BitBtn1->y() > 600 + 23);
        delete d;
    }
};

QTEST_MAIN(TestTForm3)
#include "tst_TForm3.moc"
