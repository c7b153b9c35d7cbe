/*
 * Serves an icon from square PNG files, decoding one only when a picture is wanted. paint()
 * converts its rectangle to device pixels and calls pixmap(), which picks a file through
 * bestFor(), fits it to actualSize() and applies the style's look for the mode. Only the last
 * result is kept, so repeating a request reads no file, while alternating between two sizes
 * decodes each time. The on/off state does not affect the picture.
 */
#include "ui/PngIconEngine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

PngIconEngine::PngIconEngine(QList<File> files)
    : m_files(std::move(files))
{
    // bestFor() depends on this order, both for its first match and for taking the last file as
    // the largest.
    std::sort(m_files.begin(), m_files.end(), [](const File &a, const File &b) { return a.size < b.size; });
}

const PngIconEngine::File *PngIconEngine::bestFor(const QSize &size) const
{
    if (m_files.isEmpty())
        return nullptr;
    // The longer side decides: 20 × 16 with files of 16, 22 and 32 picks 22.
    const int wanted = std::max(size.width(), size.height());
    for (const File &file : m_files) {
        if (file.size >= wanted)
            return &file;
    }
    return &m_files.constLast();
}

QSize PngIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Asked for 40 × 30 with 32 as the largest file, the bound is 32 × 30 and the square fits it
    // as 30 × 30.
    const File *file = bestFor(size);
    if (!file)
        return {};
    // Never larger than asked, never enlarged: as Qt's own engine answers.
    return QSize(file->size, file->size).scaled(size.boundedTo(QSize(file->size, file->size)), Qt::KeepAspectRatio);
}

QPixmap PngIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (!size.isValid() || size.isEmpty())
        return {};
    // Compared with the size asked for, not the picture's own, which may be smaller.
    if (!m_cached.isNull() && m_cachedSize == size && m_cachedMode == mode)
        return m_cached;
    const File *file = bestFor(size);
    if (!file)
        return {};
    // Named as PNG and without guessing: a guess first asks every image format
    // plugin, which loads them all (and the SVG module) for good.
    QImageReader reader(file->path, "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull())
        return {};
    const QSize fit = actualSize(size, mode, state);
    if (picture.size() != fit)
        picture = picture.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Looks such as disabled are made by the application's style, so without an application the
    // picture stays normal.
    if (mode != QIcon::Normal && qApp) {
        QStyleOption option;
        option.palette = QApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    m_cached = picture;
    m_cachedSize = size;
    m_cachedMode = mode;
    return picture;
}

void PngIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    if (picture.isNull())
        return;
    // Changes this copy alone; the cached pixmap keeps its ratio. A picture of 32 pixels at ratio
    // 2 is then centred as 16.
    picture.setDevicePixelRatio(ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    const QPoint at(rect.x() + (rect.width() - shown.width()) / 2, rect.y() + (rect.height() - shown.height()) / 2);
    painter->drawPixmap(at, picture);
}

QList<QSize> PngIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const File &file : m_files)
        sizes.append(QSize(file.size, file.size));
    return sizes;
}

QIconEngine *PngIconEngine::clone() const
{
    // The copy shares the file list but starts with an empty cache.
    return new PngIconEngine(m_files);
}

QString PngIconEngine::key() const
{
    return QStringLiteral("PngIconEngine");
}

bool PngIconEngine::isNull()
{
    return m_files.isEmpty();
}
