#include "online/TNewVer.h"

#include "online/DownloadLink.h"
#include "ui/AccessibleRole.h"
#include "ui/Fonts.h"
#include "ui/ReadableColor.h"
#include "ui/ReadingMargins.h"
#include "ui/ScreenDpi.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sizes before scaling. The height is the picture plus its margins, 4 + 60 + 4 = 68. Of the width,
// 4 + 60 + 4 + 4 + 22 = 94 goes to margin, picture, gaps and close strip, which leaves 226 for the
// text.
constexpr int DesignWidth = 320;
constexpr int DesignHeight = 68;
constexpr int EdgeGap = 5;
constexpr int AnimationMs = 100;

QWidget *plainPanel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

TNewVer::TNewVer(NewVerInputs inputs) : QWidget(nullptr), m_in(std::move(inputs))
{
    setObjectName(QStringLiteral("NewVer"));
    // Shown without taking the focus, but a click or the desktop's window switching
    // can give it the keyboard: Tab reaches the link and the close button.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // It never has the focus when it appears, so a screen reader hears it as an alert.
    setAccessibleRole(this, QAccessible::AlertMessage);
    setAttribute(Qt::WA_DeleteOnClose); // FormClose: freed however it closes
    setFocusPolicy(Qt::NoFocus);
    FormCreate();
}

