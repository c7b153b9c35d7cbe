#include "online/ChoicePanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>

ChoicePanel::ChoicePanel(const QString &picture, const QString &caption, QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setLineWidth(2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    m_image = new QLabel(this);
    m_image->setFixedSize(32, 32);
    m_image->setScaledContents(true);
    if (QFileInfo(picture).isFile())
        m_image->setPixmap(QIcon(picture).pixmap(QSize(32, 32)));
    m_image->installEventFilter(this);
    m_caption = new QLabel(caption, this);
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
    const QPalette standard;
    look.setColor(QPalette::Window, selected ? standard.color(QPalette::Highlight) : standard.color(QPalette::Button));
    look.setColor(QPalette::WindowText,
                  selected ? standard.color(QPalette::HighlightedText) : standard.color(QPalette::WindowText));
    setPalette(look);
    setFrameStyle(QFrame::Panel | (selected ? QFrame::Sunken : QFrame::Raised));
}

bool ChoicePanel::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_image || watched == m_caption) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit clicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ChoicePanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
