/*
 * Holds the fixed list of ideas and draws from a picker's own copy of such a list. The picker
 * remembers the index it gave last and leaves it out of the next draw.
 */
#include "alert/BreakIdeas.h"

#include <algorithm>

const QStringList &breakIdeaTexts()
{
    // Kept short: one line below the alert's text, in every language.
    static const QStringList ideas = {
        QStringLiteral("Stand up and stretch."),
        QStringLiteral("Roll your shoulders slowly."),
        QStringLiteral("Take a short walk."),
        QStringLiteral("Look far into the distance."),
        QStringLiteral("Close your eyes for a moment."),
        QStringLiteral("Drink a glass of water."),
        QStringLiteral("Breathe in slowly, then out."),
        QStringLiteral("Turn your head gently from side to side."),
        QStringLiteral("Stretch your fingers and wrists."),
        QStringLiteral("Blink slowly a few times."),
    };
    return ideas;
}

BreakIdeaPicker::BreakIdeaPicker(std::function<int(int bound)> random, QStringList ideas)
    : m_random(std::move(random)), m_ideas(std::move(ideas))
{
}

QString BreakIdeaPicker::next()
{
    const auto count = m_ideas.size();
    if (count == 0)
        return {};
    // A single idea has to repeat: leaving it out would make the bound 0 and the clamp's range
    // invalid.
    if (count == 1)
        return m_ideas.front();
    // Draw from all but the last one shown, then step over it.
    const bool excluding = m_last >= 0;
    // With ten ideas and index 3 shown last, the bound is 9: draws 0 to 2 stand, and 3 to 8 become
    // 4 to 9.
    const int bound = int(excluding ? count - 1 : count);
    // A number out of range is pulled to the nearest end; without a random function the draw is 0.
    auto index = qsizetype(std::clamp(m_random ? m_random(bound) : 0, 0, bound - 1));
    if (excluding && index >= m_last)
        ++index;
    m_last = index;
    return m_ideas.at(index);
}
