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
// 8 x 12 pixels.
class RainSurface final : public RainCanvas {
public:
    RainSurface();

    // A black picture of the given size, every cell blank; nothing counts as changed.
    void reset(QSize size);

    void eraseCell(int column, int row) override;
    void drawCell(int column, int row, QChar character, RainColor color) override;

    // The pixel rectangles changed since the last call, emptied by the call.
    QVector<QRect> takeChanged();

    const QImage &image() const { return m_image; }

private:
    void put(int column, int row, quint64 key);
    const QImage &cellImage(quint64 key, QChar character, RainColor color);

    QImage m_image;
    QFont m_font;
    int m_columns = 0;
    int m_rows = 0;
    QVector<quint64> m_cells;  // 0: blank; else character and colour
    QHash<quint64, QImage> m_cellImages;
    QVector<QRect> m_changed;
};
