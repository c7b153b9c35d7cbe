#pragma once

#include "engine/QuietTimes.h"

// Every sign that may hold a break back, in the order they are asked: a new source
// is its class plus one line in this list.
QuietTimes::Sources desktopQuietSources();
