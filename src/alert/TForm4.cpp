#include "alert/TForm4.h"

#include "alert/AlertCornerSlide.h"
#include "alert/AlertCountdown.h"
#include "alert/AlertFocus.h"
#include "alert/AlertKeyGuard.h"
#include "alert/AlertStaysUp.h"
#include "alert/AlertTextFit.h"
#include "alert/AlertUserSound.h"
#include "alert/IgnoringErrors.h"
#include "ui/AccessibleRole.h"
#include "ui/Fonts.h"
#include "ui/KeyboardAccess.h"
#include "ui/ReadingMargins.h"
#include "ui/ScreenChoice.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor AlertBackground(255, 255, 128);
constexpr int TimerIntervalMs = 1000;

} // namespace

TForm4::TForm4(AlertServices services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_services(std::move(services)),
      m_sound(m_services.soundSetting, m_services.sound)
{
    setObjectName(QStringLiteral("Form4"));
    m_keys = new AlertKeyGuard(m_services.typing, this);
    m_focus = std::make_unique<AlertFocus>(*this, *m_keys, [this] { return m_closed; }, m_services.allowMoveOnly);
    new AlertStaysUp(*this, [this] { return m_closed; }, [this] { return m_keys->takesKeys(); });
    setAccessibleRole(this, QAccessible::AlertMessage);
    m_drag = new WindowDrag(this, *this, false);
    setWindowTitle(QStringLiteral("Tolvane"));
    setFont(tahoma(11, false));
    buildControls();
    m_fit = new AlertTextFit(*Label1, Label3, TextPixels, IdeaPixels, this);
    setFixedSize(DesignWidth, DesignHeight);
    const QRect area = m_services.workArea ? m_services.workArea() : QRect();
    if (!area.isEmpty())
        move(ScreenChoice::placeIn(area, size(), ScreenChoice::Spot::Centre).topLeft());
    else if (const QScreen *s = screen())
        move(s->geometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setInterval(TimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(TimerIntervalMs);
    connect(Timer2, &QTimer::timeout, this, &TForm4::Timer2Timer);
    Timer3 = &m_keys->quietCheck();
    connect(Timer3, &QTimer::timeout, this, &TForm4::Timer3Timer);
    installEventFilter(this);

    FormCreate();
    prepareKeyboardAccess(this);
    Timer1->start();
    Timer2->start();
}

TForm4::~TForm4() = default;

void TForm4::buildControls()
{
    Label1 = new QLabel(translated(QStringLiteral("BREAK TIME !")));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    // The user's text is shown as written, and the fitting below measures plain text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(tahoma(TextPixels, true));
    Label1->installEventFilter(this);
    Label1->setAutoFillBackground(true);
    setPaletteColor(Label1, QPalette::Window, AlertBackground);
    // Long texts wrap and shrink rather than grow the window.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *textArea = new QWidget;
    auto *textLayout = new QVBoxLayout(textArea);
    textLayout->setContentsMargins(10, 10, 10, 10);
    textLayout->addWidget(Label1);

    QString idea;
    if (m_services.breakIdea)
        ignoringErrors([&] { idea = m_services.breakIdea(); });
    if (!idea.isEmpty()) {
        // On the same yellow, right under the text: one block that reads as one message.
        Label3 = new QLabel(translated(idea));
        Label3->setObjectName(QStringLiteral("Label3"));
        Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label3->setWordWrap(true);
        Label3->setTextFormat(Qt::PlainText);
        Label3->setFont(tahoma(IdeaPixels, false));
        Label3->setAutoFillBackground(true);
        setPaletteColor(Label3, QPalette::Window, AlertBackground);
        Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Label3->setFixedHeight(IdeaHeight);
        Label3->installEventFilter(this);
        textLayout->setSpacing(0);
        textLayout->addWidget(Label3);
    }

    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);

    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(tahoma(13, true));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Button2 = new QPushButton(translated(QStringLiteral("Dismiss")));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFont(tahoma(11, true));
    Button2->setFixedSize(106, 32);
    // Enter must reach the default button even when Dismiss has the focus.
    Button2->setAutoDefault(false);

    Button1 = new QPushButton(QStringLiteral("5"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(tahoma(11, true));
    Button1->setFixedSize(131, 32);
    Button1->setDefault(true);
    // Named by what it does, not by the seconds it counts down.
    Button1->setAccessibleName(StartWorkingText.toString());
    Button1->setEnabled(false);

    // Small and plain beside the two big buttons: putting the break off is possible,
    // not suggested. Available at once, for a meeting that cannot wait five seconds.
    if (m_services.alertPostponed) {
        Button3 = new QPushButton(translated(QStringLiteral("5 more minutes")));
        Button3->setObjectName(QStringLiteral("Button3"));
        Button3->setFixedSize(PostponeWidth, 26);
        Button3->setFont(fittingFont(tahoma(11), 11, 7, Button3->text(), QSize(PostponeWidth - 12, 22), false));
        Button3->setAutoDefault(false);
        Button3->setFlat(true);
        Button3->setCursor(Qt::PointingHandCursor);
    }

    // Presses on these must not fall through to the window and start a drag.
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2),
                       static_cast<QWidget *>(Button3)}) {
        if (w)
            w->setAttribute(Qt::WA_NoMousePropagation);
    }
    // Keys reach the buttons only through the check of where their press began.
    for (QPushButton *b : {Button1, Button2, Button3}) {
        if (b)
            b->installEventFilter(this);
    }

    auto *panelLayout = new QHBoxLayout(Panel1);
    setReadingMargins(panelLayout, Panel1->layoutDirection(), 10, 3, 3, 3);
    panelLayout->setSpacing(6);
    panelLayout->addWidget(Label2);
    panelLayout->addStretch();
    if (Button3)
        panelLayout->addWidget(Button3);
    panelLayout->addWidget(Button2);
    panelLayout->addWidget(Button1);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(textArea, 1);
    formLayout->addWidget(Panel1);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    if (Button3)
        connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
}

QString TForm4::translated(const QString &text) const
{
    return m_services.translate ? m_services.translate(text) : text;
}

void TForm4::FormCreate()
{
    QString text;
    if (m_services.alertText)
        ignoringErrors([&] { text = m_services.alertText(); });
    // Blanks count as text: only a missing or empty value keeps the built-in one.
    if (!text.isEmpty())
        Label1->setText(text);
    // A screen reader names the window by its text, as a sighted user reads it.
    setAccessibleName(Label1->text().simplified());
    // The idea is read with the alert, after its name.
    if (Label3)
        setAccessibleDescription(Label3->text());
    m_fit->fitText();
    m_alertElapsed = 0;
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && m_keys->keyEventStopped(*static_cast<QKeyEvent *>(event)))
        return true;
    // A click anywhere on the alert is the user turning to it.
    if (event->type() == QEvent::MouseButtonPress && !m_keys->takesKeys())
        m_focus->takeKeyboard();
    return QDialog::eventFilter(watched, event);
}

