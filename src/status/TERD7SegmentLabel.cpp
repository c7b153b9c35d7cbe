#include "status/TERD7SegmentLabel.h"

#include "status/TERD7CharTable.h"
#include "status/TERD7SegmentLabelScroll.h"
#include "status/TERD7TextScroll.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

TERD7SegmentLabel::TERD7SegmentLabel(QWidget *parent)
    : QWidget(parent), m_text(QStringLiteral("1234567890"))
{
    // The buffer covers every pixel, so the parent need not paint underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(297, 41);

    // The timer is set up but not started, so the text stands still until scrolling is switched
    // on.
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(500);
    connect(m_scrollTimer, &QTimer::timeout, this, &TERD7SegmentLabel::OnScrollTimer);
    m_scroll = new TERD7SegmentLabelScroll(this);
}

TERD7SegmentLabel::~TERD7SegmentLabel() = default;

void TERD7SegmentLabel::markDirty(bool geometry)
{
    m_onlyCellsDirty = false;
    if (geometry)
        m_recalcDigits = true;
    m_redraw = true;
    update();
}

void TERD7SegmentLabel::setDigitCount(int value)
{
    // Clamping comes before the comparison, so that setting 0 on a label with one digit counts as
    // no change and costs no rebuild.
    value = std::max(value, 1);
    if (value == m_digits)
        return;
    m_digits = value;
    markDirty(true);
}

void TERD7SegmentLabel::setSpace(int value)
{
    value = std::max(value, 1);
    if (value == m_space)
        return;
    m_space = value;
    markDirty(true);
}

void TERD7SegmentLabel::setColorOff(const QColor &value)
{
    if (value == m_colorOff)
        return;
    m_colorOff = value;
    markDirty(false);
}

void TERD7SegmentLabel::setColorOn(const QColor &value)
{
    if (value == m_colorOn)
        return;
    m_colorOn = value;
    markDirty(false);
}

void TERD7SegmentLabel::setSegmentShape(TERD7SegmentShape value)
{
    if (value == m_shape)
        return;
    m_shape = value;
    markDirty(true);
}

void TERD7SegmentLabel::setText(const QString &value)
{
    if (value == m_text)
        return;
    const QString old = std::exchange(m_text, value);
    const bool clean = !m_redraw && !m_recalcDigits;
    if (!(clean || m_onlyCellsDirty) || !canRedrawCellsOnly()) {
        markDirty(true);
        return;
    }
    // The countdown changes a digit or two a second: draw and send only those. The
    // flags read as for any new text; the geometry they ask for is the same.
    // Within a cell, only the bars and dots that change colour: a second's step
    // mostly leaves most of its digit as it was.
    QRect changed;
    for (int i = 0; i < m_digits; ++i) {
        const QChar before = CellCharacter(old, i);
        const QChar after = CellCharacter(m_text, i);
        if (before == after)
            continue;
        const TERD7CellInks was = CellInks(before, m_showClockD);
        const TERD7CellInks now = CellInks(after, m_showClockD);
        for (int slot = 0; slot < TERD7Slot::Count; ++slot) {
            if (was[static_cast<size_t>(slot)] != now[static_cast<size_t>(slot)])
                changed |= m_slotBounds[static_cast<size_t>(i)][static_cast<size_t>(slot)];
        }
    }
    m_redraw = true;
    m_recalcDigits = true;
    m_onlyCellsDirty = true;
    m_changedCells |= changed;
    update(changed);
}

// An opaque picture of the current geometry can take new cells over the old ones.
bool TERD7SegmentLabel::canRedrawCellsOnly() const
{
    return !m_transparent && !m_buffer.isNull() && m_geometrySize == size()
           && m_buffer.devicePixelRatio() == devicePixelRatioF()
           && m_digitsPoints.size() == static_cast<size_t>(m_digits);
}

