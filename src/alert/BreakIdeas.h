#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The short ideas for what to do in a break, one shown below the alert's text. The
// texts are English keys for the language engine; the caller translates them.
const QStringList &breakIdeaTexts();

// Picks the next idea at random, never the one shown last, so two alerts in a row
// always suggest different things.
class BreakIdeaPicker {
public:
    // random(bound) gives a number in 0..bound-1.
    explicit BreakIdeaPicker(std::function<int(int bound)> random, QStringList ideas = breakIdeaTexts());

    QString next();

private:
    std::function<int(int bound)> m_random;
    QStringList m_ideas;
    qsizetype m_last = -1;
};
