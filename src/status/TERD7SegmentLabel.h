#pragma once

#include "status/TERD7CellPixels.h"
#include "status/TERD7Segments.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QBrush;
class QPainter;
class QTimer;
class TERD7SegmentLabelScroll;

// A row of seven-segment LED digits that draws itself, one text character per cell.
//
// The picture lives in an off-screen buffer guarded by two flags: Redraw (rebuild
// the picture before the next copy) and RecalcDigits (recompute the cell geometry
// during that rebuild). Property setters mark what they affect; a resize marks only
// the geometry, so an owner that resizes the label sets Redraw itself. When only
// new texts of an opaque label set the flags, the rebuild draws and repaints just
// the cells whose character changed; every other repaint is one copy of the buffer.
// Those cells are filled from the pixels each bar covers, found once per geometry
// and pixel ratio, while the colours are opaque and the ratio a whole number.
//
// Mouse and context-menu events are not handled here: they propagate to the parent
// in the parent's coordinates, so the owning window drags and opens its menu from
// the label as from any other part of itself.
class TERD7SegmentLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int DigitCount READ DigitCount WRITE setDigitCount)
    Q_PROPERTY(int Space READ Space WRITE setSpace)
    Q_PROPERTY(QColor ColorOff READ ColorOff WRITE setColorOff)
    Q_PROPERTY(QColor ColorOn READ ColorOn WRITE setColorOn)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Thickness READ Thickness WRITE setThickness)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool AllOff READ AllOff WRITE setAllOff)
    Q_PROPERTY(bool ShowClockDigits READ ShowClockDigits WRITE setShowClockDigits)

public:
    explicit TERD7SegmentLabel(QWidget *parent = nullptr);
    ~TERD7SegmentLabel() override;

    int DigitCount() const { return m_digits; }
    void setDigitCount(int value); // below 1 becomes 1
    int Space() const { return m_space; }
    void setSpace(int value); // below 1 becomes 1
    QColor ColorOff() const { return m_colorOff; }
    void setColorOff(const QColor &value);
    QColor ColorOn() const { return m_colorOn; }
    void setColorOn(const QColor &value);
    TERD7SegmentShape SegmentShape() const { return m_shape; }
    void setSegmentShape(TERD7SegmentShape value);
    QString Text() const { return m_text; }
    void setText(const QString &value);
    int Thickness() const { return m_thickness; }
    void setThickness(int value); // below 2 becomes 2
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool value);
    bool AllOff() const { return m_allOff; }
    void setAllOff(bool value);
    bool ShowClockDigits() const { return m_showClockD; }
    void setShowClockDigits(bool value);

    // Background: the palette's Window colour (inherited from the parent unless set).
    QColor Color() const;
    void setColor(const QColor &value);

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool value) { m_redraw = value; m_onlyCellsDirty = false; }
    bool RecalcDigits() const { return m_recalcDigits; }
    void setRecalcDigits(bool value) { m_recalcDigits = value; m_onlyCellsDirty = false; }

    TERD7SegmentLabelScroll *Scroll() const { return m_scroll; }
    QTimer *ScrollTimer() const { return m_scrollTimer; }

    // Shift the text one character; see MovedLeft / MovedRight.
    void MoveLeft(bool Loop);
    void MoveRight(bool Loop);

    // The geometry of the last rebuild (empty before the first one).
    const TERD7Digits &DigitsPoints() const { return m_digitsPoints; }

public slots:
    void OnScrollTimer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void markDirty(bool geometry);
    void rebuildBuffer();
    bool canRedrawCellsOnly() const;
    QRect cellBounds(int index) const { return m_cellBounds[static_cast<size_t>(index)]; }
    void recalculateGeometry();
    void redrawCells(const QRect &area);
    int spanPixelRatio() const;
    void redrawCellsFromSpans(const QRect &area, int pixelRatio);
    void drawCell(QPainter &painter, int index, const QBrush &on, const QBrush &off) const;

    QImage m_buffer;
    bool m_redraw = true;
    int m_digits = 10;
    int m_space = 4;
    QColor m_colorOff = QColor(58, 67, 73);
    QColor m_colorOn = QColor(213, 229, 229);
    TERD7SegmentShape m_shape = TERD7SegmentShape::ssEdge;
    QString m_text;
    int m_thickness = 3;
    bool m_transparent = false;
    bool m_allOff = false;
    bool m_showClockD = false;
    QTimer *m_scrollTimer = nullptr;            // child of this label
    TERD7SegmentLabelScroll *m_scroll = nullptr; // child of this label
    bool m_recalcDigits = true;
    TERD7Digits m_digitsPoints;
    std::vector<QRect> m_cellBounds; // per cell, within the label; follows m_digitsPoints
    std::vector<std::array<QRect, TERD7Slot::Count>> m_slotBounds; // per cell and slot, likewise
    // Per cell, captured when first needed; emptied with a new geometry or ratio.
    std::vector<std::optional<TERD7CellSpans>> m_cellSpans;
    int m_spansPixelRatio = 0;
    QSize m_geometrySize;
    QRect m_changedCells; // cells to draw again into the buffer before the next copy
    bool m_onlyCellsDirty = false; // the flags were set by new texts alone
};