void TERD7SegmentLabel::recalculateGeometry()
{
    using namespace TERD7Slot;
    m_recalcDigits = false;
    m_geometrySize = size();
    m_digitsPoints = RecalculateDigits({width(), height(), m_digits, m_space, m_thickness, m_shape});
    m_cellSpans.assign(m_digitsPoints.size(), std::nullopt);

    // Kept per geometry: every new text asks for some of them. Plain minimum and
    // maximum, where uniting one-pixel rectangles cost more than drawing the cells.
    const QRect label(QPoint(0, 0), m_geometrySize);
    const int side = 2 * m_thickness;
    m_cellBounds.clear();
    m_slotBounds.clear();
    m_cellBounds.reserve(m_digitsPoints.size());
    m_slotBounds.reserve(m_digitsPoints.size());
    for (const TERD7Segments &cell : m_digitsPoints) {
        std::array<QRect, Count> bySlot;
        QRect whole;
        for (int slot = 0; slot < Count; ++slot) {
            const QPoint *points = &cell[static_cast<size_t>(slot * PointsPerSlot)];
            QPoint low = points[0];
            QPoint high = points[0] + QPoint(side - 1, side - 1); // a dot's square
            if (slot <= G) {
                high = points[0];
                for (int p = 1; p < PointsPerSlot; ++p) {
                    low = QPoint(std::min(low.x(), points[p].x()), std::min(low.y(), points[p].y()));
                    high = QPoint(std::max(high.x(), points[p].x()), std::max(high.y(), points[p].y()));
                }
            }
            // A pixel of margin: the painter may cover the pixel at a far edge.
            const QRect bounds = QRect(low, high).adjusted(-1, -1, 1, 1);
            whole |= bounds;
            bySlot[static_cast<size_t>(slot)] = bounds & label;
        }
        m_cellBounds.push_back(whole & label);
        m_slotBounds.push_back(bySlot);
    }
}

void TERD7SegmentLabel::redrawCells(const QRect &area)
{
    if (const int ratio = spanPixelRatio()) {
        redrawCellsFromSpans(area, ratio);
        return;
    }
    QPainter painter(&m_buffer);
    painter.setClipRect(area);
    painter.fillRect(area, Color());
    painter.setPen(Qt::NoPen);
    const QBrush on(m_allOff ? m_colorOff : m_colorOn);
    const QBrush off(m_colorOff);
    for (int i = 0; i < m_digits; ++i) {
        if (cellBounds(i).intersects(area))
            drawCell(painter, i, on, off);
    }
}

// The ratio the cell spans may be used at, or 0 where only the painter gives the
// right pixels: colours that blend, or a buffer scaled by a fraction.
int TERD7SegmentLabel::spanPixelRatio() const
{
    const qreal ratio = m_buffer.devicePixelRatio();
    const int whole = qRound(ratio);
    const bool opaque = m_colorOn.alpha() == 255 && m_colorOff.alpha() == 255 && Color().alpha() == 255;
    const int largest = std::numeric_limits<std::int16_t>::max();
    if (m_transparent || !opaque || whole < 1 || !qFuzzyCompare(ratio, qreal(whole))
        || m_buffer.format() != QImage::Format_RGB32 || m_buffer.width() > largest || m_buffer.height() > largest)
        return 0;
    return whole;
}

// What redrawCells' painter does, filling the pixels it would cover directly.
void TERD7SegmentLabel::redrawCellsFromSpans(const QRect &area, int pixelRatio)
{
    const QRect device = QRect(area.topLeft() * pixelRatio, area.size() * pixelRatio) & m_buffer.rect();
    if (device.isEmpty())
        return;
    FillArea(m_buffer, device, Color().rgb());
    if (m_spansPixelRatio != pixelRatio) {
        m_cellSpans.assign(m_digitsPoints.size(), std::nullopt);
        m_spansPixelRatio = pixelRatio;
    }
    const QRgb on = (m_allOff ? m_colorOff : m_colorOn).rgb();
    const QRgb off = m_colorOff.rgb();
    for (int i = 0; i < m_digits; ++i) {
        if (!cellBounds(i).intersects(area))
            continue;
        std::optional<TERD7CellSpans> &spans = m_cellSpans[static_cast<size_t>(i)];
        if (!spans)
            spans = CaptureCellSpans(m_digitsPoints[static_cast<size_t>(i)], cellBounds(i), pixelRatio, m_shape,
                                     m_thickness);
        FillCellSpans(m_buffer, *spans, CellInks(CellCharacter(m_text, i), m_showClockD), on, off, device);
    }
}

void TERD7SegmentLabel::setThickness(int value)
{
    value = std::max(value, 2);
    if (value == m_thickness)
        return;
    m_thickness = value;
    markDirty(true);
}

void TERD7SegmentLabel::setTransparent(bool value)
{
    if (value == m_transparent)
        return;
    m_transparent = value;
    markDirty(false);
}

void TERD7SegmentLabel::setAllOff(bool value)
{
    if (value == m_allOff)
        return;
    m_allOff = value;
    markDirty(false);
}

