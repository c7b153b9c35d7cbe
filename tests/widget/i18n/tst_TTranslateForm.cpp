/*
 * Drives the language dialog through its widgets and checks its list, its layout and what OK,
 * Escape and the contribute link lead to. A test builds a Fixture, which puts language files in a
 * temporary program folder and loads the engine, then calls open(), which gives the dialog
 * callbacks that write into the fixture's lists. Tests that need other file content write it once
 * the fixture exists and call LoadLanguage again before open(). The switches answerYes and
 * restartFails are read when a callback runs, so they can be set after open().
 */
#include "core/TolvaneError.h"
#include "ui/Mnemonics.h"
#include "i18n/LanguageEngine.h"
#include "i18n/TTranslateForm.h"
#include "support/TempFolder.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// A program folder with the given language files, the engine loaded with the stored
// name, and a dialog whose outside services are recorded.
struct Fixture {
    // The stored name may be empty, which leaves English, or name a file that does not exist yet;
    // tests of the second kind write the file and load again.
    Fixture(const QStringList &files, const QString &stored = QString(), bool withFolder = true)
    {
        if (withFolder)
            QDir().mkdir(program.file(QStringLiteral("Languages")));
        // All files get the same text, so a test can tell that a file was loaded by "Gut" for OK
        // and "Sprache" for Language, but cannot tell one file from another by its content. The
        // translators line comes out as "Ana" and "Bo" on two lines, without the blanks around the
        // comma.
        for (const QString &file : files)
            program.write(QStringLiteral("Languages/") + file,
                          "{INFO:Translated By}Ana , Bo\r\n{Language}Sprache\r\n{OK}Gut\r\n");
        engine = LanguageEngine(program.path(), [] { return quint16(1033); });
        engine.LoadLanguage(stored);
    }

    TTranslateForm &open()
    {
        // The callbacks capture this, so the fixture must stay where it is and live as long as the
        // dialog uses them.
        TTranslateForm::Services s;
        s.language = &engine;
        s.translate = engine.translator();
        s.serviceHost = QStringLiteral("www.example.test");
        s.openUrl = [this](const QUrl &url) { opened << url; };
        // The answer is given before this returns, so a test can check the outcome right after the
        // click on OK.
        s.confirm = [this](QWidget *, const QString &question, const ConfirmAnswer &answer) {
            questions << question;
            answer(answerYes);
        };
        s.setLanguageFile = [this](const QString &name) { stored << name; };
        s.restart = [this] {
            // Throws in place of counting, so restarts holds successful restarts and a failed one
            // has to show up in errors.
            if (restartFails)
                throw TolvaneError(QStringLiteral("Unable to restart"));
            ++restarts;
        };
        s.reportError = [this](const QString &message) { errors << message; };
        dialog = std::make_unique<TTranslateForm>(std::move(s));
        return *dialog;
    }

    QStringList items() const
    {
        QStringList list;
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            list << dialog->ComboBox1->itemText(i);
        return list;
    }

    TempFolder program;
    LanguageEngine engine;
    // Declared after engine and program, so it is destroyed before the engine it points to.
    std::unique_ptr<TTranslateForm> dialog;
    QList<QUrl> opened;
    QStringList questions, stored, errors;
    bool answerYes = false;
    bool restartFails = false;
    int restarts = 0;
};

} // namespace

