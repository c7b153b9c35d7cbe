/*
 * A clickable panel with a picture and a caption that acts as one choice of a group. Mouse,
 * keyboard and assistive tools all end in the same clicked() signal, which by itself changes
 * nothing here: the panel looks selected only once setSelectedLook() is called. That call stores
 * the state, recolours the panel and tells assistive tools, which read the state back through the
 * accessible class below. The two child labels cover much of the panel, so their mouse events are
 * filtered to count as clicks on it.
 */
#include "online/ChoicePanel.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

class ChoicePanelAccessible final : public QAccessibleWidget {
public:
    explicit ChoicePanelAccessible(ChoicePanel *panel) : QAccessibleWidget(panel, QAccessible::RadioButton)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly on the widget wins; the caption is the fallback, read at each
        // query so that setCaption() needs no extra step.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const ChoicePanel *>(widget())->caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<const ChoicePanel *>(widget())->isSelected();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // Emits the signal that a click emits, so a press from a screen reader takes the same path.
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit static_cast<ChoicePanel *>(widget())->clicked();
    }
};

// Returning null for other classes lets Qt go on looking for an interface elsewhere.
QAccessibleInterface *choicePanelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ChoicePanel") && object && object->isWidgetType())
        return new ChoicePanelAccessible(static_cast<ChoicePanel *>(object));
    return nullptr;
}

} // namespace

ChoicePanel::ChoicePanel(const QPixmap &picture, const QString &caption, QWidget *parent) : QFrame(parent)
{
    // The static's initializer runs once, with the first panel constructed; later panels find the
    // factory already installed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(choicePanelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click leaves the focus where the user is typing.
    setFocusPolicy(Qt::TabFocus);
    // Without this the Window colour chosen in setSelectedLook() would not be painted as the
    // background.
    setAutoFillBackground(true);
    setLineWidth(2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    m_image = new QLabel(this);
    m_image->setFixedSize(32, 32);
    m_image->setScaledContents(true);
    m_image->setPixmap(picture);
    m_image->installEventFilter(this);
    m_caption = new QLabel(caption, this);
    // Plain text shows a caption such as "<b>" literally instead of reading it as markup.
    m_caption->setTextFormat(Qt::PlainText);
    QFont font = m_caption->font();
    font.setPixelSize(16);
    m_caption->setFont(font);
    m_caption->installEventFilter(this);
    layout->addWidget(m_image);
    layout->addWidget(m_caption, 1);
    setSelectedLook(false);
}

QString ChoicePanel::caption() const
{
    return m_caption->text();
}

void ChoicePanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void ChoicePanel::setSelectedLook(bool selected)
{
    m_selected = selected;
    QPalette look = palette();
    // A default palette supplies the colours, because the panel's own one already carries the
    // previous look; taking them from there could not undo a selection.
    const QPalette standard;
    look.setColor(QPalette::Window, selected ? standard.color(QPalette::Highlight) : standard.color(QPalette::Button));
    look.setColor(QPalette::WindowText,
                  selected ? standard.color(QPalette::HighlightedText) : standard.color(QPalette::WindowText));
    setPalette(look);
    setFrameStyle(QFrame::Panel | (selected ? QFrame::Sunken : QFrame::Raised));
    QAccessible::State changed;
    // This marks which state changed, not its new value, so it is true on deselecting as well. The
    // value itself is read through state(), which is why m_selected is set before the event goes
    // out.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool ChoicePanel::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_image || watched == m_caption) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit clicked();
        // Consuming the release keeps it from travelling on to the panel, where
        // mouseReleaseEvent() would emit clicked() a second time.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ChoicePanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void ChoicePanel::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad arrives with KeypadModifier, so that one is let through.
    // Combinations such as Ctrl+Space go to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            emit clicked();
            event->accept();
            return;
        default:
            break;
        }
    }
    QFrame::keyPressEvent(event);
}

void ChoicePanel::paintEvent(QPaintEvent *event)
{
    // The frame is drawn first so that the focus mark lies on top.
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    // The style's own focus mark, inside the bevel.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // With a line width of 2, a 200 by 40 panel has its contents at (2, 2), 196 by 36; the mark
    // goes one pixel further in, at (3, 3), 194 by 34.
    option.rect = contentsRect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ChoicePanel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // paintEvent() depends on hasFocus(), so gaining or losing the focus asks for a repaint.
    update();
}

void ChoicePanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}
