/*
 * Shows a countdown that the caller drives. Each follow() call rewrites the text, and a call that
 * finds the window hidden also sizes, names, places and shows it. setIdea() belongs before that
 * call, because the size is settled on opening. Skip only runs the caller's action and does not
 * hide the window itself.
 */
#include "alert/ShortBreakWindow.h"

#include "alert/NoticeWindow.h"
#include "ui/AccessibleRole.h"
#include "ui/Fonts.h"
#include "ui/ScreenChoice.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

ShortBreakWindow::ShortBreakWindow(Actions actions, QWidget *parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("ShortBreak"));
    makeNoticeWindow(*this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(pixelFont(TextPixels, true));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    column->addWidget(Label1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(pixelFont(IdeaPixels));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->hide();
    column->addWidget(Label2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(m_actions.translate(QStringLiteral("Skip")), this);
    Button1->setFocusPolicy(Qt::NoFocus);
    Button1->setAutoDefault(false);
    buttons->addWidget(Button1);
    column->addLayout(buttons);
    // Calling an empty std::function throws, so the check lets skip be left unset.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (m_actions.skip)
            m_actions.skip();
    });
}

QString ShortBreakWindow::text(qint64 seconds) const
{
    return m_actions.translate.plural(QStringLiteral("Look into the distance for %n second"),
                                      QStringLiteral("Look into the distance for %n seconds"), seconds);
}

void ShortBreakWindow::setIdea(const QString &idea)
{
    Label2->setText(idea);
    // A hidden label takes no room in the layout, so the window is shorter without an idea.
    Label2->setVisible(!idea.isEmpty());
}

void ShortBreakWindow::follow(qint64 secondsLeft)
{
    Label1->setText(text(secondsLeft));
    if (isVisible())
        return;
    const QRect area = workArea();
    // A work area 400 pixels wide gives a 400 pixel window; with no area the design width stands.
    const int width = area.isEmpty() ? DesignWidth : std::min(DesignWidth, area.width());
    // Text height and width come before adjustSize(), whose result the centring below relies on.
    fitText(secondsLeft, width);
    setFixedWidth(width);
    adjustSize();
    // Read once as it appears; a name that changed every second would be read every second.
    setAccessibleName(Label1->text());
    setWindowTitle(Label1->text());
    if (!area.isEmpty())
        move(ScreenChoice::placeIn(area, size(), ScreenChoice::Spot::Centre).topLeft());
    show();
}

void ShortBreakWindow::fitText(qint64 longest, int width)
{
    const QMargins margins = layout()->contentsMargins();
    // At the full 460 pixels the side margins of 16 leave 428 for the text.
    const int room = std::max(1, width - margins.left() - margins.right());
    const QFontMetrics metrics(Label1->font());
    int height = 0;
    // Plural forms differ in length: each count is measured, once per opening.
    for (qint64 n = std::max<qint64>(longest, 1); n >= 1; --n)
        height = std::max(height, metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text(n)).height());
    // The tallest count sets a minimum, so shorter texts later keep the same height.
    Label1->setMinimumHeight(height);
}

QRect ShortBreakWindow::workArea() const
{
    // An empty answer is passed on as it is, and follow() then leaves the position alone.
    if (m_actions.workArea)
        return m_actions.workArea();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void ShortBreakWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // follow() sets the accessible name before show(), so the name is ready when this alert is
    // raised.
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}
