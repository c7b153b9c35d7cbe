#include "status/StatusLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace StatusLayout {

QString minutesText(qint64 minutes)
{
    // The sign goes in front of the padded digits ("-005"), never among them ("0-5").
    const bool negative = minutes < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(minutes) : quint64(minutes);
    QString text = QString::number(magnitude);
    while (text.size() < 3)
        text.prepend(u'0');
    return negative ? u'-' + text : text;
}

int ledThickness(QSize led)
{
    return std::max(std::min(led.width(), led.height()), 20) / 20;
}

bool captionsVisible(int clientWidth, int labelWidthInUse, int pixelsPerInch)
{
    return clientWidth >= ScaleDimension(labelWidthInUse + 100, pixelsPerInch);
}

namespace {

bool fitsInt(qint64 v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

int clampToInt(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QRect snapToWorkArea(const QRect &window, const QRect &workArea, int distance)
{
    // Edges in 64 bits: a window or work area near the integer limits must not
    // overflow. Right and bottom are exclusive edges (x + width), as the work area's are.
    const qint64 width = qint64(window.right()) - window.left() + 1;
    const qint64 height = qint64(window.bottom()) - window.top() + 1;
    const qint64 workLeft = workArea.left();
    const qint64 workTop = workArea.top();
    const qint64 workRight = qint64(workArea.right()) + 1;
    const qint64 workBottom = qint64(workArea.bottom()) + 1;
    qint64 x = window.left();
    qint64 y = window.top();
    if (std::llabs(x - workLeft) < distance)
        x = workLeft;
    if (std::llabs(y - workTop) < distance)
        y = workTop;
    if (std::llabs(x + width - workRight) < distance)
        x = workRight - width;
    if (std::llabs(y + height - workBottom) < distance)
        y = workBottom - height;
    // A place the kept size cannot have in integers is no place: stay put.
    if (!fitsInt(x) || !fitsInt(y) || !fitsInt(x + width - 1) || !fitsInt(y + height - 1))
        return window;
    return QRect(QPoint(int(x), int(y)), QPoint(int(x + width - 1), int(y + height - 1)));
}

QPoint bottomRightPlace(const QRect &workArea, QSize frame)
{
    return QPoint(clampToInt(qint64(workArea.right()) + 1 - frame.width()),
                  clampToInt(qint64(workArea.bottom()) + 1 - frame.height()));
}

bool isFullyCovered(const QRect &own, const QList<QRect> &covering)
{
    // What is still uncovered, as disjoint rectangles; each cover cuts every piece
    // into at most four.
    QList<QRect> open;
    if (!own.isEmpty())
        open.append(own);
    for (const QRect &cover : covering) {
        if (open.isEmpty())
            break;
        if (cover.isEmpty())
            continue;
        QList<QRect> next;
        for (const QRect &piece : std::as_const(open)) {
            const QRect cut = piece.intersected(cover);
            if (cut.isEmpty()) {
                next.append(piece);
                continue;
            }
            // Built from corners: a width of a rectangle that spans the integer
            // range would overflow.
            if (cut.top() > piece.top())
                next.append(QRect(piece.topLeft(), QPoint(piece.right(), cut.top() - 1)));
            if (cut.bottom() < piece.bottom())
                next.append(QRect(QPoint(piece.left(), cut.bottom() + 1), piece.bottomRight()));
            if (cut.left() > piece.left())
                next.append(QRect(QPoint(piece.left(), cut.top()), QPoint(cut.left() - 1, cut.bottom())));
            if (cut.right() < piece.right())
                next.append(QRect(QPoint(cut.right() + 1, cut.top()), QPoint(piece.right(), cut.bottom())));
        }
        open = std::move(next);
    }
    return open.isEmpty();
}

namespace {

RowGeometry layoutRow(QSize row, bool withCaptions, int labelWidth, int ledMargin)
{
    RowGeometry g;
    const int labelW = withCaptions ? std::clamp(labelWidth, 0, row.width()) : 0;
    if (withCaptions)
        g.label = QRect(0, 0, labelW, row.height());
    g.ledPanel = QRect(labelW, 0, row.width() - labelW, row.height());
    g.led = QRect(ledMargin, ledMargin, std::max(g.ledPanel.width() - 2 * ledMargin, 0),
                  std::max(g.ledPanel.height() - 2 * ledMargin, 0));
    return g;
}

} // namespace

Geometry layout(QSize client, bool idleRow, bool withCaptions, int labelWidth, int ledMargin)
{
    Geometry g;
    const int width = std::max(client.width(), 0);
    const int height = std::max(client.height(), 0);
    if (idleRow) {
        // The top row gets half, the strip sits under it, the idle row takes the rest.
        const int half = height / 2;
        g.row1 = QRect(0, 0, width, half);
        g.strip = QRect(0, half, width, StripHeight);
        g.row2 = QRect(0, half + StripHeight, width, std::max(height - half - StripHeight, 0));
        g.inRow2 = layoutRow(g.row2.size(), withCaptions, labelWidth, ledMargin);
    } else {
        g.row1 = QRect(0, 0, width, height);
    }
    g.inRow1 = layoutRow(g.row1.size(), withCaptions, labelWidth, ledMargin);
    return g;
}

} // namespace StatusLayout
