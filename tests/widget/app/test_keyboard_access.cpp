// Every window opened from the tray menu, as a keyboard user meets it: the focused
// control looks different from the same control unfocused, and each caption has its
// own Alt+letter.
#include "TrayFormFixture.h"
#include "ui/Mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// Gives the first visible top-level window that is missing from the set taken before the click.
// Menus are passed over, since a tray menu on screen is a top-level widget too. Null means nothing
// has opened yet, which lets the caller poll.
QWidget *newWindow(const QSet<QWidget *> &before)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && !qobject_cast<QMenu *>(w))
            return w;
    return nullptr;
}

QString describe(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' '
         + (w->objectName().isEmpty() ? w->accessibleName() : w->objectName());
}

// The captions a user reaches with Alt: buttons and the labels that name a control.
QStringList captions(const QWidget *window)
{
    QStringList found;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        // A button that takes no focus is left out, and a label counts only when it has a buddy,
        // because Qt moves the focus to the buddy on the label's Alt+letter.
        if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->focusPolicy() != Qt::NoFocus)
            found << b->text();
        else if (auto *l = qobject_cast<const QLabel *>(w); l && l->buddy())
            found << l->text();
    }
    return found;
}

} // namespace

class TestKeyboardAccess : public QObject {
    Q_OBJECT

private slots:
    void windows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("language");
        // The empty name stands for English and writes no setting. For the others the tag is the
        // part before the first dot, so German.lang.txt gives rows such as "German, Settings1".
        // Four languages by six items make 24 rows.
        for (const QString &language : {QString(), u"German.lang.txt"_qs, u"Japanese.lang.txt"_qs, u"Arabic.lang.txt"_qs}) {
            const QString tag = language.isEmpty() ? u"English"_qs : language.section(u'.', 0, 0);
            for (const char *item : {"Settings1", "Statistics1", "Language1", "SendFeedback1", "About1", "Testalert1"})
                QTest::newRow(qPrintable(tag + u", " + QLatin1String(item))) << QString::fromLatin1(item) << language;
        }
    }
    void windows()
    {
        QFETCH(QString, item);
        QFETCH(QString, language);
        TrayFormFixture f;
        if (!language.isEmpty())
            IniFile(f.program.file(u"settings.ini"_qs)).WriteString(u"Settings"_qs, u"LanguageFile"_qs, language);
        TAppForm &form = f.create();
        QSet<QWidget *> before;
        // Whatever is on screen before the click is noted, so that newWindow can pick out the one
        // the item opens.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        form.menu().PopupMenu1.findChild<QAction *>(item)->trigger();
        QTRY_VERIFY(newWindow(before));
        QWidget *window = newWindow(before);
        window->activateWindow();
        // A widget has the focus only in the active window, so the waits for hasFocus() further
        // down would time out without this.
        QVERIFY(QTest::qWaitForWindowActive(window));

        // Alt+letters: none twice; a caption goes without only when every one of its
        // letters is another caption's (or it has none, as the alert's countdown digit).
        QSet<QChar> letters;
        QStringList without;
        for (const QString &text : captions(window)) {
            const QChar c = mnemonicOf(text);
            if (c.isNull()) {
                without << text;
                continue;
            }
            QVERIFY2(!letters.contains(c.toCaseFolded()), qPrintable(u"letter given twice: " + text));
            letters.insert(c.toCaseFolded());
        }
        // This second pass needs the full set of letters. A caption "OK" without a mnemonic passes
        // only if both o and k are taken; a bare "5" passes at once.
        for (const QString &text : std::as_const(without))
            for (const QChar c : text)
                QVERIFY2(!c.isLetter() || letters.contains(c.toCaseFolded()), qPrintable(u"no Alt+letter: " + text));

        // Focus frames: each control drawn unfocused (the focus on another control),
        // then focused.
        QList<QWidget *> focusable;
        // A control with a focus proxy hands the focus on, so it is left out; the proxy is listed
        // itself if it meets the same conditions.
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                focusable << w;
        QVERIFY(focusable.size() >= 1);
        QStringList unchanged;
        for (QWidget *w : focusable) {
            // The first control is compared against the last, every other one against the first.
            // Where there is just one, nothing else can take the focus and no comparison is made.
            QWidget *other = focusable.first() == w ? focusable.last() : focusable.first();
            if (other == w)
                continue;
            other->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(other->hasFocus());
            const QImage unfocused = w->grab().toImage();
            w->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(w->hasFocus());
            const QImage focused = w->grab().toImage();
            // Failures are gathered, so one run names every control that looks the same.
            if (focused == unfocused)
                unchanged << describe(w);
        }
        QVERIFY2(unchanged.isEmpty(), qPrintable(u"no visible focus: " + unchanged.join(u", ")));
        window->close();
    }

    void trayMenuHasDistinctLetters()
    {
        TrayFormFixture f;
        IniFile(f.program.file(u"settings.ini"_qs)).WriteString(u"Settings"_qs, u"LanguageFile"_qs, u"Russian.lang.txt"_qs);
        TAppForm &form = f.create();
        // The set starts empty for each menu, as a letter has to be unique only within the menu
        // that is open. Unlike the captions in a window, every item here must have one.
        for (QMenu *menu : {&form.menu().PopupMenu1, &form.menu().PauseForMenu}) {
            QSet<QChar> letters;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const QChar c = mnemonicOf(a->text());
                QVERIFY2(!c.isNull(), qPrintable(a->text()));
                QVERIFY2(!letters.contains(c.toCaseFolded()), qPrintable(a->text()));
                letters.insert(c.toCaseFolded());
            }
        }
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "test_keyboard_access.moc"
