// The dialogs under a dark desktop theme: every text reads on what it is drawn on
// (4.5:1), and what the window draws itself follows the theme. The heads-up notice
// takes the theme's tooltip colours. The status window,
// the alert and the about box keep the colours of their design and are left out.
#include "alert/HeadsUpNotice.h"
#include "engine/BreakSnapshot.h"
#include "i18n/LanguageEngine.h"
#include "i18n/TTranslateForm.h"
#include "online/TFeedbackForm.h"
#include "online/TNewVer.h"
#include "settings/IniFile.h"
#include "settings/SettingsDialogLogic.h"
#include "settings/TForm3.h"
#include "stats/StatsChart.h"
#include "stats/TStatsForm.h"
#include "support/TempFolder.h"
#include "ui/ReadableColor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A full set of roles, so that no colour is left over from the desktop the test happens to run on.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // The usual dark themes' link blue reads at only 3:1 on their window colour.
    p.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    // setColor() without a group sets all groups, so the disabled greys have to come after the
    // lines above or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    return p;
}

// Lets the settings dialog run without a status window or application behind it: the two heights
// are fixed answers and the rest do nothing.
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

// What a widget fills behind itself: its own background when it paints one, else
// its parent's, up to the window.
QColor backgroundBehind(const QWidget *widget)
{
    // The walk ends at the window at the latest, since a widget without a parent is one. A label
    // in a plain container thus gets the dialog's colour, and a label that fills itself gets its
    // own.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return widget->palette().color(QPalette::Window);
}

// Names a widget for a failure message: its object name, or its class when it has none, and the
// first 30 characters of its text.
QString describe(const QWidget *w, const QString &text)
{
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
         + QStringLiteral(" '") + text.left(30) + u'\'';
}

// "Label3 'Contribute Translation': 1.4:1" for each shown text that does not read.
QStringList unreadable(const QWidget *window)
{
    QStringList found;
    // Blank, hidden and disabled texts are passed over. Disabled ones are grey on purpose and not
    // held to the ratio.
    const auto check = [&found](const QWidget *w, const QString &text, const QColor &fg, const QColor &bg) {
        if (text.trimmed().isEmpty() || !w->isVisible() || !w->isEnabled())
            return;
        // A lone symbol (a legend's mark) is a picture, which needs 3:1.
        const bool symbol = text.trimmed().size() == 1 && !text.trimmed().at(0).isLetterOrNumber();
        const double ratio = contrastRatio(fg, bg);
        // A legend's square needs 3:1, while a lone digit such as '5' counts as text and needs the
        // full ReadableContrast.
        if (ratio < (symbol ? 3.0 : ReadableContrast))
            found << describe(w, text) + QStringLiteral(": %1 on %2, %3:1").arg(fg.name(), bg.name()).arg(ratio, 0, 'f', 1);
    };
    // Goes through the descendants at every depth, including the inner parts of compound widgets.
    // The window itself is not among them.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const QPalette &p = w->palette();
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            // A label with a link is judged by the link colour alone, the weaker of the two in the
            // usual dark themes.
            const bool link = label->text().contains(QStringLiteral("<a "));
            check(w, label->text(), p.color(link ? QPalette::Link : label->foregroundRole()), backgroundBehind(w));
        } else if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
            // Check boxes and radio buttons are abstract buttons too, so they must be caught
            // before the general branch. Their text stands on the background, not on a button
            // face.
            const auto *box = static_cast<const QAbstractButton *>(w);
            check(w, box->text(), p.color(QPalette::WindowText), backgroundBehind(w));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            // A flat button draws no face while at rest, so its text is measured against what lies
            // behind it.
            const auto *push = qobject_cast<const QPushButton *>(w);
            const bool flat = push && push->isFlat();
            check(w, button->text(), p.color(QPalette::ButtonText),
                  flat ? backgroundBehind(w) : p.color(QPalette::Button));
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            // Spin boxes and editable combo boxes hold a line edit of their own, which the search
            // lists, so their text is checked here.
            check(w, edit->text(), p.color(QPalette::Text), p.color(QPalette::Base));
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w); combo && !combo->isEditable()) {
            // Only the combo boxes without a line edit are left for this branch. They draw their
            // text like a button.
            check(w, combo->currentText(), p.color(QPalette::ButtonText), p.color(QPalette::Button));
        } else if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w)) {
            // A list or text view has no common call for its text, so a sample word stands in and
            // only the colours count. They are the viewport's, which may differ from those of the
            // area around it.
            const QWidget *view = area->viewport();
            check(w, QStringLiteral("text"), view->palette().color(QPalette::Text),
                  view->palette().color(view->backgroundRole()));
        }
    }
    return found;
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsRead_data();
    void textsRead();
    void warningsReadOnTheirColours();
    void chartFollowsTheTheme();

