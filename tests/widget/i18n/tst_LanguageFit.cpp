// Every window in every shipped language: each caption fits the place it is shown
// in, the windows on layouts have no control over another, and every text a window asks the language engine for is in the vocabulary
// (so every language file can translate it).
#include "about/TAboutBox.h"
#include "ui/Mnemonics.h"
#include "alert/BreakIdeas.h"
#include "alert/TForm4.h"
#include "app/ui/TrayMenu.h"
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "i18n/TTranslateForm.h"
#include "i18n/Vocabulary.h"
#include "online/TFeedbackForm.h"
#include "online/TNewVer.h"
#include "settings/IniFile.h"
#include "settings/SettingsDialogLogic.h"
#include "settings/TForm3.h"
#include "stats/TStatsForm.h"
#include "status/TForm2.h"
#include "support/FakeWindowStacking.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextDocumentFragment>

#include <memory>

namespace {

// Lets the settings dialog be built without a real status window behind it: the setters do nothing
// and the two heights are fixed numbers, so no step of the test can change another window through
// it.
class NoEffects final : public SettingsDialog::SaveEffects {
public:
    void applyLedColors(quint32, quint32) override {}
    int statusWindowHeight() const override { return 85; }
    int idleRowWindowHeight() const override { return 100; }
    void setStatusWindowHeight(int) override {}
    void setScreenSnap(bool) override {}
    void applyDurations(int, int) override {}
    void refreshStatusWindow() override {}
    void applyQuietTimes() override {}
};

// Gives the text as the user reads it, without tags or mnemonic marks, because measuring the raw
// string would count characters that are never drawn.
QString shownText(const QLabel *label)
{
    // An AutoText label decides between plain and rich by Qt::mightBeRichText, so the same
    // question is asked here.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : withoutMnemonic(label->text());
}

// "Label2 'Nächste Pause:' needs 120x16, has 100x16" for each caption that does not fit.
QStringList overflows(const QWidget *window)
{
    QStringList found;
    // A text that needs exactly the room it has still fits; being larger in one direction is
    // enough for a report. A widget without an object name is reported under its class name.
    const auto report = [&found](const QWidget *w, const QString &text, QSize need, QSize room) {
        if (need.width() > room.width() || need.height() > room.height())
            found << QStringLiteral("%1 '%2' needs %3x%4, has %5x%6")
                         .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                        : w->objectName(),
                              text)
                         .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
    };
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const QString text = shownText(label);
        // isVisibleTo(window) asks whether the label would show when the window does, so a label
        // hidden by itself or by a parent in between is not measured.
        if (!label->isVisibleTo(window) || text.trimmed().isEmpty())
            continue;
        // QLabel keeps its margin free on all four sides: a contents area 100 wide with a margin
        // of 4 leaves 92 for text.
        const int m = label->margin();
        const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
        const QFontMetrics metrics(label->font());
        QSize need;
        // Three ways to measure. A wrapping label keeps its width and may only grow in height,
        // though a single word wider than the label still widens the result and is caught. A text
        // with its own line breaks is measured as a block in a rectangle too large to limit it.
        // Anything else is one line.
        if (label->wordWrap())
            need = metrics.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, text).size();
        else if (text.contains(u'\n'))
            need = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text).size();
        else
            need = QSize(metrics.horizontalAdvance(text), metrics.height());
        report(label, text, need, area.size());
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        QString text = button->text();
        // Drops each ampersand not followed by another, which leaves the one that a doubled
        // ampersand shows: "&Save" becomes "Save" and "A && B" becomes "A & B".
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (!button->isVisibleTo(window) || text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        int room = button->width();
        // The indicator and the gap beside it take room from the text: with 13 and 6 pixels for
        // them, a check box 100 wide has 81 left.
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
            room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                  + button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else if (qobject_cast<const QPushButton *>(button))
            room -= (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 8;
        else
            continue;
        report(button, text, QSize(metrics.horizontalAdvance(text), metrics.height()),
               QSize(room, button->height()));
    }
    // Each choice of a list, shown in its closed box.
    for (const QComboBox *box : window->findChildren<QComboBox *>()) {
        if (!box->isVisibleTo(window))
            continue;
        // The style decides how much of the box its frame and arrow take, so it is asked for the
        // edit field. Measuring against the whole box would count the arrow's place as room for
        // text.
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const QFontMetrics metrics(box->font());
        for (int i = 0; i < box->count(); ++i)
            report(box, box->itemText(i), QSize(metrics.horizontalAdvance(box->itemText(i)), metrics.height()),
                   field.size());
    }
    return found;
}

