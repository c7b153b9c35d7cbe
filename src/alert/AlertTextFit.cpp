/*
 * Listens for resizes of the labels and picks a new font size each time, bounded by a largest size
 * kept for each label. Halving lowers those bounds for good, so later resizes cannot bring the old
 * size back.
 */
#include "alert/AlertTextFit.h"

#include "ui/Fonts.h"

#include <QEvent>
#include <QLabel>

AlertTextFit::AlertTextFit(QLabel &text, QLabel *idea, int textPixels, int ideaPixels, QObject *parent)
    : QObject(parent), m_text(text), m_idea(idea), m_textPixels(textPixels), m_ideaPixels(ideaPixels)
{
    m_text.installEventFilter(this);
    if (m_idea)
        m_idea->installEventFilter(this);
}

void AlertTextFit::fitText()
{
    fit(m_text, m_textPixels);
}

void AlertTextFit::fitIdea()
{
    if (m_idea)
        fit(*m_idea, m_ideaPixels);
}

void AlertTextFit::fit(QLabel &label, int largest)
{
    // The full size when the text fits; otherwise the largest size at which all of it shows.
    const QRect area = label.contentsRect();
    // A label not yet laid out has no room to measure; its first real resize does the fitting.
    if (area.isEmpty())
        return;
    const QFont font = fittingFont(label.font(), largest, 1, label.text(), area.size(), true);
    // Sets the font only when the size differs, which spares the label a needless new layout.
    if (font.pixelSize() != label.font().pixelSize())
        label.setFont(font);
}

void AlertTextFit::halve()
{
    // Whole-number halving, 64 to 32; each further call would halve again.
    m_textPixels /= 2;
    QFont big = m_text.font();
    big.setPixelSize(m_textPixels);
    m_text.setFont(big);
    fitText();
    if (m_idea) {
        m_ideaPixels /= 2;
        QFont small = m_idea->font();
        small.setPixelSize(m_ideaPixels);
        m_idea->setFont(small);
        // The maximum stands for the current height, so the idea label must already have a fixed
        // one: 60 becomes 30.
        m_idea->setFixedHeight(m_idea->maximumHeight() / 2);
        fitIdea();
    }
}

bool AlertTextFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == &m_text)
            fitText();
        else if (watched == m_idea)
            fitIdea();
    }
    // The labels still get the event, since the base filter lets it through.
    return QObject::eventFilter(watched, event);
}
