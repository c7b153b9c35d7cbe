#pragma once

#include "about/RainAnimation.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QVector>

// The off-screen picture the animation draws into. It remembers what each cell
// shows, so a step reports only the cells whose pixels really changed, and keeps
// each coloured character as a ready cell image, so drawing one is a copy of
// 8 x 12 pixels (times the device pixel ratio).
class RainSurface final : public RainCanvas {
public:
    RainSurface();

    // A black picture of the given size in window pixels, held at the screen's device
    // pixel ratio so the characters stay sharp on scaled screens; every cell blank,
    // nothing counts as changed.
    void reset(QSize size, qreal devicePixelRatio = 1.0);

    void eraseCell(int column, int row) override;
    void drawCell(int column, int row, QChar character, RainColor color) override;

    // The rectangles in window pixels changed since the last call, emptied by the call.
    QVector<QRect> takeChanged();

    const QImage &image() const { return m_image; }
    QSize size() const { return m_size; }
    qreal devicePixelRatio() const { return m_image.devicePixelRatio(); }

private:
    void put(int column, int row, quint64 key);
    const QImage &cellImage(quint64 key, QChar character, RainColor color);

    QRect devicePixels(const QRect &windowPixels) const;

    QImage m_image;
    QSize m_size;
    QFont m_font;
    int m_columns = 0;
    int m_rows = 0;
    QVector<quint64> m_cells;  // 0: blank; else character and colour
    QHash<quint64, QImage> m_cellImages;
    QVector<QRect> m_changed;
};
