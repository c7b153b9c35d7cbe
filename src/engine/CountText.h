#pragma once

#include <QString>
#include <QtGlobal>

// The LED text of a count of seconds: at least three minute digits, a colon and two
// second digits ("020:00", "1000:00"). The minute digits are never cut. A count below
// zero shows its size after a minus sign ("-000:05"), so it never mixes signs into digits.
QString countText(qint64 seconds);
