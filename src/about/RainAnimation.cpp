/*
 * Moves the drops and turns them into cell draws. start stores the pixel size and calls reset,
 * which derives the grid and refills the drop table; after that each tick draws the drops through
 * the canvas and moves those that are due.
 */
#include "about/RainAnimation.h"

RainAnimation::RainAnimation(QString characters, Random random)
    : m_characters(std::move(characters)), m_random(std::move(random))
{
}

void RainAnimation::start(int bitmapWidth, int bitmapHeight)
{
    m_step = 0;
    m_bitmapWidth = qMax(0, bitmapWidth);
    m_bitmapHeight = qMax(0, bitmapHeight);
    reset();
}

void RainAnimation::reset()
{
    m_matrixWidth = m_bitmapWidth / CharWidth;
    m_matrixHeight = m_bitmapHeight / CharHeight;
    m_dropCount = 0;
    // With no columns the loop is skipped, so addRainDrop never takes a remainder by zero.
    for (int i = 0; i < 2 * m_matrixWidth; ++i)
        addRainDrop();
}

void RainAnimation::addRainDrop()
{
    if (m_dropCount >= MaxDrops)
        return;
    RainDrop &drop = m_drops[static_cast<std::size_t>(m_dropCount)];
    drop.column = m_dropCount % m_matrixWidth;
    drop.row = random(m_matrixHeight);
    drop.speed = randomSpeed();
    drop.brightness = randomBrightness();
    ++m_dropCount;
}

void RainAnimation::tick(RainCanvas &canvas)
{
    for (int i = 0; i < m_dropCount; ++i) {
        RainDrop &drop = m_drops[static_cast<std::size_t>(i)];
        drawRainCharacter(canvas, drop, randomCharacter());
        // At step 0 every drop moves; one with speed 3 moves again at steps 3, 6 and so on.
        if (m_step % drop.speed != 0)
            continue;
        ++drop.row;
        if (drop.row > m_matrixHeight + 1) {
            drop.row = 0;
            drop.speed = randomSpeed();
            drop.brightness = randomBrightness();
        }
    }
    ++m_step;
}

void RainAnimation::drawRainCharacter(RainCanvas &canvas, const RainDrop &drop, QChar c) const
{
    // The tail wraps round to the bottom of the grid while the head is near the top.
    int tail = drop.row - TailLength;
    // With 27 rows and the head at row 0, -40 becomes -12, then 16. The added 1 also lets the loop
    // end when the grid has no rows.
    while (tail < 0)
        tail += m_matrixHeight + 1;
    // Erased first, because a wrapped tail can land on the head's own cell.
    canvas.eraseCell(drop.column, tail);
    if (drop.row > 0)
        canvas.drawCell(drop.column, drop.row - 1, c, dimColor(drop.brightness));
    canvas.drawCell(drop.column, drop.row, c, brightColor(drop.brightness));
}

namespace {

RainColor greenish(int level)
{
    return {level * 150 / 255, level, level * 100 / 255};
}

} // namespace

RainColor RainAnimation::brightColor(int brightness)
{
    return greenish(brightness * 255 / 100);
}

RainColor RainAnimation::dimColor(int brightness)
{
    return greenish(brightness * 255 / 100 / 3);
}

int RainAnimation::random(int bound) const
{
    // An empty grid still has row 0.
    if (bound <= 0 || !m_random)
        return 0;
    // Clamped, so a misbehaving source cannot index past the characters.
    return qBound(0, m_random(bound), bound - 1);
}

QChar RainAnimation::randomCharacter() const
{
    if (m_characters.isEmpty())
        return QChar(u' ');
    return m_characters.at(random(static_cast<int>(m_characters.size())));
}
