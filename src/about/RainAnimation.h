#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <functional>

// One falling head of the about box's animation.
struct RainDrop {
    int column = 0;
    int row = 0;
    int speed = 1;      // the drop moves one row every speed-th step (1 to 3)
    int brightness = 0; // 0 to 99
};

struct RainColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RainColor &, const RainColor &) = default;
};

// Where the animation draws, in whole cells of the character grid. Cells outside the
// visible area may be asked for; the surface clips them.
class RainCanvas {
public:
    virtual ~RainCanvas() = default;
    virtual void eraseCell(int column, int row) = 0;
    // The character on a black cell.
    virtual void drawCell(int column, int row, QChar character, RainColor color) = 0;
};

// The falling-character animation: a grid of 8 x 12 pixel cells over the animated
// area, two drops a column, each step drawing every drop's head, the dimmed cell
// above it and erasing its tail 40 rows behind. Randomness comes from outside so
// that a step can be replayed exactly.
class RainAnimation {
public:
    // A whole number from 0 to bound - 1, each equally likely.
    using Random = std::function<int(int bound)>;

    static constexpr int CharWidth = 8;
    static constexpr int CharHeight = 12;
    static constexpr int MaxDrops = 5000;
    static constexpr int TailLength = 40;

    RainAnimation(QString characters, Random random);

    // A new run over an area of the given pixel size: the step counter starts at 0.
    void start(int bitmapWidth, int bitmapHeight);
    // The grid and the drops again over the size given to start (also on a resize).
    void reset();
    // One step: draws every drop in table order, then counts the step.
    void tick(RainCanvas &canvas);

    static RainColor brightColor(int brightness);
    static RainColor dimColor(int brightness);

    int matrixWidth() const { return m_matrixWidth; }
    int matrixHeight() const { return m_matrixHeight; }
    int dropCount() const { return m_dropCount; }
    int step() const { return m_step; }
    const RainDrop &drop(int index) const { return m_drops.at(static_cast<std::size_t>(index)); }

private:
    void addRainDrop();
    void drawRainCharacter(RainCanvas &canvas, const RainDrop &drop, QChar c) const;
    int random(int bound) const;
    QChar randomCharacter() const;
    int randomSpeed() const { return random(3) + 1; }
    int randomBrightness() const { return random(100); }

    QString m_characters;
    Random m_random;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    int m_matrixWidth = 0;
    int m_matrixHeight = 0;
    int m_step = 0;
    int m_dropCount = 0;
    // Fixed size: no window is wide enough to need more.
    std::array<RainDrop, MaxDrops> m_drops{};
};
