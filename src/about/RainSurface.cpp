/*
 * Holds the animation's picture and writes cells straight into its pixels. drawCell makes sure a
 * rendered glyph is cached under its key, then put compares that key with the cell's current one,
 * copies the pixels and records the rectangle. takeChanged hands those rectangles to the owner.
 * Cell positions are in window pixels and are converted to device pixels only when written.
 */
#include "about/RainSurface.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

constexpr int W = RainAnimation::CharWidth;
constexpr int H = RainAnimation::CharHeight;

// Packs character and colour into one number: q in 150, 255, 100 gives 0x718096FF64.
quint64 keyOf(QChar character, RainColor color)
{
    // Never 0: that is the blank cell.
    return (quint64(character.unicode()) << 32) | (quint64(1) << 31) | (quint64(color.red & 0xff) << 16)
           | (quint64(color.green & 0xff) << 8) | quint64(color.blue & 0xff);
}

} // namespace

RainSurface::RainSurface()
{
    m_font.setFamily(QStringLiteral("monospace"));
    m_font.setStyleHint(QFont::TypeWriter);
    // The cell is 12 pixels high, leading included, so the glyphs stay a little smaller.
    m_font.setPixelSize(H - 1);
}

void RainSurface::reset(QSize size, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Compared before m_image is replaced, since devicePixelRatio() reads the old image. Cached
    // glyphs have the old ratio's pixel size and would no longer fit.
    if (!qFuzzyCompare(ratio, this->devicePixelRatio()))
        m_cellImages.clear();
    m_size = size.expandedTo(QSize(0, 0));
    m_image = QImage(QSize(qCeil(m_size.width() * ratio), qCeil(m_size.height() * ratio)), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::black);
    // Partly visible cells at the right and bottom edges count too.
    m_columns = (m_size.width() + W - 1) / W;
    // Rounded up where the animation rounds down: a height of 333 gives 28 rows here and 27 there.
    m_rows = (m_size.height() + H - 1) / H;
    m_cells.fill(0, m_columns * m_rows);
    // The owner repaints all of it.
    m_changed.clear();
}

void RainSurface::eraseCell(int column, int row)
{
    put(column, row, 0);
}

void RainSurface::drawCell(int column, int row, QChar character, RainColor color)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    const quint64 key = keyOf(character, color);
    // put looks the image up without testing the result, so it has to be in the cache first.
    if (m_cellImages.constFind(key) == m_cellImages.constEnd())
        cellImage(key, character, color);
    put(column, row, key);
}

void RainSurface::put(int column, int row, quint64 key)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    quint64 &cell = m_cells[row * m_columns + column];
    if (cell == key)
        return;
    cell = key;
    const QRect changed = QRect(column * W, row * H, W, H).intersected(QRect(QPoint(0, 0), m_size));
    // Clipped to the image, because the writes below go to raw memory with no bounds check.
    const QRect target = devicePixels(changed).intersected(m_image.rect());
    const qsizetype stride = m_image.bytesPerLine();
    uchar *first = m_image.bits() + target.top() * stride + target.left() * 4;
    if (key == 0) {
        for (int y = 0; y < target.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(first + y * stride);
            std::fill(line, line + target.width(), 0xff000000u); // opaque black
        }
    } else {
        const QImage &source = *m_cellImages.constFind(key);
        // Rounding makes some cells a pixel narrower than the cached image, so the smaller size is
        // copied.
        const int width = std::min(target.width(), source.width());
        for (int y = 0; y < std::min(target.height(), source.height()); ++y)
            std::memcpy(first + y * stride, source.constScanLine(y), std::size_t(width) * 4);
    }
    m_changed.append(changed);
}

QRect RainSurface::devicePixels(const QRect &windowPixels) const
{
    // Rounded edges, so neighbouring cells neither overlap nor leave a gap at any ratio.
    const qreal ratio = devicePixelRatio();
    // At ratio 1.1 the first three columns start at 0, 9 and 18 and the fourth at 26, so their
    // widths are 9, 9 and 8.
    const QPoint topLeft(qRound(windowPixels.left() * ratio), qRound(windowPixels.top() * ratio));
    const QPoint end(qRound((windowPixels.right() + 1) * ratio), qRound((windowPixels.bottom() + 1) * ratio));
    // end lies one past the last pixel, while QRect takes the last pixel itself.
    return QRect(topLeft, end - QPoint(1, 1));
}

const QImage &RainSurface::cellImage(quint64 key, QChar character, RainColor color)
{
    const qreal ratio = devicePixelRatio();
    QImage cell(qCeil(W * ratio), qCeil(H * ratio), QImage::Format_RGB32);
    cell.setDevicePixelRatio(ratio);
    cell.fill(Qt::black);
    {
        // The inner block ends the painter before the finished image goes into the cache.
        QPainter painter(&cell);
        painter.setFont(m_font);
        painter.setPen(QColor(color.red, color.green, color.blue));
        painter.drawText(QRect(0, 0, W, H), Qt::AlignCenter, QString(character));
    }
    return *m_cellImages.insert(key, cell);
}

QVector<QRect> RainSurface::takeChanged()
{
    // Swapping hands over the list and leaves m_changed empty for the next step.
    QVector<QRect> changed;
    changed.swap(m_changed);
    return changed;
}
