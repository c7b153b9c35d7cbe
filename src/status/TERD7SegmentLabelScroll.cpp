/*
 * Runs a label's marquee without an active flag of its own: the label's timer is the switch, and
 * the earlier text is put aside on starting and put back on stopping.
 */
#include "status/TERD7SegmentLabelScroll.h"

#include "status/TERD7SegmentLabel.h"
#include "status/TERD7TextScroll.h"

#include <QTimer>

TERD7SegmentLabelScroll::TERD7SegmentLabelScroll(TERD7SegmentLabel *owner)
    : QObject(owner), m_owner(owner)
{
}

bool TERD7SegmentLabelScroll::Active() const
{
    return m_owner->ScrollTimer()->isActive();
}

void TERD7SegmentLabelScroll::setActive(bool value)
{
    // Without this check, switching on twice would save the padded, perhaps already shifted text
    // as the original.
    if (value == Active())
        return;
    if (value) {
        m_originalText = m_owner->Text();
        // A short text is padded so that it travels through every cell.
        m_owner->setText(paddedToWidth(m_originalText, m_owner->DigitCount()));
        m_owner->ScrollTimer()->start();
    } else {
        m_owner->setText(m_originalText);
        m_owner->ScrollTimer()->stop();
    }
}

int TERD7SegmentLabelScroll::Interval() const
{
    return m_owner->ScrollTimer()->interval();
}

void TERD7SegmentLabelScroll::setInterval(int value)
{
    if (value != Interval())
        m_owner->ScrollTimer()->setInterval(value);
}
