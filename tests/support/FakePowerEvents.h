#pragma once

#include "platform/PowerEvents.h"

// Power notifications sent by the test.
class FakePowerEvents final : public PowerEvents {
public:
    using PowerEvents::PowerEvents;
    void send(int code) { emit powerBroadcast(code); }
};