private:
    // Makes one of the windows by its row name, with just the services it needs. The caller owns
    // it.
    std::unique_ptr<QWidget> open(const QString &name);

    QPalette m_original;
    QString m_resources;
    // Declared before m_settings, so the folder outlives the settings object whose file lies in
    // it.
    TempFolder m_program;
    std::unique_ptr<IniFile> m_settings;
    NoEffects m_effects;
    LanguageEngine m_language;
    // The update popup gets a pointer to this, so it is a member and outlives the popup that
    // open() returns.
    qint64 m_ticksLeft = 11;
};

void TestDarkPalette::initTestCase()
{
    // Saved before the dark palette goes in, so that cleanupTestCase() can put it back.
    m_original = QApplication::palette();
    // Fusion draws from the palette on every platform, whereas native styles may ignore parts of
    // it, and the colours read from the palette would then not be those on screen.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    m_resources = qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources");
    m_program.write(QStringLiteral("break.wav"), "RIFF");
    m_settings = std::make_unique<IniFile>(m_program.file(QStringLiteral("settings.ini")));
    // Needs m_resources, so it replaces the default engine here and not in the member's
    // initialiser.
    m_language = LanguageEngine(m_resources, {});
}

void TestDarkPalette::cleanupTestCase()
{
    QApplication::setPalette(m_original);
}

