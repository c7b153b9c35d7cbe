#pragma once

#include "engine/Ticker.h"

// A ticker that ticks only when the test says so; it remembers whether it would run.
class FakeTicker final : public Ticker {
public:
    void start() override
    {
        running = true;
        ++starts;
    }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    // One beat, as the timer would give it (the engine's handler is run whether or not it runs).
    void fire() { emit tick(); }

    bool running = false;
    int starts = 0;
};