void TERD7SegmentLabel::setShowClockDigits(bool value)
{
    if (value == m_showClockD)
        return;
    m_showClockD = value;
    markDirty(false);
}

QColor TERD7SegmentLabel::Color() const
{
    return palette().color(QPalette::Window);
}

void TERD7SegmentLabel::setColor(const QColor &value)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, value);
    setPalette(pal); // arrives as a PaletteChange, which marks the picture dirty
}

void TERD7SegmentLabel::MoveLeft(bool Loop)
{
    setText(MovedLeft(m_text, Loop));
}

void TERD7SegmentLabel::MoveRight(bool Loop)
{
    setText(MovedRight(m_text, Loop));
}

void TERD7SegmentLabel::OnScrollTimer()
{
    if (m_scroll->Direction() == TERD7SegmentLabelScrollDirection::sdLeft)
        MoveLeft(true);
    else
        MoveRight(true);
}

void TERD7SegmentLabel::resizeEvent(QResizeEvent *event)
{
    // The owner decides when to rebuild the picture after a resize (it sets Redraw).
    m_recalcDigits = true;
    m_onlyCellsDirty = false;
    QWidget::resizeEvent(event);
}

void TERD7SegmentLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_redraw = true;
        m_onlyCellsDirty = false;
        update();
    }
}

void TERD7SegmentLabel::hideEvent(QHideEvent *event)
{
    // Captured again when next needed; a hidden window keeps nothing it need not.
    m_cellSpans.assign(m_cellSpans.size(), std::nullopt);
    QWidget::hideEvent(event);
}

void TERD7SegmentLabel::rebuildBuffer()
{
    m_redraw = false;
    m_onlyCellsDirty = false;
    m_changedCells = QRect();
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    const QColor background = Color();

    if (m_buffer.size() != pixels || m_buffer.devicePixelRatio() != dpr) {
        QImage fresh(pixels, QImage::Format_RGB32);
        fresh.setDevicePixelRatio(dpr);
        fresh.fill(background);
        // Only a transparent label draws over its old picture: a resized buffer keeps
        // what fits. An opaque one starts from the background alone, or old digits
        // would show through the new ones.
        if (m_transparent && !m_buffer.isNull() && !fresh.isNull()) {
            QPainter copy(&fresh);
            copy.drawImage(0, 0, m_buffer);
        }
        m_buffer = std::move(fresh);
    } else if (!m_transparent) {
        m_buffer.fill(background);
    }

    // Geometry follows the size actually painted, even if no resize event came
    // (a hidden label is resized without one).
    if (m_recalcDigits || m_geometrySize != size())
        recalculateGeometry();
    if (m_buffer.isNull())
        return;

    QPainter painter(&m_buffer);
    painter.setPen(Qt::NoPen);
    const QBrush on(m_allOff ? m_colorOff : m_colorOn);
    const QBrush off(m_colorOff);
    for (int i = 0; i < m_digits; ++i)
        drawCell(painter, i, on, off);
}

void TERD7SegmentLabel::drawCell(QPainter &painter, int index, const QBrush &on, const QBrush &off) const
{
    const TERD7Segments &cell = m_digitsPoints[static_cast<size_t>(index)];
    const TERD7CellInks inks = CellInks(CellCharacter(m_text, index), m_showClockD);
    for (int slot = 0; slot < TERD7Slot::Count; ++slot) {
        const TERD7Ink ink = inks[static_cast<size_t>(slot)];
        if (ink != TERD7Ink::None)
            DrawTERD7Slot(painter, cell, slot, m_shape, m_thickness, ink == TERD7Ink::On ? on : off);
    }
}

void TERD7SegmentLabel::paintEvent(QPaintEvent *)
{
    if (m_redraw && m_onlyCellsDirty && canRedrawCellsOnly()) {
        m_redraw = false;
        m_recalcDigits = false;
        m_onlyCellsDirty = false;
        redrawCells(std::exchange(m_changedCells, QRect()));
    } else if (m_redraw || m_buffer.devicePixelRatio() != devicePixelRatioF()) {
        rebuildBuffer();
    }

    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);

    // Grown without a rebuild: show the background rather than stale pixels.
    const QSizeF drawn = m_buffer.deviceIndependentSize();
    const QColor background = Color();
    if (width() > drawn.width())
        painter.fillRect(QRectF(drawn.width(), 0, width() - drawn.width(), height()), background);
    if (height() > drawn.height())
        painter.fillRect(QRectF(0, drawn.height(), drawn.width(), height() - drawn.height()), background);
}
