#include "status/TERD7SegmentLabel.h"

#include "status/TERD7CharTable.h"
#include "status/TERD7SegmentLabelScroll.h"
#include "status/TERD7TextScroll.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

TERD7SegmentLabel::TERD7SegmentLabel(QWidget *parent)
    : QWidget(parent), m_text(QStringLiteral("1234567890"))
{
    // The buffer covers every pixel, so the parent need not paint underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(297, 41);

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
    QRect changed;
    for (int i = 0; i < m_digits; ++i) {
        if (CellCharacter(old, i) != CellCharacter(m_text, i))
            changed |= cellBounds(i);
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

QRect TERD7SegmentLabel::cellBounds(int index) const
{
    using namespace TERD7Slot;
    const TERD7Segments &cell = m_digitsPoints[static_cast<size_t>(index)];
    // Plain minimum and maximum: this runs for every cell at every tick, and uniting
    // one-pixel rectangles cost more than drawing the cells.
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    const auto take = [&](const QPoint &at, int side) {
        left = std::min(left, at.x());
        top = std::min(top, at.y());
        right = std::max(right, at.x() + side - 1);
        bottom = std::max(bottom, at.y() + side - 1);
    };
    for (int p = 0; p < (G + 1) * PointsPerSlot; ++p)
        take(cell[static_cast<size_t>(p)], 1);
    const int side = 2 * m_thickness;
    for (int slot : {UpperColon, LowerColon, DecimalPoint})
        take(cell[static_cast<size_t>(slot * PointsPerSlot)], side);
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1) & rect();
}

void TERD7SegmentLabel::redrawCells(const QRect &area)
{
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
    if (m_recalcDigits || m_geometrySize != size()) {
        m_recalcDigits = false;
        m_geometrySize = size();
        m_digitsPoints = RecalculateDigits({width(), height(), m_digits, m_space, m_thickness, m_shape});
    }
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
    using namespace TERD7Slot;
    const TERD7Segments &cell = m_digitsPoints[static_cast<size_t>(index)];
    const QChar c = CellCharacter(m_text, index);
    const TERD7SegmentFlags lit = CharToSegments(c);

    for (int s = A; s <= G; ++s) {
        painter.setBrush(lit[static_cast<size_t>(s)] ? on : off);
        painter.drawPolygon(&cell[static_cast<size_t>(s * PointsPerSlot)], PointsPerSlot);
    }

    const int side = 2 * m_thickness;
    const auto dot = [&](int slot, const QBrush &brush) {
        const QPoint topLeft = cell[static_cast<size_t>(slot * PointsPerSlot)];
        const QRect square(topLeft, QSize(side, side));
        if (m_shape == TERD7SegmentShape::ssRectangle) {
            painter.fillRect(square, brush);
        } else {
            painter.setBrush(brush);
            painter.drawEllipse(square);
        }
    };

    if (c == u':') {
        dot(UpperColon, on);
        dot(LowerColon, on);
    } else if (m_showClockD) {
        dot(UpperColon, off);
        dot(LowerColon, off);
    }
    if (c == u'.' || c == u',')
        dot(DecimalPoint, on);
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
