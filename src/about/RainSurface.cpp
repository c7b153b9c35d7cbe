#include "about/RainSurface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

constexpr int W = RainAnimation::CharWidth;
constexpr int H = RainAnimation::CharHeight;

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

void RainSurface::reset(QSize size)
{
    m_image = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    // Partly visible cells at the right and bottom edges count too.
    m_columns = (m_image.width() + W - 1) / W;
    m_rows = (m_image.height() + H - 1) / H;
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
    const QRect target = QRect(column * W, row * H, W, H).intersected(m_image.rect());
    const qsizetype stride = m_image.bytesPerLine();
    uchar *first = m_image.bits() + target.top() * stride + target.left() * 4;
    if (key == 0) {
        for (int y = 0; y < target.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(first + y * stride);
            std::fill(line, line + target.width(), 0xff000000u); // opaque black
        }
    } else {
        const QImage &source = *m_cellImages.constFind(key);
        for (int y = 0; y < target.height(); ++y)
            std::memcpy(first + y * stride, source.constScanLine(y), std::size_t(target.width()) * 4);
    }
    m_changed.append(target);
}

const QImage &RainSurface::cellImage(quint64 key, QChar character, RainColor color)
{
    QImage cell(W, H, QImage::Format_RGB32);
    cell.fill(Qt::black);
    {
        QPainter painter(&cell);
        painter.setFont(m_font);
        painter.setPen(QColor(color.red, color.green, color.blue));
        painter.drawText(QRect(0, 0, W, H), Qt::AlignCenter, QString(character));
    }
    return *m_cellImages.insert(key, cell);
}

QVector<QRect> RainSurface::takeChanged()
{
    QVector<QRect> changed;
    changed.swap(m_changed);
    return changed;
}
