/*
 * Shows, updates or hides one small window according to the snapshot passed to follow(). Each call
 * renews the time and the postpone button, while the name, title and position are set only when
 * the notice goes from hidden to shown. Showing it also sends the screen reader event, and the
 * buttons merely call the actions they were given.
 */
#include "alert/HeadsUpNotice.h"

#include "alert/HeadsUpPlace.h"
#include "alert/NoticeWindow.h"
#include "engine/BreakSnapshot.h"
#include "ui/AccessibleRole.h"
#include "ui/ScreenDpi.h"
#include "ui/WorkScreen.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int EdgeMargin = 12;

QString timeLeft(qint64 seconds)
{
    // Minutes are not padded, seconds take two digits: 65 gives "1:05" and 25 gives "0:25".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

HeadsUpNotice::HeadsUpNotice(Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("HeadsUp"));
    makeNoticeWindow(*this);

    auto *column = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setBold(true);
    Label1->setFont(big);
    column->addWidget(Label1);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(m_actions.translate(QStringLiteral("Break now")), this);
    Button2 = new QPushButton(m_actions.translate(QStringLiteral("5 more minutes")), this);
    for (QPushButton *button : {Button1, Button2}) {
        // A click then leaves the focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (m_actions.breakNow)
            m_actions.breakNow();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (m_actions.postpone)
            m_actions.postpone();
    });
}

void HeadsUpNotice::follow(const BreakSnapshot &breaks)
{
    // Both conditions count: seconds may be left in the snapshot while the engine is in another
    // state.
    if (breaks.headsUpSecondsLeft <= 0 || breaks.state != EngineState::Counting) {
        hide();
        return;
    }
    Label1->setText(m_actions.translate(QStringLiteral("Break in %1")).arg(timeLeft(breaks.headsUpSecondsLeft)));
    Button2->setVisible(breaks.canPostpone);
    // Comes after the text and the button's visibility, which decide the size, and before placing,
    // which needs it.
    adjustSize();
    if (isVisible())
        return;
    // Read once as it appears; a name that changed every second would be read every second.
    setAccessibleName(Label1->text());
    // Named by what it says: the program's own name belongs to its status window and alert.
    setWindowTitle(Label1->text());
    // Placed before it is shown, so it does not appear elsewhere first and jump.
    placeInWorkArea();
    show();
}

void HeadsUpNotice::placeInWorkArea()
{
    const QRect area = m_actions.workArea ? m_actions.workArea() : WorkScreen::workArea(true);
    // With no known area the notice keeps its position and is still shown.
    if (area.isEmpty())
        return;
    // Scaled for the monitor at the middle of the area, since the notice itself may still belong
    // to another one.
    const int margin = ScreenScale::ScaleDimension(
        EdgeMargin, ScreenScale::pixelsPerInch(QGuiApplication::screenAt(area.center())));
    move(headsUpPlace(area, frameGeometry().size(), margin));
}

void HeadsUpNotice::showEvent(QShowEvent *event)
{
    // follow() has set the accessible name before show(), so the event sent here finds the current
    // text.
    QWidget::showEvent(event);
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}