void TForm4::present()
{
    m_focus->present();
}

bool TForm4::takesKeys() const
{
    return m_keys->takesKeys();
}

void TForm4::Timer3Timer()
{
    m_focus->quietCheck();
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        FormShow();
    }
}

void TForm4::FormShow()
{
    if (m_services.addLogLine)
        ignoringErrors([&] { m_services.addLogLine(QStringLiteral("Break time.")); });
}

void TForm4::Timer1Timer()
{
    const CountdownStep step = nextCountdownStep(Button1->text());
    // The last caption is the only word; the digits need no translation.
    Button1->setText(step.enableButton ? translated(step.caption) : step.caption);
    if (step.enableButton) {
        Button1->setEnabled(true);
        // Heard, not only seen: the way back to work is open now.
        QAccessibleEvent ready(Button1, QAccessible::Alert);
        QAccessible::updateAccessibility(&ready);
    }
    if (step.startSound)
        m_sound.start();
}

void TForm4::Timer2Timer()
{
    ++m_alertElapsed;
    const QString text = elapsedText(m_alertElapsed);
    if (text.isEmpty())
        return;
    // Read as hours and minutes: a name that changes every second would be announced
    // every second.
    const QString minutes = text.left(5);
    if (Label2->accessibleName() != minutes)
        Label2->setAccessibleName(minutes);
    Label2->setText(text);
}

void TForm4::Button3Click()
{
    if (m_closed)
        return;
    m_postponed = true;
    m_sound.stopUserSound();
    accept();
}

void TForm4::Button1Click()
{
    m_sound.stopUserSound();
    if (m_services.bringStatusWindowForward)
        ignoringErrors(m_services.bringStatusWindowForward);
    if (m_services.startWorking && !m_closed)
        ignoringErrors(m_services.startWorking);
    accept();
}

void TForm4::reject()
{
    if (Button1->isEnabled())
        Button1Click();
}

void TForm4::done(int result)
{
    QDialog::done(result);
    FormClose();
    if (m_ownsItself)
        deleteLater();
}

void TForm4::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    if (m_postponed && m_services.alertPostponed)
        ignoringErrors(m_services.alertPostponed);
    else if (m_services.alertClosed)
        ignoringErrors(m_services.alertClosed);
}

void TForm4::Button2Click()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    Button2->hide();
    (new AlertCornerSlide(*this, [this] { m_fit->halve(); }, m_services.workArea))->start();
    emit dismissed();
}

void TForm4::mousePressEvent(QMouseEvent *event)
{
    m_drag->handle(event);
    event->accept();
}

void TForm4::mouseMoveEvent(QMouseEvent *event)
{
    m_drag->handle(event);
}

void TForm4::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->handle(event);
    event->accept();
}

TForm4 *TForm4::showAlert(const AlertServices &services)
{
    // Not modal, and nothing waits for it here: the tray menu and the status window
    // stay usable, and the window tells the engine itself when it has closed.
    auto *form = new TForm4(services);
    form->m_ownsItself = true;
    form->present();
    return form;
}

void TForm4::endNow()
{
    FormClose();
    hide();
    if (m_ownsItself)
        deleteLater();
}