// "BitBtn1 overlaps BitBtn2" for each pair of shown siblings whose places meet: a
// window laid out for its texts never puts one control over another.
QStringList overlaps(const QWidget *window)
{
    QStringList found;
    // Unnamed widgets of one class would look alike in a report, so the accessible name is added
    // to the class name.
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->accessibleName()
                                         : w->objectName();
    };
    // findChildren returns descendants only, so the window itself is put in first; otherwise its
    // direct children would never be compared.
    QList<const QWidget *> parents{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        parents << w;
    for (const QWidget *parent : std::as_const(parents)) {
        QList<const QWidget *> shown;
        // Only children of the same parent are compared, because geometry() is relative to the
        // parent. A child that is a window of its own is left out, since its place is given on the
        // screen.
        for (const QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The focus ring is drawn over the focused control on purpose.
            if (child->isVisibleTo(window) && !child->isWindow() && child->objectName() != u"focusRing")
                shown << child;
        }
        // Starting j after i reports each pair once and never compares a widget with itself.
        // Controls that merely touch are fine: one covering x 0 to 9 does not intersect one
        // starting at 10.
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    found << name(shown[i]) + QStringLiteral(" overlaps ") + name(shown[j]);
    }
    return found;
}

// The caption labels of a window (those naming a control) all at one size.
QString captionSizes(const QWidget *window)
{
    // A set keeps each size once: captions at 12, 12 and 14 pixels give two entries and the text
    // "captions at 2 sizes". With one size or no captions the result is an empty string, which the
    // caller has to filter out.
    QSet<int> sizes;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy())
            sizes.insert(label->font().pixelSize());
    return sizes.size() <= 1 ? QString() : QStringLiteral("captions at %1 sizes").arg(sizes.size());
}

} // namespace

// Runs once for each language. Every window is built with the same recording translate function,
// misfits are gathered in one list, and only at the end is that list, and then the set of texts
// asked for, judged.
class TestLanguageFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsFit_data();
    void windowsFit();

private:
    // Set in initTestCase, which Qt Test runs before it asks for the data rows, so both the rows
    // and the test can rely on it.
    QString m_resources;
};

void TestLanguageFit::initTestCase()
{
    // Without the environment variable the path would be just "/resources"; the check below then
    // stops the run before a test starts on an empty list of languages.
    m_resources = qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources");
    QVERIFY(QFileInfo::exists(m_resources + QStringLiteral("/Languages")));
}

void TestLanguageFit::windowsFit_data()
{
    QTest::addColumn<QString>("file");
    // No file of that name: the built-in English texts.
    QTest::newRow("English") << QStringLiteral("English.lang.txt");
    // The rows come from the folder, so a language file added there is tested without a change
    // here.
    for (const QString &file : listLanguageFiles(m_resources + QStringLiteral("/Languages")))
        QTest::newRow(qPrintable(file)) << file;
}