class TestTTranslateForm : public QObject {
    Q_OBJECT

private slots:
    void listFromTheFolder_data()
    {
        // German is written first and expected last, so the order is by name and not by creation.
        // "xlang.txt" has nine characters, as many as the ending ".lang.txt", and leaves an empty
        // caption that sorts before "English"; "German.lang.txt" has fifteen and leaves the first
        // six.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("no folder") << QStringList() << false << QStringList{"English"};
        QTest::newRow("two files") << QStringList{"German.lang.txt", "French.lang.txt"} << true
                                   << QStringList{"English", "French", "German"};
        QTest::newRow("English file") << QStringList{"English.lang.txt"} << true << QStringList{"English", "English"};
        QTest::newRow("xlang") << QStringList{"xlang.txt"} << true << QStringList{"", "English"};
    }
    void listFromTheFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, folder);
        Fixture f(files, QString(), folder);
        TTranslateForm &d = f.open();
        QTEST(f.items(), "items");
        // Nothing is stored, so English is current in each row, even where an empty caption comes
        // first. The translator shown for it stays the built-in one, although the English.lang.txt
        // of the third row names Ana and Bo.
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("English"));
        QCOMPARE(d.RichEdit1->toPlainText(), QStringLiteral("Quarnix"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Language"));
    }

    // English keeps the design places; a longer caption widens its column and the
    // dialog at the same font size, and a right-to-left language mirrors the rows.
    void placesGrowAndMirror_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("English") << QByteArray() << false;
        QTest::newRow("long caption")
            << QByteArray("{User Interface Language:}Sprache der Benutzeroberfläche des Programms:") << false;
        QTest::newRow("right to left") << QByteArray("{User Interface Language:}שפת ממשק המשתמש:") << true;
    }
    void placesGrowAndMirror()
    {
        QFETCH(QByteArray, caption);
        QFETCH(bool, rightToLeft);
        // Long.lang.txt is not there yet when the fixture loads it; the second LoadLanguage is the
        // one that brings in the caption of the row.
        Fixture f({}, QStringLiteral("Long.lang.txt"));
        f.program.write(QStringLiteral("Languages/Long.lang.txt"), caption + "\n");
        f.engine.LoadLanguage(QStringLiteral("Long.lang.txt"));
        // The direction belongs to the whole application, so it is set before the dialog is built
        // and put back by the guard even when a failed check returns early; otherwise later tests
        // would run mirrored.
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        TTranslateForm &d = f.open();
        QCOMPARE(d.Label1->font().pixelSize(), 16);
        if (caption.isEmpty()) {
            // The list ends at 263 + 350 = 613, as does the second button at 448 + 165, which
            // leaves a margin of 9 to the width of 622. The gap between the buttons is 448 - 428 =
            // 20.
            QCOMPARE(d.size(), QSize(622, 227));
            QCOMPARE(d.ComboBox1->geometry(), QRect(263, 5, 350, 28));
            QCOMPARE(d.RichEdit1->geometry(), QRect(263, 42, 350, 130));
            QCOMPARE(d.BitBtn1->geometry(), QRect(263, 191, 165, 28));
            QCOMPARE(d.BitBtn2->geometry(), QRect(448, 191, 165, 28));
            return;
        }
        const int captionWidth = d.Label1->fontMetrics().horizontalAdvance(withoutMnemonic(d.Label1->text()));
        QVERIFY(d.Label1->contentsRect().width() >= captionWidth);
        if (rightToLeft) {
            QVERIFY(d.ComboBox1->geometry().right() < d.Label1->x());
            QVERIFY(d.BitBtn2->x() < d.BitBtn1->x());
        } else {
            QVERIFY(d.width() > 622);
            QVERIFY(d.ComboBox1->x() > d.Label1->geometry().right());
        }
        QCOMPARE(d.RichEdit1->x(), d.ComboBox1->x());
    }

    void loadedLanguageIsSelectedAndTranslated()
    {
        Fixture f({QStringLiteral("German.lang.txt"), QStringLiteral("French.lang.txt")},
                  QStringLiteral("German.lang.txt"));
        TTranslateForm &d = f.open();
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("German"));
        QCOMPARE(d.LanguageAtOpen(), QStringLiteral("German"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Sprache"));
        QCOMPARE(withoutMnemonic(d.BitBtn1->text()), QStringLiteral("Gut"));
        QCOMPARE(d.RichEdit1->toPlainText(), QStringLiteral("Ana\nBo"));
        d.ComboBox1->setCurrentText(QStringLiteral("English"));
        QCOMPARE(d.RichEdit1->toPlainText(), QStringLiteral("Quarnix"));
    }

    // Each language shows in its own name, in the order of those names; the choice
    // still stores the file.
    void languagesInTheirOwnNames()
    {
        Fixture f({QStringLiteral("German.lang.txt")}, QStringLiteral("Russian.lang.txt"));
        f.program.write(QStringLiteral("Languages/Russian.lang.txt"), "{INFO:Language Name}Русский\n{OK}ОК\n");
        f.program.write(QStringLiteral("Languages/Japanese.lang.txt"), "{INFO:Language Name}日本語\n");
        f.program.write(QStringLiteral("Languages/Czech.lang.txt"), "{INFO:Language Name}Čeština\n");
        f.engine.LoadLanguage(QStringLiteral("Russian.lang.txt"));
        TTranslateForm &d = f.open();
        // A comparison by code point would put "Čeština" behind "German", as Č is U+010C and G is
        // U+0047; the names are expected in alphabetical order instead, with Cyrillic and Japanese
        // after the Latin ones.
        QCOMPARE(f.items(), (QStringList{"Čeština", "English", "German", "Русский", "日本語"}));
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("Русский"));
        // This is the name taken from the file, not the one shown in the list.
        QCOMPARE(d.LanguageAtOpen(), QStringLiteral("Russian"));
        QCOMPARE(withoutMnemonic(d.BitBtn1->text()), QStringLiteral("ОК"));
        f.answerYes = true;
        d.ComboBox1->setCurrentIndex(0);
        d.BitBtn1->click();
        QCOMPARE(f.stored, QStringList{QStringLiteral("Czech.lang.txt")});
    }

    void okWithTheSameLanguageAsksNothing()
    {
        Fixture f({QStringLiteral("German.lang.txt")});
        TTranslateForm &d = f.open();
        d.BitBtn1->click();
        QVERIFY(f.questions.isEmpty());
        QVERIFY(f.stored.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void okWithANewLanguage_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("restartFails");
        QTest::newRow("no") << false << false;
        QTest::newRow("yes") << true << false;
        // The name stays stored when the restart fails, so the stored list is the same in both
        // "yes" rows; the dialog then remains open with one error reported.
        QTest::newRow("yes, restart fails") << true << true;
    }
    void okWithANewLanguage()
    {
        QFETCH(bool, yes);
        QFETCH(bool, restartFails);
        // The list reads English, English, German with German current, so index 1 below is an
        // English entry and a real change of language.
        Fixture f({QStringLiteral("German.lang.txt"), QStringLiteral("English.lang.txt")},
                  QStringLiteral("German.lang.txt"));
        TTranslateForm &d = f.open();
        d.show();
        f.answerYes = yes;
        f.restartFails = restartFails;
        // Either "English" item stores the same name.
        d.ComboBox1->setCurrentIndex(1);
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("English"));
        d.BitBtn1->click();
        QCOMPARE(f.questions, QStringList{QStringLiteral("Restart Application?")});
        QCOMPARE(f.stored, yes ? QStringList{QStringLiteral("English.lang.txt")} : QStringList());
        QCOMPARE(f.restarts, yes && !restartFails ? 1 : 0);
        QCOMPARE(f.errors.size(), restartFails ? 1 : 0);
        QCOMPARE(d.isVisible(), !yes || restartFails);
    }

    void cancelStoresNothing()
    {
        Fixture f({QStringLiteral("German.lang.txt")});
        TTranslateForm &d = f.open();
        d.show();
        d.ComboBox1->setCurrentText(QStringLiteral("German"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QVERIFY(f.questions.isEmpty());
        QVERIFY(f.stored.isEmpty());
    }

    void contributeOpensTheServicePage()
    {
        Fixture f({});
        TTranslateForm &d = f.open();
        QTest::mouseClick(d.Label3, Qt::LeftButton);
        QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.test/blog/multilingual-software/"))});
        // From the keyboard too, and the list and box are named by their captions.
        QVERIFY(d.Label3->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(d.Label3, Qt::Key_Space);
        QCOMPARE(f.opened.size(), 2);
        // (a list reads its current entry as its name; its caption is its label)
        const auto labels = QAccessible::queryAccessibleInterface(d.ComboBox1)->relations(QAccessible::Label);
        QVERIFY(!labels.isEmpty() && labels.first().first->object() == d.Label1);
        QCOMPARE(QAccessible::queryAccessibleInterface(d.RichEdit1)->text(QAccessible::Name), withoutMnemonic(d.Label2->text()));
        QCOMPARE(d.Label3->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestTTranslateForm)
#include "tst_TTranslateForm.moc"
