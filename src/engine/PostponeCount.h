#pragma once

// "5 more minutes" in a row: offered at most the limit's times, counted again from
// nothing once a break is taken.
class PostponeCount {
public:
    // 0: never offered.
    void setLimit(int limit) { m_limit = limit; }
    bool canPostpone() const { return m_inRow < m_limit; }
    // The break falling due is a new one, not one put off that is back.
    bool isNewBreak() const { return m_inRow == 0; }
    void putOff() { ++m_inRow; }
    // Start Working, or away for the idle time.
    void breakTaken() { m_inRow = 0; }

private:
    int m_limit = 0;
    int m_inRow = 0;
};
