/*
 * Builds the whole window in its constructor: flags that keep focus away, the alert's colour, then
 * one or two labels in a column, and last the geometry of the given work area. Nothing changes
 * afterwards; showing it is left to the caller.
 */
#include "alert/AlertCover.h"

#include "ui/AccessibleRole.h"
#include "ui/Fonts.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor AlertBackground(255, 255, 128);
constexpr int TextPixels = 64;
constexpr int IdeaPixels = 20;
} // namespace

// Qt::Window makes this a window of its own although it has a parent; the parent still deletes it
// along with itself.
AlertCover::AlertCover(const QString &text, const QString &idea, const QRect &workArea, QWidget *alert)
    : QWidget(alert, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("AlertCover"));
    setWindowTitle(QStringLiteral("Tolvane"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The alert itself speaks to screen readers; this copy stays silent.
    setAccessibleRole(this, QAccessible::Pane);
    setAutoFillBackground(true);
    setPaletteColor(this, QPalette::Window, AlertBackground);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    Label1 = new QLabel(text);
    // Without this QLabel guesses the format, and text that looks like markup would lose its tags.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(tahoma(TextPixels, true));
    // Equal stretches here and at the end keep the text and idea together in the middle.
    layout->addStretch();
    layout->addWidget(Label1);
    // With no idea Label3 stays null, so users of it must check.
    if (!idea.isEmpty()) {
        Label3 = new QLabel(idea);
        Label3->setTextFormat(Qt::PlainText);
        Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label3->setWordWrap(true);
        Label3->setFont(tahoma(IdeaPixels, false));
        layout->addWidget(Label3);
    }
    layout->addStretch();
    setGeometry(workArea);
}
