#pragma once

#include "platform/RemoteControl.h"

#include <QVariantMap>

// The status as the bus carries it, both ways. Times keep their milliseconds: a
// client counts down to the deadline itself, and a deadline cut to the whole second
// would make its count change up to a second before the program's own.
QVariantMap controlStatusToMap(const ControlStatus &status);
ControlStatus controlStatusFromMap(const QVariantMap &map);