std::unique_ptr<QWidget> TestDarkPalette::open(const QString &name)
{
    // Texts pass through unchanged, so the windows are checked with their English wording.
    const Translator translate = [](const QString &text) { return text; };
    if (name == u"settings") {
        TForm3::Services s;
        s.settings = m_settings.get();
        s.effects = &m_effects;
        s.programFolder = m_program.path();
        s.translate = translate;
        auto dialog = std::make_unique<TForm3>(std::move(s));
        // The returned unique_ptr owns the dialog. Were it to delete itself on closing, it would
        // be deleted twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    }
    if (name == u"language") {
        TTranslateForm::Services s;
        s.language = &m_language;
        s.translate = translate;
        return std::make_unique<TTranslateForm>(s);
    }
    if (name == u"feedback") {
        FeedbackServices s;
        s.productName = QStringLiteral("Tolvane");
        s.appName = QStringLiteral("QUARNIX - Tolvane");
        s.appVersion = QStringLiteral("5.7");
        s.programFolder = m_resources;
        s.translate = translate;
        return std::make_unique<TFeedbackForm>(s);
    }
    if (name == u"heads-up notice") {
        // The three given are break now, postpone and the translator. The work area is left empty.
        auto notice = std::make_unique<HeadsUpNotice>(HeadsUpNotice::Actions{[] {}, [] {}, translate});
        BreakSnapshot counting;
        counting.state = EngineState::Counting;
        // Both counts are 25, so the notice is inside its window and follow() puts it on screen.
        counting.workCountdownSeconds = counting.headsUpSecondsLeft = 25;
        counting.canPostpone = true;
        notice->follow(counting);
        return notice;
    }
    if (name == u"update popup") {
        NewVerInputs s;
        s.productName = QStringLiteral("Tolvane");
        s.latestVersion = QStringLiteral("5.8");
        s.serviceHost = QStringLiteral("host.test");
        s.translate = translate;
        // The popup works on the test's own counter through this pointer.
        s.ticksLeft = &m_ticksLeft;
        auto popup = std::make_unique<TNewVer>(std::move(s));
        popup->setAttribute(Qt::WA_DeleteOnClose, false);
        // The start timer's handler is called by hand, so the test need not wait for the timer.
        popup->TimerStartTimer();
        return popup;
    }
    // Any name not matched above ends here, which is how "statistics" is served.
    TStatsForm::Services s;
    s.translate = translate;
    // A fixed date, the same as the single day of data below, so the form has figures for today
    // whenever the test runs.
    s.today = [] { return QDate(2026, 3, 10); };
    s.daysAtHand = [] {
        DayStats today;
        today.day = QDate(2026, 3, 10);
        today.activeMinutes = 200;
        today.breaksTaken = 5;
        today.alertsShown = 6;
        return QList<DayStats>{today};
    };
    auto statistics = std::make_unique<TStatsForm>(s);
    statistics->setAttribute(Qt::WA_DeleteOnClose, false);
    return statistics;
}

void TestDarkPalette::textsRead_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"settings", "language", "feedback", "update popup", "statistics", "heads-up notice"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestDarkPalette::textsRead()
{
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> shown = open(window);
    shown->show();
    // Waits until the window is really on screen: unreadable() skips whatever is not visible, and
    // an unshown window would pass with nothing checked.
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The window itself takes the theme's colours.
    QCOMPARE(shown->palette().color(QPalette::Window),
             darkPalette().color(window == u"heads-up notice" ? QPalette::ToolTipBase : QPalette::Window));
    const QStringList found = unreadable(shown.get());
    // All failing texts are listed in one message, one to a line, rather than stopping at the
    // first.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// The settings' warnings keep their design colours (red for a missing sound file,
// grey for an idle time longer than the work time), and their text reads on them.
void TestDarkPalette::warningsReadOnTheirColours()
{
    const std::unique_ptr<QWidget> shown = open(QStringLiteral("settings"));
    // The cast holds because open() makes a TForm3 for this name.
    auto *dialog = static_cast<TForm3 *>(shown.get());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Work time 3 and idle time 5: the idle time is the longer, which turns its field grey.
    dialog->SpinEdit1->setValue(3);
    dialog->SpinEdit2->setValue(5);
    QCOMPARE(dialog->SpinEdit2->palette().color(QPalette::Base), QColor(128, 128, 128));
    // By the usual WCAG formula the theme's light text reaches only about 3.2:1 on this grey, so
    // the text colour has to change along with the background.
    QVERIFY(contrastRatio(dialog->SpinEdit2->palette().color(QPalette::Text), QColor(128, 128, 128)) >= ReadableContrast);
    // 2 is below the work time of 3, so the warning ends and the theme's own text colour must come
    // back.
    dialog->SpinEdit2->setValue(2);
    QCOMPARE(dialog->SpinEdit2->palette().color(QPalette::Text), darkPalette().color(QPalette::Text));

    QLineEdit *sound = dialog->Edit1;
    // No such file was written to the folder, only break.wav.
    sound->setText(m_program.file(QStringLiteral("missing.wav")));
    // Retried for a while, as the field need not turn red the moment its text is set.
    QTRY_COMPARE(sound->palette().color(QPalette::Base), QColor(255, 0, 0));
    QVERIFY(contrastRatio(sound->palette().color(QPalette::Text), QColor(255, 0, 0)) >= ReadableContrast);
    // The whole dialog is scanned again with the red field showing; a line edit is measured
    // against its own base colour, so the red is counted.
    const QStringList found = unreadable(dialog);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// The chart paints on the theme's base colour, its numbers in readable colours.
void TestDarkPalette::chartFollowsTheTheme()
{
    const std::unique_ptr<QWidget> shown = open(QStringLiteral("statistics"));
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *chart = shown->findChild<StatsChart *>();
    QVERIFY(chart);
    // grab() renders the widget into a pixmap, so the pixels are those the chart paints itself,
    // without other windows in front.
    const QImage image = chart->grab().toImage();
    const QColor base = darkPalette().color(QPalette::Base);
    // A point by the corner, outside the frame line and clear of the drawing, shows the bare
    // background.
    QCOMPARE(image.pixelColor(1, 1), base);
    // Every pixel that is neither the base nor a bar is text, a grid line or a mark:
    // the most distinct of them must read.
    double best = 1;
    // Every second pixel in both directions is enough, a quarter of them all. best starts at 1,
    // the ratio of a colour to itself, so a chart with nothing drawn on it fails.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            best = std::max(best, contrastRatio(image.pixelColor(x, y), base));
    QVERIFY2(best >= ReadableContrast, qPrintable(QString::number(best)));
    // The same mark colour must come out readable on a dark base and on a white one, whichever way
    // it has to be shifted.
    QVERIFY(contrastRatio(readableOn(StatsChart::MarkColor, base), base) >= ReadableContrast);
    QVERIFY(contrastRatio(readableOn(StatsChart::MarkColor, Qt::white), Qt::white) >= ReadableContrast);
}

QTEST_MAIN(TestDarkPalette)
#include "test_dark_palette.moc"
