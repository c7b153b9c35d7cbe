#pragma once

#include <QObject>
#include <QString>

class TERD7SegmentLabel;

enum class TERD7SegmentLabelScrollDirection { sdLeft, sdRight };

// Marquee options of one label. While active, the label's scroll timer rotates its
// text one cell per tick; switching off gives back the text from before.
class TERD7SegmentLabelScroll : public QObject {
    Q_OBJECT

public:
    explicit TERD7SegmentLabelScroll(TERD7SegmentLabel *owner);

    TERD7SegmentLabelScrollDirection Direction() const { return m_direction; }
    void setDirection(TERD7SegmentLabelScrollDirection value) { m_direction = value; }

    bool Active() const;
    void setActive(bool value);

    int Interval() const; // milliseconds
    void setInterval(int value);

private:
    TERD7SegmentLabel *m_owner = nullptr;
    TERD7SegmentLabelScrollDirection m_direction = TERD7SegmentLabelScrollDirection::sdLeft;
    QString m_originalText;
};