void TestLanguageFit::windowsFit()
{
    QFETCH(QString, file);
    LanguageEngine engine(m_resources, {});
    engine.LoadLanguage(file);
    // Only the English row may end without a language file. Without this check, a file that failed
    // to load would have the English texts measured in its place.
    QCOMPARE(engine.LanguagePath().isEmpty(), file == u"English.lang.txt");
    QSet<QString> asked;
    // Notes every text before translating it. All the windows below share this function, so the
    // set grows until the vocabulary check at the end.
    const auto translate = [&engine, &asked](const QString &text) {
        asked.insert(text);
        return engine.Translate(text);
    };

    TempFolder program;
    program.write(QStringLiteral("break.wav"), "RIFF");
    // The settings live in a temporary folder, so each language starts from the same values and no
    // real settings are touched.
    IniFile settings(program.file(QStringLiteral("settings.ini")));
    settings.WriteString(QStringLiteral("Settings"), QStringLiteral("ShowIdleTime"), QStringLiteral("ON"));
    QStringList problems;
    const auto check = [&problems](QWidget &window) {
        // The window is shown before it is measured, because a layout gives its controls their
        // final places only then.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QString &problem : overflows(&window))
            problems << window.objectName() + u": " + problem;
    };
    // The windows on layouts: nothing overlaps, one size for every caption.
    const auto checkLaidOut = [&problems, &check](QWidget &window) {
        check(window);
        // An empty string from captionSizes means no problem, so empty entries are skipped below.
        QStringList found = overlaps(&window);
        found << captionSizes(&window);
        for (const QString &problem : std::as_const(found))
            if (!problem.isEmpty())
                problems << window.objectName() + u": " + problem;
    };

    // The menu is not measured; translating it adds its texts to those checked against the
    // vocabulary.
    TrayMenu menu{TrayIcons(m_resources + QStringLiteral("/icons"))};
    menu.translate(translate);

    FakeWindowStacking stacking;
    TForm2::Callbacks callbacks;
    callbacks.stacking = &stacking;
    TForm2 status(settings, QStringLiteral("QUARNIX - Tolvane"), callbacks);
    status.translateCaptions(translate);
    status.restoreFromSettings(20, [] {});
    check(status);

    // The dialog is given only pointers to the effects and the settings, so both are declared
    // before it and outlive it.
    NoEffects effects;
    TForm3::Services settingsServices;
    settingsServices.settings = &settings;
    settingsServices.effects = &effects;
    settingsServices.programFolder = program.path();
    settingsServices.translate = translate;
    auto *settingsDialog = new TForm3(std::move(settingsServices));
    checkLaidOut(*settingsDialog);
    // Room on a 1366 x 768 laptop screen, less its panel and the title bar.
    if (settingsDialog->width() > 1366 || settingsDialog->height() > 700)
        problems << QStringLiteral("Form3: %1x%2, more than a laptop screen holds")
                        .arg(settingsDialog->width())
                        .arg(settingsDialog->height());
    delete settingsDialog;

    TTranslateForm::Services languageServices;
    languageServices.language = &engine;
    languageServices.translate = translate;
    TTranslateForm languageDialog(languageServices);
    checkLaidOut(languageDialog);

    AboutServices about;
    about.productName = QStringLiteral("Tolvane");
    about.appVersion = QStringLiteral("5.7");
    about.programFolder = m_resources;
    about.serviceHost = QStringLiteral("host.test");
    about.translate = translate;
    // Chance and time are fixed, so the box is the same in each run: a bound of 10 gives 5.
    about.random = [](int bound) { return bound / 2; };
    about.tickCount = [] { return quint32(1000); };
    TAboutBox aboutBox(about);
    checkLaidOut(aboutBox);

    FeedbackServices feedback;
    feedback.productName = QStringLiteral("Tolvane");
    feedback.appName = QStringLiteral("QUARNIX - Tolvane");
    feedback.appVersion = QStringLiteral("5.7");
    feedback.programFolder = m_resources;
    feedback.translate = translate;
    TFeedbackForm feedbackForm(feedback);
    check(feedbackForm);

    // Handed over by address, so it has to stay alive until the popup is deleted.
    qint64 ticksLeft = 11;
    NewVerInputs update;
    update.productName = QStringLiteral("Tolvane");
    update.latestVersion = QStringLiteral("5.8");
    update.serviceHost = QStringLiteral("host.test");
    update.translate = translate;
    update.ticksLeft = &ticksLeft;
    auto *popup = new TNewVer(std::move(update));
    popup->TimerStartTimer();
    // Measured once it has grown to its full size.
    const auto *growing = popup->findChild<QPropertyAnimation *>();
    // The next line reads the animation's state, so a popup without one has to fail here.
    QVERIFY(growing);
    QTRY_COMPARE_WITH_TIMEOUT(growing->state(), QAbstractAnimation::Stopped, 10000);
    check(*popup);
    delete popup;

    TStatsForm::Services statsServices;
    statsServices.translate = translate;
    // The same date as the single day supplied below, so the figures count as today's.
    statsServices.today = [] { return QDate(2026, 3, 10); };
    statsServices.daysAtHand = [] {
        DayStats today;
        today.day = QDate(2026, 3, 10);
        // 334 minutes, that is 5 hours and 34 minutes.
        today.activeMinutes = 5 * 60 + 34;
        today.breaksTaken = 12;
        today.alertsShown = 14;
        today.alertsStartWorking = 11;
        today.alertOpenSeconds = 3 * 3600;
        today.longestStretchSeconds = 2 * 3600;
        today.pausedSeconds = 3600;
        today.sleepSeconds = 8 * 3600;
        return QList<DayStats>{today};
    };
    TStatsForm statistics(statsServices);
    check(statistics);

    // Once with each break idea below the text, the longest translations included.
    for (const QString &idea : breakIdeaTexts()) {
        AlertServices alertServices;
        alertServices.translate = translate;
        alertServices.alertPostponed = [] {}; // "5 more minutes" offered too
        alertServices.breakIdea = [&idea] { return idea; };
        TForm4 alert(alertServices);
        // With both timers stopped, only the five calls below move the alert on, and what is
        // measured does not depend on the clock.
        alert.Timer1->stop();
        alert.Timer2->stop();
        for (int i = 0; i < 5; ++i)
            alert.Timer1Timer(); // to "Start Working"
        check(alert);
        QVERIFY(alert.Label3);
        // Shrunk to fit is fine; shrunk to unreadable is not.
        if (alert.Label3->font().pixelSize() < 12)
            problems << QStringLiteral("Form4: idea '%1' shrinks to %2 px").arg(alert.Label3->text()).arg(alert.Label3->font().pixelSize());
    }

    // Judged after all the windows, so one failure lists every misfit of the language together.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    const QSet<QString> vocabulary(translatableTexts().cbegin(), translatableTexts().cend());
    // Guards the loop below, which would pass without checking anything if the windows had stopped
    // using the translate function.
    QVERIFY(asked.size() > 40);
    for (const QString &text : std::as_const(asked))
        QVERIFY2(vocabulary.contains(text), qPrintable(QStringLiteral("not in the vocabulary: ") + text));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLanguageFit)
#include "tst_LanguageFit.moc"