void TNewVer::FormCreate()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int ppi = ScreenScale::pixelsPerInch(screen);
    const auto scale = [ppi](int x) { return ScreenScale::ScaleDimension(x, ppi); };

    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = plainPanel(this, "Panel1");
    outer->addWidget(Panel1);
    auto *row = new QHBoxLayout(Panel1);
    setReadingMargins(row, layoutDirection(), scale(4), scale(4), 0, scale(4));
    row->setSpacing(scale(4));

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(scale(60), scale(60));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(m_in.appIcon.pixmap(scale(48), scale(48)));
    row->addWidget(Image1, 0, Qt::AlignVCenter);

    Panel2 = plainPanel(Panel1, "Panel2");
    row->addWidget(Panel2, 1);
    auto *column = new QVBoxLayout(Panel2);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Label1 = new QLabel(m_in.translate(QStringLiteral("UPDATE AVAILABLE")), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(tahoma(scale(13), true, false));
    column->addWidget(Label1);
    setWindowTitle(Label1->text());
    // The version comes from the network: plain text only, never markup or a link.
    Label2 = new QLabel(m_in.translate(QStringLiteral("Click to download %1 %2")).arg(m_in.productName, m_in.latestVersion),
                        Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setFont(tahoma(scale(13), false, true));
    Label2->setCursor(Qt::PointingHandCursor);
    column->addWidget(Label2, 1);
    setLinkHovered(false);

    Panel3 = plainPanel(Panel1, "Panel3");
    Panel3->setFixedWidth(scale(22));
    row->addWidget(Panel3);
    auto *strip = new QVBoxLayout(Panel3);
    strip->setContentsMargins(0, 0, 0, 0);
    Button1 = new QToolButton(Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(scale(22), scale(22));
    Button1->setIcon(m_in.closeIcon);
    Button1->setIconSize(QSize(scale(12), scale(12)));
    Button1->setAutoRaise(true);
    Button1->setFocusPolicy(Qt::TabFocus);
    Button1->setCursor(Qt::PointingHandCursor);
    strip->addWidget(Button1);
    strip->addStretch(1);
    connect(Button1, &QToolButton::clicked, this, &TNewVer::Button1Click);
    // Named for screen readers; the download link is reached with Tab and opened with
    // Space or Enter.
    Button1->setAccessibleName(m_in.translate(QStringLiteral("Close")));
    Label2->setFocusPolicy(Qt::StrongFocus);
    Label2->setAccessibleName(Label2->text());
    setAccessibleName(Label1->text());
    setAccessibleDescription(Label2->text());
    setAttribute(Qt::WA_KeyboardFocusChange); // the focused close button shows its frame

    // The drag's events stop at the filter; the link has its own.
    auto *drag = new WindowDrag(this, *this, true);
    drag->watch({this, Panel1, Image1, Label1, Panel3});
    Label2->installEventFilter(this);

    m_size = QSize(scale(DesignWidth), scale(DesignHeight));
    resize(m_size);
    QRect area = m_in.workArea ? m_in.workArea() : QRect();
    if (area.isEmpty())
        area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(area.x() + area.width() - m_size.width() - EdgeGap, area.y() + EdgeGap);

    TimerStart.setInterval(1);
    TimerStart.setSingleShot(true);
    connect(&TimerStart, &QTimer::timeout, this, &TNewVer::TimerStartTimer);
    TimerStart.start();
    TimerClose.setInterval(1000);
    connect(&TimerClose, &QTimer::timeout, this, &TNewVer::TimerCloseTimer);
    TimerClose.start();
}

// Runs the geometry between the full rectangle and one pixel at its centre: for 320 by 68 at
// (1595, 5) that pixel is (1754, 38). The full rectangle starts from the present position, so a
// dragged popup collapses where it was left.
void TNewVer::animate(bool expand)
{
    const QRect full(pos(), m_size);
    const QRect dot(full.center(), QSize(1, 1));
    if (!m_animation) {
        m_animation = new QPropertyAnimation(this, "geometry", this);
        m_animation->setDuration(AnimationMs);
    }
    // One animation object serves both directions. Dropping its earlier connections keeps close()
    // from staying attached to a later run or being attached twice.
    m_animation->stop();
    m_animation->disconnect(this);
    m_animation->setStartValue(expand ? dot : full);
    m_animation->setEndValue(expand ? full : dot);
    if (!expand)
        connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::close);
    m_animation->start();
}

void TNewVer::TimerStartTimer()
{
    // Stopping first means that a direct call before the timer fires does not lead to a second
    // expansion.
    TimerStart.stop();
    // Without an explicit minimum the layout would impose its own, and the window could not shrink
    // to one pixel.
    setMinimumSize(1, 1);
    animate(true);
    show();
    // The focus stays where it was: the window never accepts it.
}

void TNewVer::TimerCloseTimer()
{
    // With no counter the popup stays until the user closes it. Otherwise each tick takes one off:
    // starting at 11, the first ten ticks return here and the eleventh reaches 0 and goes on.
    if (!m_in.ticksLeft || --*m_in.ticksLeft > 0)
        return;
    TimerClose.stop();
    if (isVisible())
        animate(false);
    else
        close();
}

void TNewVer::Label2Click()
{
    if (m_in.openUrl)
        m_in.openUrl(downloadLinkTarget(m_in.downloadUrl, m_in.serviceHost));
    close();
}

void TNewVer::Button1Click()
{
    close();
}

void TNewVer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

void TNewVer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TNewVer::setLinkHovered(bool hovered)
{
    // The highlight colour under the cursor, made as dark or light as it must be to
    // read on the popup's face (most themes' highlight reads at only 3:1 there).
    QPalette p = Label2->palette();
    const QColor face = palette().color(QPalette::Window);
    p.setColor(QPalette::WindowText,
               hovered ? readableOn(palette().color(QPalette::Highlight), face) : palette().color(QPalette::WindowText));
    Label2->setPalette(p);
}

bool TNewVer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            setLinkHovered(event->type() == QEvent::Enter || Label2->hasFocus());
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // A label draws no focus frame: the focused link takes the hover colour.
            setLinkHovered(event->type() == QEvent::FocusIn || Label2->underMouse());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                Label2Click();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            return true; // a press on the link never starts a drag
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && Label2->rect().contains(mouse->position().toPoint())) {
                Label2Click();
                return true;
            }
        }
    }
    return false;
}
